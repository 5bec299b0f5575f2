#pragma once
// HIKAE.SIK and HIKAE.ECJ headers, the tie and wale blocks, and HIKAEBAN.DAT, as
// CP932 bytes with CR LF. The readers take them by position; titles are for people.

#include <string>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/members.h"

namespace kpz::hke {

struct RunValues {
  double burden_width = 0;
  int ground_below_tie = 0;
};

std::string write_sik_header(const HkeConditions& c, const RunValues& run);
std::string write_ecj_header(const HkeConditions& c, const RunValues& run);
std::string write_tie_rod_block(const TieRodRecord& r, const char* title);
std::string write_other_tie_block(const TieMemberRecord& r, const char* title);
std::string write_wale_block(const WaleRecord& r, const char* title);
// The two HIKAE.ECJ lines of an adopted tie rod: its area, T0 and T1.
std::string write_tie_rod_ecj_lines(const TieRodRecord& r);

// Section-calculation reactions R'0, R'1 per metre of wall.
std::string write_hikaeban(const HkeConditions& c, double burden_width, double r0, double r1);

}  // namespace kpz::hke
