// Values HIKAE reads but a run does not use, and the stops a Part gives a value
// of its own, run whole from a design's condition files: an absent wale's moment
// divisor of 0 is refused nowhere; the qu divisor X = 0 stops only where a clay's
// N is taken from its cohesion, with that Part's text; a tie burden width at or
// below 0 stops with the run frame's text.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::read_all;
using kpz::test::utf8_lines;

const fs::path kFixtures = fs::path(KPZ_SOURCE_DIR) / "tests/golden/fixtures";

struct Outcome {
  int exit_code = 0;
  std::string boxes;  // standard error
};

Outcome run(const fs::path& folder, const char* program) {
  const kpz::RunResult result =
      kpz::run_executable("/bin/sh", {"-c", std::string("exec ./") + program + " 2>.stderr"}, folder);
  return {result.exit_code, read_all(folder / ".stderr")};
}

// The line of CAL_HKE.DAT whose key (after its value) is key gets the value.
void set_hke(const fs::path& folder, const std::string& key, const std::string& value, int occurrence = 1) {
  std::vector<std::string> lines;
  for (const std::string& line : kpz::split_lines(read_all(folder / "CAL_HKE.DAT"))) {
    std::string text = kpz::from_cp932_lossy(line);
    const auto at = text.find('$');
    if (at != std::string::npos && at > 0) {
      std::string found = text.substr(at);
      found.erase(found.find_last_not_of(' ') + 1);
      if (found == key && --occurrence == 0) text = value + " " + key;
    }
    lines.push_back(text);
  }
  ASSERT_LE(occurrence, 0) << key;
  ASSERT_EQ(kpz::write_text_lines(folder / "CAL_HKE.DAT", lines), "");
}

class CaseFolder {
 public:
  explicit CaseFolder(const fs::path& inputs) {
    kpz::test::build_program_folder(scratch_.path());
    for (const auto& entry : fs::directory_iterator(inputs)) {
      fs::copy_file(entry.path(), scratch_.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
      fs::permissions(scratch_.path() / entry.path().filename(), fs::perms::owner_write, fs::perm_options::add);
    }
    unsetenv("KPZ_ANSWERS");
  }
  const fs::path& path() const { return scratch_.path(); }

 private:
  ScratchFolder scratch_;
};

TEST(UnusedValues, AnAbsentWalesDivisorOfZeroIsRefusedNowhere) {
  CaseFolder folder(kFixtures / "hikae_absent_wale_divisor");
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "ANCPRINT"}) {
    const Outcome r = run(folder.path(), program);
    EXPECT_EQ(r.exit_code, 0) << program << ": " << r.boxes;
    EXPECT_EQ(r.boxes.find("\terror\t"), std::string::npos) << program << ": " << r.boxes;
  }
  // Nothing the run wrote holds a number that is none.
  const std::regex not_a_number("(^|[^A-Za-z])-?(nan|inf)([^A-Za-z]|$)", std::regex::icase);
  for (const char* file : {"TAIHARA.TRL", "HIKAE.SIK", "HIKAE.TRL"})
    EXPECT_FALSE(std::regex_search(read_all(folder.path() / file), not_a_number)) << file;
}

TEST(UnusedValues, TheQuDivisorStopsOnlyWhereAClaysNIsTakenFromItsCohesion) {
  const std::string stop = "(ERROR)-qu=N/Xの分母値が0.0のため粘着力からＮ値が計算できません.";
  struct Case {
    const char* what;
    const char* clay_n;  // the clay layer's mean N; 0.0: taken from its cohesion
    bool stops;
  } cases[] = {{"clay N from its cohesion", "0.0", true}, {"clay N given", "5.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseFolder folder(kpz::test::kCases / "sample_coupled_piles_hikae/in");
    set_hke(folder.path(), "$qu=N/X 計算時の分母の値（Ｘ）　通常 40.0～80.0", "0.0");
    set_hke(folder.path(), "$土層の平均N値", c.clay_n, 2);
    for (const char* program : {"EPCALC", "NEIRE"}) ASSERT_EQ(run(folder.path(), program).exit_code, 0) << program;
    const Outcome r = run(folder.path(), "HIKAE");
    EXPECT_EQ(r.exit_code, c.stops ? 1 : 0) << r.boxes;
    EXPECT_EQ(r.boxes.find(stop) != std::string::npos, c.stops) << r.boxes;
    EXPECT_EQ(r.boxes.find("範囲外です"), std::string::npos) << r.boxes;
  }
}

TEST(UnusedValues, ATieBurdenWidthAtOrBelowZeroStopsWithTheRunFramesText) {
  const std::string stop = "error\t(ERROR)-タイ材負担幅が0.0となっています.\tOK";
  struct Case {
    const char* what;
    const char* flag;  // $タイ材負担幅ﾌﾗｸﾞ: 1 counts sheet piles
    const char* width;
    const char* piles;
  } cases[] = {
      {"width 0", "0", "0.000", "2"}, {"width negative", "0", "-1.600", "2"}, {"no sheet piles", "1", "1.600", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseFolder folder(kpz::test::kCases / "sample_quay_wall_neire/in");
    set_hke(folder.path(), "$タイ材負担幅ﾌﾗｸﾞ", c.flag);
    set_hke(folder.path(), "$タイ材負担幅", c.width);
    set_hke(folder.path(), "$タイ材負担幅矢板枚数", c.piles);
    for (const char* program : {"EPCALC", "NEIRE"}) ASSERT_EQ(run(folder.path(), program).exit_code, 0) << program;
    const Outcome r = run(folder.path(), "HIKAE");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.boxes.find(stop), std::string::npos) << r.boxes;
  }
}

}  // namespace
