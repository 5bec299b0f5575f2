#pragma once
// Bringing old projects up to date after they are read: settings the current
// design method no longer offers, and gravitational units (kgf, tf) to SI.

#include "main/model/projectfile.h"

namespace kpz {

// For version states 9 and below: replaces retired settings and clears the
// allowable stresses those versions kept where yield stresses now stand; up to
// five "確認" notices. Nothing happens from state 10 on.
void upgrade_old_jk(ProjectFileRefs refs);

// True for the states stored in gravitational units (untagged, "<1.01>", "<1.02>").
bool needs_si_conversion(std::int16_t file_version);

// Converts a project read from a gravitational-unit file to SI units and selects
// every tie member and wale. Rounds with marume, that is by AppState.rounding_switch.
void conv_si_jk(ProjectFileRefs refs);

}  // namespace kpz
