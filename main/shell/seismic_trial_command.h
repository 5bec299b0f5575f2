#pragma once
// The seismic-coefficient trials of the trial mode (KH_TRIAL.DAT installed):
// 震度トライアル計算 (trun) with EPCALC, NEIRE and HIKAE per coefficient, and
// 震度トライアル計算(提案モデル) (trun_n) with PMBUILD and FRAMESOL besides;
// tKekka and tKekka_n open their tables.

namespace kpz {

class Form1;

// Every refusal (range, seismic review, the proposed model's preconditions)
// comes before any file is written; the project's seismic coefficient is never
// changed.
void trun_Click(Form1& form);
void trun_n_Click(Form1& form);
void tKekka_Click(Form1& form);
void tKekka_n_Click(Form1& form);

void install_seismic_trial_commands(Form1& form);

}  // namespace kpz
