#pragma once
// HIKAE.SIK as ANCPRINT reads it: the header, then block by block in the order
// HIKAE writes them, through the same layouts HIKAE writes with. A file that
// ends early or gives a count beyond its record's room is refused with the
// box, never turned into pages built from repeated lines.

#include <array>
#include <string>

#include "engines/kit/handover/hikae_bearing.h"
#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/readers.h"
#include "reports/common/ep_report_data.h"

namespace kpz::report::anchorage {

namespace hikae = kit::handover::hikae;

using AnchorReportHeader = hikae::SikHeader;
using TieRodCheck = hikae::TieRodBlock;
using TieMemberCheck = hikae::OtherTieBlock;
using WaleCheck = hikae::WaleBlock;
using DecidedTieLength = hikae::DecidedTieLength;
using SoilTable = hikae::LayerBlock;
using SeismicCoefficientTable = hikae::SeismicBlock;
using TieLengthData = hikae::DistanceBlock;
using SlabForceStrips = hikae::SlabForceBlock;
using SlabSafetyData = hikae::SlabSafetyBlock;

// The distance part of one design state: the four soil tables (active, passive,
// replacement active, replacement passive), in state 1 their seismic tables in
// the same order, and the failure planes with the required distance.
struct DistanceState {
  bool present = false;
  std::array<SoilTable, 4> soil{};
  std::array<SeismicCoefficientTable, 4> seismic{};
  TieLengthData tie_length;
};
struct DistancePart {
  std::array<DistanceState, 3> states{};
  DecidedTieLength decided;
};

// The anchor slab's part (also the short piles): per state the soil tables and
// the horizontal forces of both sides, then the seismic tables and the safety values.
struct SlabState {
  bool present = false;
  hikae::LayerBlock active_soil, passive_soil;
  hikae::SlabForceBlock active_force, passive_force;
};
struct SlabPart {
  std::array<SlabState, 3> states{};
  hikae::SeismicBlock active_seismic, passive_seismic;
  hikae::SlabSafetyBlock safety;
};

inline constexpr const char* kDistanceActiveSoilTitle = "$ タイ材長さ用主働側土層データ";

// The header codes the tie member 1 to 4 and its grade 1 to 6.
enum class TieKind { Rod = 1, Bar = 2, Cable = 3, Rope = 4 };
enum class TieGrade { SS400 = 1, SS490 = 2, High490 = 3, High590 = 4, High690 = 5, High740 = 6 };
// The design data's anchorage type 3 (piles that are not long piles) arrives as 1
// with the short-pile flag; every type beyond 2 is taken as coupled raked piles.
enum class AnchorageKind { SheetPiles, Slab, ShortPiles, CoupledPiles };

AnchorageKind anchorage_kind(const AnchorReportHeader& h);
// "タイロッド", "タイブル", "タイケーブル", "タイロープ"; empty for another kind.
std::string member_word(int tie_kind);

// The design states of the tie and wale pages: 0 unless in trial mode, 1 with
// two situations, 2 when the record itself carries the tractive force.
struct StatePresence {
  std::array<bool, 3> present{};
  bool operator[](int s) const { return present[static_cast<std::size_t>(s)]; }
};
StatePresence member_states(bool trial_mode, int states_switch, int traction_flag);

// The earth-pressure header values the shared layer tables read, from HIKAE.SIK's
// header: seabed levels 0.0 and seismic clay method 2, so no band logic applies.
EarthPressureReportHeader earth_pressure_header(const AnchorReportHeader& h);
// A soil table of HIKAE.SIK as the shared layer tables take it: the same values
// in the same places (the start layer is the line's second value).
ho::EarthPressureSide earth_pressure_side(const SoilTable& t);

std::string sik_short_text();
std::string sik_over_room_text();
std::string sik_out_of_order_text();
std::string sik_moment_curve_text();

inline constexpr const char* kPhriTitle = "$ 控え工（港研方式）データ";

// The points of one moment list that the report's record holds.
inline constexpr int kMomentListRoom = 148;

// The states the anchorage and distance parts hold: state 1 with two situations,
// state 2 when the traction state is also designed for the anchorage.
StatePresence anchorage_states(const AnchorReportHeader& h);

// Coupled raked piles: the coupled-pile block and the bearing block of the cases.
struct CoupledPart {
  kit::handover::HikaeCoupledBlock piles;
  hikae::BearingBlock bearing;
};

// Reads HIKAE.SIK front to back; each call takes the next block.
class SikReader {
 public:
  explicit SikReader(kit::LineReader& file) : file_(file), io_(file) {}
  AnchorReportHeader header();
  TieRodCheck tie_rod();
  TieMemberCheck tie_member();
  WaleCheck wale();
  // The Chang block and its six moment lists.
  kit::handover::HikaeChangBlock chang_block();
  // The PHRI block and the block with protrusion (two groups per anchorage state).
  kit::handover::HikaePhriBlock phri_block();
  kit::handover::HikaePhriProtrusionBlock phri_protrusion(const AnchorReportHeader& h);
  // The distance blocks of every anchorage state and the decided tie length.
  DistancePart distance_part(const AnchorReportHeader& h);
  SlabPart slab_part(const AnchorReportHeader& h);
  CoupledPart coupled_part(const AnchorReportHeader& h);
  // True when the next line of the file is this title.
  bool next_title_is(const char* title) const;
  // Stops with the box unless the next line is the title of the header's tie block.
  void expect_tie_block(const AnchorReportHeader& h) const;

 private:
  void check() const;
  kit::LineReader& file_;
  kit::handover::LayoutReader io_;
};

// KOKENSW.DAT's first data line: 4 decimals when non-zero, 3 when zero; a file
// without a data line gives 3, as HIKAE reads it. Missing file: box, exit code 1.
int read_value_precision();

}  // namespace kpz::report::anchorage
