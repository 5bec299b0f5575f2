#pragma once
// The anchor-slab section design of one run: the tie forces that the anchorage
// engine left in HIKAEBAN.DAT, one section-check object per direction and
// design state filled from the design data, and one bar size per direction.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "main/anchorslab/CCalBanGanma.h"
#include "main/anchorslab/CCalBanSigma.h"
#include "main/model/design_data.h"

namespace kpz {

// The twelve items of HIKAEBAN.DAT, one a line.
struct HikaebanDat {
  int situations = 0;         // 1 persistent only, 2 with the L1 earthquake
  int traction_flag = 0;      // 1: the ship's tractive force is checked
  int anchorage_traction = 0; // 1: the anchorage is checked for it
  double tie_width = 0;       // m, wall length carried by one tie
  double tie_persistent = 0;  // kN per tie
  double tie_variable = 0;
  double tie_traction_base = 0;
  double traction_force = 0;  // kN on one bollard
  int traction_ties = 0;      // ties sharing it
  double reaction_persistent = 0;  // kN/m, report only
  double reaction_variable = 0;
  double reaction_again = 0;
};

// Reads HIKAEBAN.DAT; nullopt with the cause in error when it is short,
// unreadable or holds a value that is not a number of its kind.
std::optional<HikaebanDat> read_hikaeban_dat(const std::filesystem::path& file, std::string& error);

struct AnchorSlabDesign {
  bool limit_state = false;  // HikaebanJk.section_method non-zero
  HikaebanDat dat;
  double traction_share = 0;  // kN per tie, rounded to 3 decimals
  // [direction][state]; null where the state is not present.
  std::array<std::array<std::unique_ptr<CCalBanGanma>, 3>, 3> cg;
  std::array<std::array<std::unique_ptr<CCalBanSigma>, 3>, 3> cs;
  std::array<int, 2> bar{};  // bar index held by each direction
  int case_count = 0;        // CaseCount of the result dialog

  bool state_present(int state) const;
};

// Builds and computes every object. Returns nullopt when a class refused the
// concrete strength (it has shown its box); throws BanCheckError with the cause
// for data it cannot compute with.
std::optional<AnchorSlabDesign> design_anchor_slab(const HikaebanJkRecord& slab, const HikaebanDat& dat);

}  // namespace kpz
