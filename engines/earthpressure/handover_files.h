#pragma once
// The hand-over files of a run: GAIRYOK.DAT for the embedment engine and
// DOATSU.ECJ for the proposed model. Blocks are built as CP932 bytes with CR LF
// line ends; "$" lines are titles the readers skip, all others are read by position.

#include <cmath>
#include <filesystem>
#include <type_traits>
#include <string>
#include <string_view>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/load_tables.h"
#include "engines/earthpressure/resultants.h"
#include "engines/earthpressure/virtual_seabed.h"
#include "platform/numfmt.h"

namespace kpz::ep {

inline constexpr const char* kGairyokFileName = "GAIRYOK.DAT";
inline constexpr const char* kDoatsuEcjFileName = "DOATSU.ECJ";

// An output file of the run: created empty before the first case and appended to
// case by case. A file that cannot be created or written ends the program with its box.
class RunOutputFile {
 public:
  explicit RunOutputFile(std::filesystem::path path);
  void create();
  void append(std::string_view bytes);

 private:
  std::filesystem::path path_;
};

// Helpers for the blocks: a UTF-8 text as CP932 bytes with CR LF, and "%lf"/"%d" lines.
std::string cp932_line(std::string_view utf8);
// Numbers go through the "C" locale whatever locale Qt has set.
inline std::string format_line(const char* text) { return std::string(text) + "\r\n"; }
// A result that is no number ends the run rather than reach a file.
void refuse_non_finite_result();
template <class... Args>
std::string format_line(const char* format, Args... args) {
  auto finite = [](auto value) {
    if constexpr (std::is_floating_point_v<decltype(value)>) return std::isfinite(value);
    return true;
  };
  if (!(finite(args) && ...)) refuse_non_finite_result();
  return c_format(format, args...) + "\r\n";
}

// "$ <...>": the label of case k under embedment method 6 (free earth support) or
// any other (deflection curve).
std::string case_label(int embedment_method, int case_index);

// What one case hands on; every table as it stands when the block is written.
struct GairyokCase {
  int situation;
  int case_index;
  int embedment_method;     // 6 free earth support, anything else deflection curve
  int hydrodynamic_points;  // of the case's hydrodynamic profile
  const ExternalForces* forces;
  const LoadTables* loads;
  const ResultantTables* results;
  const VirtualSeabed* virtual_seabed;  // of the situation
};

// One GairyokCaseBlock.
std::string gairyok_case_block(const GairyokCase& c);

// The first line of GAIRYOK.DAT.
std::string gairyok_header();

// DOATSU.ECJ line 1: situation count (2 when 検討SW is 3, else 1), traction flag,
// superstructure top.
std::string doatsu_ecj_header(const Conditions& conditions);

// The two DOATSU.ECJ lines of case 0 or 1: the pressures at the design seabed row
// of the active load table, and the unit weight and the active coefficient at the
// bottom of the land layer that begins at the design seabed.
std::string doatsu_ecj_case_lines(const LoadTables& loads, double unit_weight, double active_coefficient);

}  // namespace kpz::ep
