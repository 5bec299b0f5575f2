#pragma once
// The proposed-model run (計算 → 提案モデル実行, trun_c): the conditions dialog,
// the preconditions, the condition and parameter files, then EPCALC, NEIRE,
// HIKAE and PMTRIAL.

#include <string_view>

namespace kpz {

class Form1;

inline constexpr std::string_view kProposedModelChain[] = {"EPCALC.EXE", "NEIRE.EXE", "HIKAE.EXE", "PMTRIAL.exe"};

// A refused design and a cancel change no file: the preconditions are checked
// right after the dialog, and the .ECJ companion and CECJDATA are written after
// the save question, under the project name in force then.
void trun_c_Click(Form1& form);

void install_proposed_model_command(Form1& form);

}  // namespace kpz
