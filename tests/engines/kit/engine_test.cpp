/*
 * Pins how a run ends: its exit code, the boxes it showed and the result files it leaves. A test
 * hands a lambda to the harness, which supplies the answers, catches an EngineStop and collects
 * the boxes from stderr. The exit code arrives by two routes: run_engine returns it as a value,
 * while a routine called without run_engine leaves by EngineStop and the code is in
 * outcome.exit_code. Tests that go through run_engine therefore check its return value and not the
 * outcome's code, which stays 0 when the lambda returns.
 */
#include "engines/kit/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engines/kit/clear.h"
#include "engines/kit/handover/layout_io.h"
#include "engines/kit/output_file.h"
#include "platform/textio.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::kit;

// Boxes are compared as whole lists, so a missing or an extra box fails. stop_engine ends with its
// code and no box, while a plain exception gets the same kind of box as stop_with_error, its text
// being "(ERROR)-" and what().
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
    // No case expects -1, so an EngineStop that got past run_engine, and was swallowed by the
    // harness, still fails the comparison.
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
    // A fresh folder per pass, or files kept by the successful first pass would still lie there in
    // the failing one.
    test::EngineFolder folder;
    for (const char* name : {"OLD.DAT", "NOTED.PZK", "INPUT.DAT"})
      write_file_bytes_atomic(folder / name, "earlier\r\n");
    // The "No" is read in the failing pass alone; the other pass asks nothing and leaves it in the
    // answers file.
    auto outcome = folder.run("No\n", [&] {
      EXPECT_EQ(run_engine("t",
                           [&] {
                             // Results come before the question, so the stop finds them already on
                             // disk and has something to remove.
                             write_results();
                             if (fails) ask_to_continue("t", "q");
                           }),
                fails ? 1 : 0);
    });
    for (const char* name : {"WHOLE.DAT", "APPENDED.DAT"})
      EXPECT_EQ(std::filesystem::exists(folder / name), !fails) << name << (fails ? " after a failure" : "");
    // NOTED.PZK is noted but not written here, so what stays or goes is the earlier run's copy.
    EXPECT_EQ(std::filesystem::exists(folder / "NOTED.PZK"), !fails);
    // Gone in both passes: remove_result_files deletes it at the start, whether or not the run
    // ends well.
    EXPECT_FALSE(std::filesystem::exists(folder / "OLD.DAT"));
    EXPECT_TRUE(std::filesystem::exists(folder / "INPUT.DAT"));
  }
}

// A break in the box text comes back as a backslash and an n, because the harness takes one box
// per stderr line.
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
  // One byte more than the limit: it must keep 0xAB after a full-size clear, and it gives the
  // refused call real memory to point at.
  std::vector<unsigned char> block(kMaxClearBytes + 1, 0xAB);
  auto cleared = test::run_engine_routine(dir.path(), "", [&] { clear_array(block.data(), kMaxClearBytes); });
  EXPECT_EQ(cleared.exit_code, 0);
  EXPECT_EQ(block[kMaxClearBytes - 1], 0);
  EXPECT_EQ(block[kMaxClearBytes], 0xAB);

  // Refilled because the first call left zeros; otherwise block[0] could not show that the refused
  // call touched nothing.
  std::fill(block.begin(), block.end(), 0xAB);
  auto refused = test::run_engine_routine(dir.path(), "", [&] { clear_array(block.data(), kMaxClearBytes + 1); });
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.boxes, std::vector<std::string>{"error\t(ERROR)-配列の０クリアーで　n  が大きすぎます.\tOK"});
  EXPECT_EQ(block[0], 0xAB) << "nothing cleared";

  struct Table {
    double values[4];
    int count;
  } table{{1, 2, 3, 4}, 4};
  // This form gets the object and no size, and must reach its last member as well as the array.
  clear_array(table);
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(table.values[3], 0.0);
}

// No run ends with success over a result no reader could take back: inf, nan
// or a value beyond a field (NEIRE once wrote "ZSGM1,inf,inf,295.0" and 20-digit
// numbers with exit code 0 when a corrosion of -1000000 mm a year got through).
TEST(ResultValues, ThatNoFieldHoldsEndTheRunWithABox) {
  ScratchFolder dir;
  struct Case {
    const char* what;
    std::function<std::string()> write;
    const char* box;
  } cases[] = {
      {"inf on a line",
       [] { return format_line("ZSGM1,%1.3lf,%1.1lf", std::numeric_limits<double>::infinity(), 295.0); },
       "error\t(ERROR)-計算結果が数値になりません(入力値を確認してください).\tOK"},
      {"20 digits on a line", [] { return format_line("ZDNMN,%d,%1.0lf", 0, 3.08e19); },
       "error\t(ERROR)-計算結果の値が大きすぎて結果ファイルに書けません(入力値を確認してください).\tOK"},
      {"20 digits in a layout",
       [] {
         handover::LayoutWriter io;
         double value = -1.2e20;
         io.line(value);
         return io.take();
       },
       "error\t(ERROR)-計算結果の値が大きすぎて結果ファイルに書けません(入力値を確認してください).\tOK"},
  };
  for (const auto& c : cases) {
    // The formatted text is dropped: the case passes only if the write itself ends the run, which
    // run_engine turns into 1.
    int code = -1;
    auto outcome =
        test::run_engine_routine(dir.path(), "", [&] { code = run_engine("根入れ長計算", [&] { c.write(); }); });
    EXPECT_EQ(code, 1) << c.what;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.what;
    EXPECT_EQ(outcome.boxes[0], c.box) << c.what;
  }
  EXPECT_EQ(format_line("Z,%1.0lf", 1e15), "Z,1000000000000000\r\n") << "the largest a field holds";
}
