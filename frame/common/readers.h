#pragma once
// Readers of the five files a proposed-model run starts from. Each takes the open
// file and fills the state or the record; the order of calls is the order of
// the lines (see read_proposed_model_inputs). DOATSU.ECJ, the blocks of NEIRE.ECJ
// and HIKAE.ECJ are read through the layouts their writers use (engines/kit/handover).

#include "frame/common/handover_file.h"
#include "frame/common/records.h"

namespace kpz::frame {

void read_cecjdata(HandoverFile& file, FrameBuildState& state);
void read_parical_dat(HandoverFile& file, FrameBuildState& state);
// The header and the two pairs (sub-case 0 and 1) of every situation, through
// the layout EPCALC writes it with.
void read_doatsu_ecj(HandoverFile& file, FrameBuildState& state);
void read_neire_ecj_header(HandoverFile& file, FrameBuildState& state);
void read_neire_ecj_reactions(HandoverFile& file, ReactionLoadTable& table);
void read_neire_ecj_other_forces(HandoverFile& file, OtherForceTable& table);
void read_neire_ecj_section(HandoverFile& file, WallSection& section);
void read_hikae_ecj_header(HandoverFile& file, FrameBuildState& state);
// The Chang block and its six moment curves (two groups of three).
void read_hikae_ecj_chang(HandoverFile& file, ChangAnchorData& data, MomentCurveData* const (&curves)[6]);
void read_hikae_ecj_phri(HandoverFile& file, KokenAnchorData& data);
int read_hikae_ecj_coupled_piles(HandoverFile& file, KumikuiData& data);
// The distance line and, for tie rods, the area line; other tie members take
// their area from CECJDATA. with_tensions also reads the tension line.
void read_hikae_ecj_tail(HandoverFile& file, FrameBuildState& state, bool with_tensions);

// Number of cases NEIRE.ECJ carries for a situation.
int case_count(const FrameBuildState& state, int situation);

// x minus datum_level: a height above the design seabed.
double level_relative_to_datum(const FrameBuildState& state, double x);

}  // namespace kpz::frame
