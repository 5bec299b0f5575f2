/*
 * Splits the result path once into base and extension, from which the names of the state results
 * and tables are put together.
 */
#include "frame/pmtrial/names.h"

#include "platform/textio.h"

namespace kpz::frame {

ResultNames split_result_path(const std::string& path) {
  // Split in UTF-8: a CP932 trail byte can be '\\', never '.' or '/'.
  const auto utf8 = from_cp932(path);
  const std::string text = utf8 ? *utf8 : path;
  const std::size_t folder_end = text.find_last_of(utf8 ? "/\\" : "/");
  const std::size_t dot = text.find_last_of('.');
  // A dot ahead of the last separator belongs to a folder, so "a.b\wall" stays whole and its
  // extension is empty.
  if (dot == std::string::npos || (folder_end != std::string::npos && dot < folder_end)) return {path, ""};
  if (!utf8) return {path.substr(0, dot), path.substr(dot)};
  return {to_cp932_lossy(text.substr(0, dot)), to_cp932_lossy(text.substr(dot))};
}

std::string state_title(const ResultNames& names, int state) {
  return names.base + "_" + std::to_string(state) + names.extension;
}

std::string state_trial_table_name(const ResultNames& names, int state) {
  const std::string title = state_title(names, state);
  // "wall_1.out" becomes "wall_1_DD_Mmax_Tie.csv". The length test keeps the unsigned subtraction
  // from wrapping on a title under four bytes.
  return title.substr(0, title.size() >= 4 ? title.size() - 4 : 0) + "_DD_Mmax_Tie.csv";
}

std::string virtual_beam_table_name(const ResultNames& names) {
  return names.base + to_cp932_lossy("_仮想ばり法結果.csv");
}

std::string section_check_table_name(const ResultNames& names) {
  return names.base + to_cp932_lossy("_断面照査.csv");
}

}  // namespace kpz::frame
