// Every program that takes over a file another program wrote, run whole on a
// damaged copy of a case's file: a value that is no number a field holds (nan,
// inf, 1e308) and a file that is no CP932 text (UTF-16, random bytes) end the
// run with a box naming the file (and the line of the value), exit code 1, and
// none of the program's result files, earlier or new, left behind.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::build_case_folder;
using kpz::test::build_program_folder;
using kpz::test::kCases;

struct Reader {
  const char* case_name;
  std::vector<const char*> before;  // programs that make the file first
  const char* program;
  const char* file;
  int line;                          // 1-based line whose first value is a real number the program reads
  std::vector<const char*> results;  // result files: an earlier run's must go too
  bool error_file = false;           // FRAMESOL: the reason in ERROR.txt, exit code 0
  // Results named by the file's first line: unknown when the whole file is garbled.
  std::vector<const char*> named_results = {};
};

const Reader kReaders[] = {
    {"sample_quay_wall_epcalc",
     {},
     "EPCALC",
     "CAL_DAT.DAT",
     0,
     {"GAIRYOK.DAT", "DOATSU.ECJ", "DOATSU.SIK", "NENRTFU.DAT"}},
    {"sample_quay_wall_neire", {"EPCALC"}, "NEIRE", "GAIRYOK.DAT", 0, {"NEIRE.SIK", "NEIRE.ECJ", "NEIRE.DAT"}},
    {"hikae_chang_fixed_tie", {}, "HIKAE", "CAL_HKE.DAT", 9, {"HIKAE.SIK", "HIKAE.ECJ"}},
    {"sample_quay_wall_condprint", {}, "CONDPRINT", "CAL_RQD.DAT", 5, {}},
    {"sample_quay_wall_epprint", {}, "EPPRINT", "DOATSU.SIK", 3, {}},
    {"sample_quay_wall_embprint", {}, "EMBPRINT", "NEIRE.SIK", 2, {}},
    {"sample_chang_pile_ancprint", {}, "ANCPRINT", "HIKAE.SIK", 6, {}},
    {"sample_quay_wall_pmbuild", {}, "PMBUILD", "NEIRE.ECJ", 2, {"CALDATA"}},
    {"sample_quay_wall_chain_pmtrial",
     {"EPCALC", "NEIRE", "HIKAE"},
     "PMTRIAL",
     "NEIRE.ECJ",
     2,
     {"sample_quay_wall_pari_0.CSV", "sample_quay_wall_pari_1.CSV", "sample_quay_wall_pari_0_DD_Mmax_Tie.csv",
      "sample_quay_wall_pari_1_DD_Mmax_Tie.csv", "sample_quay_wall_pari_仮想ばり法結果.csv",
      "sample_quay_wall_pari_断面照査.csv"}},
    {"sample_quay_wall_chain_pmtrial", {}, "PMTRIAL", "CECJDATA", 5, {}, false, {"sample_quay_wall_pari_0.CSV"}},
    {"sample_quay_wall_framesol",
     {},
     "FRAMESOL",
     "CALDATA",
     2,
     {"OUTPUT", "FORCE", "PREAC"},
     true,
     {"sample_quay_wall_pari.TXT"}},
};

std::string read_all(const fs::path& path) { return kpz::read_file_bytes(path).value_or(""); }

// The physical line (1-based) of the first data line whose first token reads as a
// real number with a point: "$" lines and integer-only lines are passed over.
int first_real_line(const std::string& bytes) {
  int number = 0;
  for (const std::string& line : kpz::split_lines(bytes)) {
    ++number;
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '$') continue;
    const std::size_t end = line.find_first_of(" ,\r\n", start);
    const std::string token = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (token.find('.') != std::string::npos && token.find_first_not_of("+-.0123456789") == std::string::npos)
      return number;
  }
  return 0;
}

