#pragma once
// The calculation chain: the programs the calculation command starts one after
// another, and the run's housekeeping around them.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "main/model/design_data.h"
#include "platform/process.h"

namespace kpz {

inline constexpr std::string_view kCalculationChain[] = {
    "INPVERIFY.EXE", "CONDPRINT.EXE", "EPCALC.EXE", "EPPRINT.EXE", "NEIRE.EXE",
    "EMBPRINT.EXE",  "HIKAE.EXE",     "ANCPRINT.EXE", "CHAINEND.EXE"};

struct ChainOutcome {
  enum class End {
    Completed,    // every program ended with 0
    Stopped,      // a program ended with 1 after reporting the reason itself
    Broken,       // a program could not be started, crashed or gave another code
  };
  End end = End::Completed;
  std::string program;      // the program that stopped or broke the chain
  RunResult result;
  // After EPCALC or HIKAE stop, the input page on screen is shown again.
  bool show_page_again = false;
};

using ProgramRunner = std::function<RunResult(std::string_view program)>;

// Starts each program after the previous one ended with 0 and stops at the first
// that does not. A broken chain is reported in a box naming the program, since
// that program could not report anything itself.
ChainOutcome run_chain(std::span<const std::string_view> programs, const ProgramRunner& runner);
ChainOutcome run_chain(std::span<const std::string_view> programs);

// Old report pages and figures (*.PDT, *.PZK, any letter case) and HIKAEBAN.DAT, before a run.
void clear_run_outputs(const std::filesystem::path& folder);
// The detail pages of the section calculation, after a successful run.
void delete_detail_pages(const std::filesystem::path& folder);

// The project file's name without folder and extension ("無題" stays "無題").
std::string project_base_name(std::string_view project_path);

// The three sheet-pile material warnings; none of them stops the run.
void show_material_warnings(const DesignData& data);

}  // namespace kpz
