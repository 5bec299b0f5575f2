#pragma once
// The calculation command (menu 計算 → 実行, F5, toolbar button 5).

#include <filesystem>
#include <string>

namespace kpz {

class Form1;

// Writes the run's input files into the folder: CAL_RQD.DAT, CAL_GMMA.DAT, the
// three .APD files, then (after the material warnings, when asked for) the three
// condition files. Returns an error text, empty on success; the run must not go on
// after an error, or the engines would read the files of an earlier run.
std::string write_run_inputs(const std::filesystem::path& folder, bool show_warnings);

// The whole command: store the pages, the save question, the input files, the run
// stamp and the chain, with the main window disabled while the programs run.
void mnuCal_Click(Form1& form);

void install_calculation_command(Form1& form);

}  // namespace kpz