// The first value of the line replaced by the given text.
std::string with_value(const std::string& bytes, int line, const std::string& value) {
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = bytes.find('\n', at) + 1;
  const std::size_t start = bytes.find_first_not_of(' ', at);
  const std::size_t end = bytes.find_first_of(" ,\r\n", start);
  return bytes.substr(0, start) + value + bytes.substr(end);
}

std::string as_utf16(const std::string& bytes) {
  std::string out = "\xFF\xFE";
  for (char c : bytes) {
    out += c;
    out += '\0';
  }
  return out;
}

std::string random_bytes(std::size_t size) {
  std::mt19937 random(66);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

struct ProgramRun {
  int exit_code = -1;
  std::string errors;  // standard error: the KPZBOX records
};

ProgramRun run_program(const fs::path& folder, const std::string& program) {
  const kpz::RunResult result = kpz::run_executable("/bin/sh", {"-c", "exec ./" + program + " 2>.stderr"}, folder);
  EXPECT_EQ(result.status, kpz::RunResult::Status::Exited) << program << ": " << result.detail;
  return {result.exit_code, read_all(folder / ".stderr")};
}

// Runs the reader's program on the damaged file in a fresh program folder.
void check_refused(const Reader& r, const std::string& damage,
                   const std::function<std::string(const std::string&)>& damaged, const std::string& named,
                   bool whole_file = false) {
  SCOPED_TRACE(std::string(r.program) + " " + r.file + " " + damage);
  ScratchFolder scratch;
  const fs::path answers = build_case_folder(scratch.path(), kCases / r.case_name);
  setenv("KPZ_ANSWERS", answers.c_str(), 1);
  for (const char* program : r.before) ASSERT_EQ(run_program(scratch.path(), program).exit_code, 0) << program;
  unsetenv("KPZ_ANSWERS");

  const fs::path file = scratch.path() / r.file;
  const std::string bytes = read_all(file);
  ASSERT_FALSE(bytes.empty());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged(bytes);
  // Results of an earlier run stand in the folder.
  std::vector<const char*> results = r.results;
  if (!whole_file) results.insert(results.end(), r.named_results.begin(), r.named_results.end());
  for (const char* result : results) std::ofstream(scratch.path() / fs::u8path(result)) << "earlier run\r\n";

  const ProgramRun run = run_program(scratch.path(), r.program);
  if (r.error_file) {
    EXPECT_EQ(run.exit_code, 0);
    const std::string reason = kpz::from_cp932_lossy(read_all(scratch.path() / "ERROR.txt"));
    EXPECT_NE(reason.find("CALDATA"), std::string::npos) << reason;
    if (!named.empty()) {
      EXPECT_NE(reason.find(named), std::string::npos) << reason;
    }
  } else {
    EXPECT_EQ(run.exit_code, 1);
    const std::string box = "KPZBOX\terror\t(ERROR)-" + std::string(r.file) + "の" + named;
    EXPECT_NE(run.errors.find(box), std::string::npos) << run.errors;
  }
  for (const char* result : results) EXPECT_FALSE(fs::exists(scratch.path() / fs::u8path(result))) << result;
  // A report writer leaves no page or figure of its own.
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.ends_with(".PDT") || name.ends_with(".PZK")) << name;
  }
}

TEST(DamagedHandover, ValuesThatAreNoNumberAFieldHoldsEndTheRunWithABoxNamingFileAndLine) {
  for (const Reader& r : kReaders) {
    for (const char* value : {"nan", "inf", "-inf", "1e308"}) {
      check_refused(
          r, value,
          [&](const std::string& bytes) {
            const int line = r.line > 0 ? r.line : first_real_line(bytes);
            return with_value(bytes, line, value);
          },
          "");
      if (HasFailure()) return;
    }
  }
}

