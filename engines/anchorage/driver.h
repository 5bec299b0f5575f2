#pragma once
// The whole run of HIKAE: conditions and NEIRE's results in; tie members, wales
// and the anchorage out, in the order the later programs read them.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/members.h"
#include "engines/anchorage/neire_dat.h"
#include "engines/anchorage/slab.h"

namespace kpz::hke {

struct AnchorPileRun;
struct CoupledRun;

struct HikaeRun {
  HkeInput input;
  int phri_decimals = 3;
  int ground_below_tie = 0;
  double sheet_pile_width = 0;  // W of NEIRE.DAT (mm)
  double burden_width = 0;      // B (m)
  std::array<ReactionBlock, 3> reactions{};
  std::array<double, 3> plane_start_depth{};
  std::optional<TieRodRecord> tie_rod;
  std::optional<TieMemberRecord> tie_member;
  std::array<WaleRecord, 2> wales{};
  SlabState slab;              // the anchor slab (and short pile) only
  std::shared_ptr<AnchorPileRun> anchor_pile;  // anchor sheet piles and vertical piles only
  ByCase section_reaction{};  // R'_0, R'_1 of the section-calculation blocks
  std::shared_ptr<CoupledRun> coupled;  // coupled raked piles only
  // The output files as they grow; each is written whole when the run closes it.
  std::string ecj, sik, trl, kh_hfsdt, taihara, hikaeban;
};

// KOKENSW.DAT's switch: the leading integer of its first line that is not a "$"
// line (no digits give 0); nullopt when the file cannot be opened.
std::optional<int> read_phri_switch(const std::string& path);

// 0 when the ground surface is at or above the front wall's tie level; 1 for an
// anchor pile whose failure planes meet at the ground surface (its protrusion
// lengths are cleared); any other anchorage ends the run with its box.
int check_ground_below_tie(HkeConditions& c);

// Reads CAL_FILE.INF, KOKENSW.DAT, CAL_HKE.DAT and NEIRE.DAT from the current
// folder and writes HIKAE.ECJ, HIKAE.SIK, HIKAE.TRL, KH_HFSDT.DAT, TAIHARA.TRL and
// HIKAEBAN.DAT. Ends the program through kit::EngineStop.
void run_anchorage_calculation();
std::unique_ptr<HikaeRun> run_anchorage_calculation_kept();

// The anchorage branch of the type, and the distance between front wall and
// anchorage with the tie length: they add their lines to the run's files.
void run_anchorage_branch(HikaeRun& run, kit::LineReader& neire);
void run_anchor_distance(HikaeRun& run);

}  // namespace kpz::hke
