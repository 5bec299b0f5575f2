#pragma once
// The calculation command (menu 計算 → 実行, F5, toolbar button 5).

#include "main/runs/run_inputs.h"

namespace kpz {

class Form1;

// The main window disabled while a run's programs run; enabled again and given
// the focus however the run ends.
class WindowDisabled {
 public:
  explicit WindowDisabled(Form1& form);
  ~WindowDisabled();
  WindowDisabled(const WindowDisabled&) = delete;
  WindowDisabled& operator=(const WindowDisabled&) = delete;

 private:
  Form1& form_;
};

// The page on screen before the run, stored and filled again from the design data
// so that the input the engine reported can be corrected.
void show_page_again(Form1& form);

// The whole command: store the pages, the save question, the input files, the run
// stamp and the chain, with the main window disabled while the programs run.
void mnuCal_Click(Form1& form);

void install_calculation_command(Form1& form);

}  // namespace kpz