TEST(DamagedHandover, TheBoxNamesTheLineOfTheValue) {
  for (const Reader& r : kReaders) {
    const std::string bytes = read_all(kCases / r.case_name / "in" / r.file);
    const int line = r.line > 0 ? r.line : bytes.empty() ? 0 : first_real_line(bytes);
    if (line == 0) continue;  // made by an earlier program of the case
    check_refused(
        r, "1e308", [&](const std::string& b) { return with_value(b, line, "1e308"); }, std::to_string(line) + "行目");
  }
}

TEST(DamagedHandover, FilesThatAreNoTextEndTheRunWithABox) {
  for (const Reader& r : kReaders) {
    check_refused(r, "utf-16", as_utf16, r.error_file ? "" : "1行目は文字として読めません", true);
    check_refused(
        r, "random", [](const std::string& b) { return random_bytes(b.size()); }, "", true);
  }
}

}  // namespace

namespace {

// The intact case run in a fresh program folder, with the given line's first value replaced.
struct CaseFolder {
  ScratchFolder scratch;
  explicit CaseFolder(const char* case_name) {
    build_program_folder(scratch.path());
    fs::copy(kCases / case_name / "in", scratch.path(), fs::copy_options::recursive);
  }
  void set_value(const char* file, int line, const std::string& value) const {
    const std::string bytes = with_value(read_all(scratch.path() / file), line, value);
    std::ofstream(scratch.path() / file, std::ios::binary | std::ios::trunc) << bytes;
  }
  bool has_report_files() const {
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".PDT") || name.ends_with(".PZK")) return true;
    }
    return false;
  }
};

// Line 197 of the sample's NEIRE.SIK is the fourth row (level 1.5) of the first
// moment block; its neighbours lie at 2.0 and 1.2.
TEST(DamagedHandover, AStrayDepthOfAMomentDiagramEndsTheReportWithABox) {
  for (const char* level : {"500000", "1e15", "2.8"}) {
    SCOPED_TRACE(level);
    CaseFolder folder("sample_quay_wall_embprint");
    folder.set_value("NEIRE.SIK", 197, level);
    const ProgramRun run = run_program(folder.scratch.path(), "EMBPRINT");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find("KPZBOX\terror\t(ERROR)-NEIRE.SIKのモーメント図(ZM_ZMT00.PZK)の4行目の深さ("),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(")が前の行より上にあります."), std::string::npos) << run.errors;
    EXPECT_FALSE(folder.has_report_files());
  }
}

// An anchor-pile row in order and well within the longest pile, but off the pile
// HIKAE.SIK itself describes: the Chang anchor pile runs from 0.5 above the tie down
// to 5.0 below it (rounded length 5.5).
TEST(DamagedHandover, AnAnchorPileMomentRowOffThePileEndsTheReportWithABox) {
  struct Case {
    int line;
    const char* value;
    int row;
  };
  const Case cases[] = {
      {59, "8.0", 11},  // the last drawn row (4.831) of the persistent diagram
      {49, "-1.0", 1},  // its first row (0.0), set above the pile top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line ") + std::to_string(c.line) + " " + c.value);
    CaseFolder folder("sample_chang_pile_ancprint");
    folder.set_value("HIKAE.SIK", c.line, c.value);
    const ProgramRun run = run_program(folder.scratch.path(), "ANCPRINT");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find("KPZBOX\terror\t(ERROR)-HIKAE.SIKのモーメント図(ZM_CMT00.PZK)の" + std::to_string(c.row) +
                              "行目の深さ("),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(")が杭の範囲外です."), std::string::npos) << run.errors;
    EXPECT_FALSE(folder.has_report_files());
  }
}

