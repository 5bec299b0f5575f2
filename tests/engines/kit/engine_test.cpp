#include "engines/kit/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engines/kit/clear.h"
#include "engines/kit/output_file.h"
#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::kit;

TEST(RunEngine, TurnsTheDriversEndIntoTheExitCode) {
  ScratchFolder dir;
  struct Case {
    const char* what;
    std::function<void()> driver;
    int exit_code;
    std::vector<std::string> boxes;
  } cases[] = {
      {"returns", [] {}, 0, {}},
      {"error", [] { stop_with_error("(ERROR)-x"); }, 1, {"error\t(ERROR)-x\tOK"}},
      {"stop", [] { stop_engine(1); }, 1, {}},
      {"fault", [] { throw std::runtime_error("bad"); }, 1, {"error\t(ERROR)-bad\tOK"}},
  };
  for (const auto& c : cases) {
    int code = -1;
    auto outcome = test::run_engine_routine(dir.path(), "", [&] { code = run_engine("土圧強度計算", c.driver); });
    EXPECT_EQ(code, c.exit_code) << c.what;
    EXPECT_EQ(outcome.boxes, c.boxes) << c.what;
  }
}

// A run that fails leaves none of its result files: neither those it wrote
// (whole, appended or noted before writing) nor an earlier run's it was to
// replace. A run that ends well keeps them, and files it never named stay.
TEST(RunEngine, AFailedRunLeavesNoneOfItsResultFiles) {
  const std::string_view removed_first[] = {"OLD.DAT"};
  auto write_results = [&] {
    remove_result_files(removed_first);
    write_run_output("WHOLE.DAT", "1\r\n");
    RunOutputFile appended("APPENDED.DAT");
    appended.create();
    appended.append("2\r\n");
    note_result_file("NOTED.PZK");
  };
  for (const bool fails : {false, true}) {
    test::EngineFolder folder;
    for (const char* name : {"OLD.DAT", "NOTED.PZK", "INPUT.DAT"})
      write_file_bytes_atomic(folder / name, "earlier\r\n");
    auto outcome = folder.run("No\n", [&] {
      EXPECT_EQ(run_engine("t",
                           [&] {
                             write_results();
                             if (fails) ask_to_continue("t", "q");
                           }),
                fails ? 1 : 0);
    });
    for (const char* name : {"WHOLE.DAT", "APPENDED.DAT"})
      EXPECT_EQ(std::filesystem::exists(folder / name), !fails) << name << (fails ? " after a failure" : "");
    EXPECT_EQ(std::filesystem::exists(folder / "NOTED.PZK"), !fails);
    EXPECT_FALSE(std::filesystem::exists(folder / "OLD.DAT"));
    EXPECT_TRUE(std::filesystem::exists(folder / "INPUT.DAT"));
  }
}

TEST(Questions, NoEndsTheProgramYesGoesOn) {
  ScratchFolder dir;
  struct Case {
    std::string answers;
    int exit_code;
    std::string box;
  } cases[] = {
      {"Yes\n", 0, "waring\tline1\\n\\nline2\tYes"},
      {"No\n", 1, "waring\tline1\\n\\nline2\tNo"},
      {"", 0, "waring\tline1\\n\\nline2\tYes"},  // Yes is the default button
  };
  for (const auto& c : cases) {
    auto outcome = test::run_engine_routine(dir.path(), c.answers, [] { ask_to_continue("waring", "line1\n\nline2"); });
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.answers;
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{c.box});
  }
  auto notice = test::run_engine_routine(dir.path(), "", [] { show_warning_notice("t", "n"); });
  EXPECT_EQ(notice.exit_code, 0);
  EXPECT_EQ(notice.boxes, std::vector<std::string>{"t\tn\tOK"});
}

TEST(ClearArray, ClearsUpToItsLimitAndRefusesMore) {
  ScratchFolder dir;
  std::vector<unsigned char> block(kMaxClearBytes + 1, 0xAB);
  auto cleared = test::run_engine_routine(dir.path(), "", [&] { clear_array(block.data(), kMaxClearBytes); });
  EXPECT_EQ(cleared.exit_code, 0);
  EXPECT_EQ(block[kMaxClearBytes - 1], 0);
  EXPECT_EQ(block[kMaxClearBytes], 0xAB);

  std::fill(block.begin(), block.end(), 0xAB);
  auto refused = test::run_engine_routine(dir.path(), "", [&] { clear_array(block.data(), kMaxClearBytes + 1); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes, std::vector<std::string>{"error\t(ERROR)-配列の０クリアーで　n  が大きすぎます.\tOK"});
  EXPECT_EQ(block[0], 0xAB) << "nothing cleared";

  struct Table {
    double values[4];
    int count;
  } table{{1, 2, 3, 4}, 4};
  clear_array(table);
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(table.values[3], 0.0);
}
