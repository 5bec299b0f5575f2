#pragma once
// The calculation command (menu 計算 → 実行, F5, toolbar button 5).

#include "main/runs/run_inputs.h"

namespace kpz {

class Form1;

// The whole command: store the pages, the save question, the input files, the run
// stamp and the chain, with the main window disabled while the programs run.
void mnuCal_Click(Form1& form);

void install_calculation_command(Form1& form);

}  // namespace kpz
