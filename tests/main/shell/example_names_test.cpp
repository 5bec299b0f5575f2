// F5 on every example project: each name that reaches a file the programs hand
// to each other (TRL, SIK, ECJ, DAT, PDT) is the catalogue's or the project's own
// CP932 bytes. A name converted once too often turns each double-byte character
// into '?' plus a stray byte ("SP-ⅡA" became "SP-?UA").

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "main/results/kekka_results.h"
#include "platform/textio.h"
#include "tests/main/shell/installed_chain_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/installed_files.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool non_ascii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The quoted fields of a key line ("ZDNMN,0,306,\"SP-ⅡA\"").
std::vector<std::string> quoted_fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = line.find('"', at)) != std::string::npos) {
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos) break;
    out.push_back(line.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

class ExampleNamesTest : public InstalledChainTest, public testing::WithParamInterface<const char*> {
 public:
  // The bytes a name may come from: the installed catalogues and tie tables, the
  // user-section files F5 copied, and the project's own files.
  std::string source_bytes() const {
    std::string all;
    for (const auto& entry : fs::directory_iterator(programs())) {
      const std::string name = upper(entry.path().filename().string());
      if (name.rfind("YAITA.", 0) == 0 || name.rfind("TI", 0) == 0 || name.ends_with(".APD") || name == "HROKS.DAT")
        all += read_file_bytes(entry.path()).value_or("");
    }
    for (const auto& entry : fs::directory_iterator(projects())) all += read_file_bytes(entry.path()).value_or("");
    return all;
  }
  // The files the run wrote, not the installed data copied into the folder; the
  // untouched copy tells them apart (the program folder may hold a person's runs).
  std::vector<fs::path> exchange_files() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(programs())) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = upper(entry.path().extension().string());
      if (ext != ".TRL" && ext != ".SIK" && ext != ".ECJ" && ext != ".DAT" && ext != ".PDT") continue;
      const fs::path installed = installed_data(entry.path().filename().string());
      if (fs::exists(installed) && read_file_bytes(installed) == read_file_bytes(entry.path())) continue;
      out.push_back(entry.path());
    }
    return out;
  }
};

TEST_P(ExampleNamesTest, EveryNameKeepsItsBytes) {
  const std::string project = GetParam();
  if (project == "sample_anchor_slab") answers({"No"});  // it asks whether to design the slab next
  const auto boxes = run_on(project);
  ASSERT_TRUE(exists(programs() / "HIKAE.TRL")) << "the chain did not reach HIKAE: " << testing::PrintToString(boxes);
  const std::string sources = source_bytes();
  const auto files = exchange_files();
  ASSERT_FALSE(files.empty());
  std::set<std::string> names;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = read_file_bytes(file).value_or("");
    EXPECT_TRUE(from_cp932(bytes).has_value()) << "not CP932 throughout";
    for (const std::string& line : split_lines(bytes))
      EXPECT_EQ(line.find('?'), std::string::npos) << "a character lost in a conversion: " << from_cp932_lossy(line);
    if (upper(file.extension().string()) != ".TRL") continue;
    for (const std::string& line : split_lines(bytes)) {
      for (const std::string& name : quoted_fields(line)) {
        if (!non_ascii(name)) continue;
        names.insert(name);
        // A steel pipe ("φ…") or a wale of two channels ("2[…×…") is named from its dimensions; every
        // other name is a catalogue's or the project's.
        const bool generated = name.rfind("\x83\xd3", 0) == 0 || name.rfind("2[", 0) == 0;
        if (!generated) {
          EXPECT_NE(sources.find(name), std::string::npos) << from_cp932_lossy(name) << " in " << line;
        }
      }
    }
  }
  // The result summary shows the anchorage and wall names decoded once from those bytes.
  const KekkaResults results = read_kekka_results(programs());
  for (const auto& trial : results.anchor_trials) EXPECT_EQ(trial.name.find('?'), std::string::npos) << trial.name;
  for (const auto& trial : results.wall_trials) EXPECT_EQ(trial.name.find('?'), std::string::npos) << trial.name;

  // What each example must show, so that the check above met the characters at risk.
  struct Expect {
    const char* project;
    std::vector<const char*> names;  // UTF-8
  } expected[] = {
      {"sample_quay_wall", {"SP-ⅡA", "SP-ⅣA"}},
      {"sample_phri_pile", {"φ 900.0 x t12.0"}},
      {"sample_rowe", {"追加矢板A"}},
  };
  for (const auto& e : expected) {
    if (project != e.project) continue;
    for (const char* utf8 : e.names) {
      const std::string cp932 = to_cp932(utf8).value();
      EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return n.find(cp932) != std::string::npos;
      })) << utf8;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNamesTest,
                         testing::Values("sample_quay_wall", "sample_deflection_curve", "sample_rowe",
                                         "sample_river_pipe", "sample_anchor_slab", "sample_coupled_piles",
                                         "sample_phri_pile", "sample_proposed_model"),
                         CaseName());

}  // namespace
}  // namespace kpz::test