// A wall curve in order runs wherever the engine's moment range runs: from above the
// ground (the top of the superstructure) and below the toe (a given virtual seabed).
// The sample wall's first diagram runs from 3.0 (line 194) down to -7.0 (line 215);
// its toe lies at -14.5. Moved up to 4.0 or down to -18.0, the rows are drawn whole.
TEST(DamagedHandover, AWallMomentCurveAboveTheGroundOrBelowTheToeIsDrawnWhole) {
  struct Case {
    int line;
    const char* value;
    const char* label;
  };
  const Case cases[] = {{215, "-18.0", "-18.000"}, {194, "4.0", "4.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line ") + std::to_string(c.line) + " " + c.value);
    CaseFolder folder("sample_quay_wall_embprint");
    folder.set_value("NEIRE.SIK", c.line, c.value);
    const ProgramRun run = run_program(folder.scratch.path(), "EMBPRINT");
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    const std::string figure = kpz::from_cp932_lossy(read_all(folder.scratch.path() / "ZM_ZMT00.PZK"));
    const int y = c.line == 194 ? 1000 : 6000;
    EXPECT_NE(figure.find(" " + std::to_string(y) + "   60   60    0 2\r\n" + c.label + "\r\n"), std::string::npos)
        << figure.substr(0, 2000);
  }
}

TEST(DamagedHandover, TheViewerRefusesAnOversizedFigure) {
  CaseFolder folder("sample_quay_wall_embprint");
  ASSERT_EQ(run_program(folder.scratch.path(), "EMBPRINT").exit_code, 0);
  const fs::path figure = folder.scratch.path() / "ZM_ZMT00.PZK";
  ASSERT_TRUE(fs::exists(figure));
  {
    std::ofstream out(figure, std::ios::binary | std::ios::app);
    const std::string stroke = "L 2050 1000 2050 6000 0 3\r\n";
    for (std::uintmax_t written = 0; written <= 17u * 1024 * 1024; written += stroke.size()) out << stroke;
  }
  // The batch road answers on standard error, the preview with a box.
  const ProgramRun batch = run_program(folder.scratch.path(), "PGSHOW --pdf report.pdf");
  EXPECT_EQ(batch.exit_code, 1);
  EXPECT_NE(batch.errors.find("PGSHOW: 帳票ファイル(ZM_ZMT00.PZK)が大きすぎるため表示できません。"), std::string::npos)
      << batch.errors;
  EXPECT_EQ(batch.errors.find("KPZBOX"), std::string::npos) << batch.errors;
  EXPECT_FALSE(fs::exists(folder.scratch.path() / "report.pdf"));
  const ProgramRun preview = run_program(folder.scratch.path(), "PGSHOW /PDTOPEN");
  EXPECT_EQ(preview.exit_code, 1);
  EXPECT_NE(preview.errors.find("KPZBOX\t帳票プレビュー\t帳票ファイル(ZM_ZMT00.PZK)が大きすぎるため表示できません。"),
            std::string::npos)
      << preview.errors;
}

// PMTRIAL writes its virtual-beam table before the first solver run; a solver
// that cannot write its result (a folder in the way) fails the run, which then
// leaves none of its tables and none of the solver's results, this run's or the
// earlier run's.
TEST(DamagedHandover, AProposedModelRunThatFailsLeavesNoneOfItsResults) {
  CaseFolder folder("sample_quay_wall_chain_pmtrial");
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "PMTRIAL"})
    ASSERT_EQ(run_program(folder.scratch.path(), program).exit_code, 0) << program;
  std::vector<fs::path> results;
  for (const auto& entry : fs::directory_iterator(folder.scratch.path()))
    if (entry.path().filename().string().starts_with("sample_quay_wall_pari")) results.push_back(entry.path());
  ASSERT_EQ(results.size(), 6u);
  const fs::path blocked = folder.scratch.path() / "sample_quay_wall_pari_0.CSV";
  fs::remove(blocked);
  fs::create_directory(blocked);
  std::ofstream(blocked / "kept") << "a folder that is not empty stays\r\n";
  std::erase(results, blocked);
  const ProgramRun run = run_program(folder.scratch.path(), "PMTRIAL");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("(ERROR)-FRAMESOLの計算結果が得られません."), std::string::npos) << run.errors;
  for (const auto& path : results) EXPECT_FALSE(fs::exists(path)) << path.filename();
}

}  // namespace
