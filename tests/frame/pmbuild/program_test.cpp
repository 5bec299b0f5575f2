// PMBUILD as the main program starts it: in its work folder, no arguments, the
// exit code and the boxes on standard error.

#include <gtest/gtest.h>

#include <functional>

#include "platform/process.h"
#include "tests/frame/common/proposed_model_fixture.h"
#include "tests/support/scratch.h"

using namespace kpz;

namespace {

// Starts the built PMBUILD executable in a scratch folder and judges it by what its caller can
// see: the exit code, standard error and whether CALDATA exists. A test writes the fixture's
// files, usually spoils one thing, runs the program and compares the error text exactly, so an
// extra box fails too. KPZ_BIN_DIR comes from the build and has to name the folder that holds the
// executable.
const std::filesystem::path kPmbuild = std::filesystem::path(KPZ_BIN_DIR) / "PMBUILD";

struct ProgramRun {
  RunResult result;
  std::string err;
};

// The capture has to begin before the program starts and be read after it ends, because the
// program writes to the standard error it inherits.
ProgramRun run_pmbuild(const std::filesystem::path& folder) {
  testing::internal::CaptureStderr();
  ProgramRun run;
  run.result = run_executable(kPmbuild, {}, folder);
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

// The record of one box: marker, kind, text and answer, parted by tabs and ended by a line feed.
std::string box(const std::string& text) { return "KPZBOX\terror\t" + text + "\tOK\n"; }

}  // namespace

TEST(PmbuildProgram, WritesCaldataAndEndsWithZero) {
  ScratchFolder folder;
  test::ProposedModelFixture fixture;
  fixture.write(folder.path());
  const ProgramRun run = run_pmbuild(folder.path());
  EXPECT_TRUE(run.result.exited_with(0)) << run.result.detail << run.err;
  EXPECT_EQ(run.err, "");
  const auto caldata = read_file_bytes(folder / "CALDATA");
  ASSERT_TRUE(caldata);
  // Takes the first line with its line feed. With no line feed at all, npos + 1 wraps to 0 and the
  // comparison fails on an empty string.
  EXPECT_EQ(caldata->substr(0, caldata->find('\n') + 1), *to_cp932(fixture.title) + "\r\n");
}

TEST(PmbuildProgram, EachMissingFileWithItsMessage) {
  for (const char* name : {"CECJDATA", "PARICAL.DAT", "DOATSU.ECJ", "NEIRE.ECJ", "HIKAE.ECJ"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    test::ProposedModelFixture().write(folder.path());
    // The other files stay in place, so the message has to name this one.
    std::filesystem::remove(folder / name);
    const ProgramRun run = run_pmbuild(folder.path());
    EXPECT_TRUE(run.result.exited_with(1)) << run.result.detail;
    EXPECT_EQ(run.err, box(std::string("(ERROR)-データファイル(") + name + ")がオープンできません."));
    EXPECT_FALSE(std::filesystem::exists(folder / "CALDATA"));
  }
}

TEST(PmbuildProgram, RefusesWhatItCannotModel) {
  const struct {
    const char* name;
    std::function<void(test::ProposedModelFixture&)> given;
    std::string box;
  } cases[] = {
      {"one design situation", [](auto& f) { f.situations = 1; },
       "(ERROR)-本計算は、地震時の検討が含まれている必要があります。"},
      {"deflection-curve method", [](auto& f) { f.embedment_method = 2; },
       "(ERROR)-本計算は、現在のところたわみ曲線法には対応していません。"},
      {"anchor slab", [](auto& f) { f.anchorage_type = 1; },
       "(ERROR)-本計算は、現在のところ控え版には対応していません。"},
      {"a zero coefficient", [](auto& f) { f.cecj[22] = " 0 "; }, "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    test::ProposedModelFixture fixture;
    // The change comes before the write, since the program sees the files and not the fixture.
    c.given(fixture);
    fixture.write(folder.path());
    const ProgramRun run = run_pmbuild(folder.path());
    EXPECT_TRUE(run.result.exited_with(1)) << run.result.detail;
    EXPECT_EQ(run.err, box(c.box));
    EXPECT_FALSE(std::filesystem::exists(folder / "CALDATA"));
  }
}

// FRAMESOL must never solve an earlier run's model.
TEST(PmbuildProgram, AFailedRunLeavesNoEarlierCaldata) {
  ScratchFolder folder;
  test::ProposedModelFixture().write(folder.path());
  ASSERT_TRUE(run_pmbuild(folder.path()).result.exited_with(0));
  ASSERT_TRUE(std::filesystem::exists(folder / "CALDATA"));
  // The first run has just been seen to leave a CALDATA, so its absence below is the work of the
  // failed run.
  std::filesystem::remove(folder / "NEIRE.ECJ");
  EXPECT_TRUE(run_pmbuild(folder.path()).result.exited_with(1));
  EXPECT_FALSE(std::filesystem::exists(folder / "CALDATA")) << "the earlier run's model";
}

TEST(PmbuildProgram, ACaldataThatCannotBeReplacedIsReported) {
  ScratchFolder folder;
  test::ProposedModelFixture().write(folder.path());
  std::filesystem::create_directory(folder / "CALDATA");  // no file can be renamed over a folder
  const ProgramRun run = run_pmbuild(folder.path());
  EXPECT_TRUE(run.result.exited_with(1)) << run.result.detail;
  EXPECT_EQ(run.err, box("(ERROR)-データファイル(CALDATA)が作成できません."));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "CALDATA"));
  // The text is first written under a temporary name; when the rename fails, that file has to go
  // as well.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file left";
}
