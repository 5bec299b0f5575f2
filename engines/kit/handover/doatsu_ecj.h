#pragma once
// DOATSU.ECJ: what EPCALC hands to the proposed model (PMTRIAL, PMBUILD).
//
// A header line, then two lines for each computed case 0 and 1, in run order.
// EPCALC fills a DoatsuEcjFile and calls write_doatsu_ecj; a reader takes it back with
//   auto lines = kit::LineReader::open("DOATSU.ECJ");
//   DoatsuEcjFile file = read_doatsu_ecj(*lines);

#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover {

inline constexpr const char* kDoatsuEcjFileName = "DOATSU.ECJ";

struct DoatsuEcjHeader {
  int situations = 1;  // 2 when both situations were computed
  int traction_flag = 0;
  double superstructure_top = 0.0;
};

// One case: the pressures at the design-seabed row of the active load table, and
// the soil just below the design seabed.
struct DoatsuEcjCase {
  double pressure_above = 0.0;  // earth pressure and residual water at the bottom of the row above
  double pressure_below = 0.0;  // the same at the top of the row at the design seabed
  double residual_water = 0.0;  // residual water pressure at the bottom of the row above
  double unit_weight = 0.0;
  double active_coefficient = 0.0;
};

struct DoatsuEcjFile {
  DoatsuEcjHeader header;
  std::vector<DoatsuEcjCase> cases;
};

std::string write_doatsu_ecj_header(const DoatsuEcjHeader& header);
std::string write_doatsu_ecj_case(const DoatsuEcjCase& c);
std::string write_doatsu_ecj(const DoatsuEcjFile& file);

// The header and every case up to the end of the file (a case cut short by the
// end of the file is not taken).
DoatsuEcjFile read_doatsu_ecj(LineReader& file);

}  // namespace kpz::kit::handover
