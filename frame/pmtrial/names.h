#pragma once
// The names PMTRIAL derives from line 1 of CECJDATA: the solver's result file of
// each design state and the two tables, all beside the project.

#include <string>

namespace kpz::frame {

// CP932 bytes. The extension runs from the last "." of the file name to the end
// (its "." included); a file name without one is the whole name with an empty
// extension, whatever the folders are called.
struct ResultNames {
  std::string base;
  std::string extension;
};
ResultNames split_result_path(const std::string& path);

// "%s_%d%s": the CALDATA title of the state, also its result file's name.
std::string state_title(const ResultNames& names, int state);
// FRAMESOL's embedment-trial table beside a state's result: the title without its
// four-character extension, then "_DD_Mmax_Tie.csv".
std::string state_trial_table_name(const ResultNames& names, int state);
std::string virtual_beam_table_name(const ResultNames& names);
std::string section_check_table_name(const ResultNames& names);

}  // namespace kpz::frame
