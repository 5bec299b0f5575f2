#pragma once
// CALDATA, the frame solver's input: one frame model of the front wall, the tie
// and the anchorage on soil springs for one design situation.

#include <string>

#include "frame/common/records.h"

namespace kpz::frame {

inline constexpr const char* kCaldataFileName = "CALDATA";

// The records write_caldata reads besides the state; only the anchor record that
// matches anchorage_type and anchor_method is read (the others may be null).
struct CaldataRecords {
  const ReactionLoadTable* reactions;
  const OtherForceTable* forces;
  const WallSection* section;
  const ChangAnchorData* chang;
  const KokenAnchorData* koken;
  const KumikuiData* kumikui;
};

// Model type m: 1 a single anchor pile with its own width, 2 a sheet-pile anchor
// computed per metre of wall (and the anchor slab), 3 coupled raked piles.
int frame_model_type(const FrameBuildState& state);

// The whole file as CP932 bytes with CR LF line ends. Sets state.datum_level.
// A zero spring coefficient, or a model the solver would misread, ends the run
// with its box.
std::string caldata_text(FrameBuildState& state, const std::string& title, const CaldataRecords& records);

// Writes CALDATA into the current folder whole or not at all.
void write_caldata(FrameBuildState& state, const std::string& title, const CaldataRecords& records);

}  // namespace kpz::frame
