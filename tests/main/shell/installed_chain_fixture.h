#pragma once
// The main program in-process over a program folder holding the real chain
// programs: F5 on an example project runs the whole chain headless.

#include <filesystem>
#include <string>
#include <vector>

#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/process.h"
#include "tests/main/shell/commands_fixture.h"
#include "tests/support/installed_files.h"

namespace kpz::test {

// The condition files and catalogue copies that F5 writes before the chain starts.
inline constexpr const char* kRunInputs[] = {"CAL_RQD.DAT", "CAL_GMMA.DAT", "KOUYAITA.APD", "PCYAITA.APD", "HROKS.APD",
                                             "CAL_DAT.DAT", "CAL_NIR.DAT",  "CAL_HKE.DAT",  "CAL_FILE.INF"};

// The installed programs as they are: the chain runs up to the first program
// that is not built yet (or one that refuses the data) and stops there with its
// box. The engines, started by hand in the same folder, then find every input
// they need.
class InstalledChainTest : public CommandsTest {
 public:
  void install(const char* program) {
    std::filesystem::copy_file(installed_file(program), programs() / program,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The boxes that the run showed.
  std::vector<std::string> run_on(const std::string& project) {
    for (const char* program : {"INPVERIFY", "CONDPRINT", "CHAINEND", "EPCALC", "EPPRINT", "NEIRE", "EMBPRINT", "HIKAE",
                                "ANCPRINT", "ANGLEDLG", "CANDPICK", "KOKENSW.DAT", "CGATA.MST", "SGATA.MST"})
      install(program);
    start();
    if (!project.empty()) {
      for (const char* ext : {".vk3", ".vkg", ".KYT"}) {
        const auto source = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / (project + ext);
        if (std::string(ext) == ".KYT" && !exists(source)) continue;  // user sections beside the project
        std::filesystem::copy_file(source, projects() / (project + ext));
      }
      EXPECT_TRUE(load_project(form(), (projects() / (project + ".vk3")).string()));
    }
    auto boxes = boxes_of([&] { form().run_command("mnuCal"); });
    EXPECT_TRUE(form().isEnabled());
    for (const char* file : kRunInputs) EXPECT_TRUE(exists(programs() / file)) << file;
    return boxes;
  }
  // The earth-pressure chapter that EPPRINT left for the viewer.
  void expect_earth_pressure_chapter(const std::vector<const char*>& files) {
    for (const char* file : files) EXPECT_TRUE(exists(programs() / file)) << file;
  }
  // A completed run without detail print leaves none of the detail pages.
  void expect_detail_pages_deleted() {
    for (const char* file :
         {"RPTQ4001.PDT", "RPTQ4002.PDT", "RPTQ4003.PDT", "RPTQ5001.PDT", "RPTQ5002.PDT", "RPTQ5003.PDT"})
      EXPECT_FALSE(exists(programs() / file)) << file;
  }
  // The design-conditions chapter that CONDPRINT left for the viewer.
  void expect_condition_chapter() {
    for (const char* file : {"RPTQ1000.PDT", "SEKLST0.PFM", "SJOKEN0.PZK", "SJOKEN1.PZK"})
      EXPECT_TRUE(exists(programs() / file)) << file;
  }
  RunResult run_epcalc() { return run_engine("EPCALC"); }
  RunResult run_engine(const char* program) {
    testing::internal::CaptureStderr();
    RunResult result = run_executable(programs() / program, {}, programs());
    epcalc_boxes = box_lines(testing::internal::GetCapturedStderr());
    return result;
  }
  std::vector<std::string> epcalc_boxes;
};

}  // namespace kpz::test
