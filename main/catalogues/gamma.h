#pragma once
// The partial-factor set of a design (GammaJk) and its file: a version tag, then
// the factors of nine records as comma-separated numbers. The set is kept beside
// the project as a companion file (".VKG"), not in the project file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz {

// Columns of a front-wall array: 0 persistent sandy, 1 persistent clayey,
// 2 variable (level-1 earthquake), 3 spare.
using FrontWallFactors = std::array<double, 4>;
// Columns of a tie-member array: 0 persistent sandy, 1 persistent clayey,
// 2 level-1 earthquake, 3 tractive force of a ship, 4 spare.
using TieFactors = std::array<double, 5>;
// Columns of a member array: 0 persistent, 1 level-1 earthquake, 2 tractive force, 3 spare.
using MemberFactors = std::array<double, 4>;

// Spare columns never reach a file; they only travel with whole-record copies.

// Front sheet pile, embedment length ("根入れ長用").
struct GammaSoilFactors {
  FrontWallFactors tan_phi{};                // γtanφ'
  FrontWallFactors cohesion{};               // γc'
  FrontWallFactors effective_unit_weight{};  // γw'
  FrontWallFactors wall_friction{};          // γδ
  FrontWallFactors surcharge{};              // γq
  FrontWallFactors residual_water{};         // γRWL
  FrontWallFactors other_forces{};
  double kh = 0;                             // γkh, variable state only
  FrontWallFactors structural_analysis{};    // γa

  bool operator==(const GammaSoilFactors&) const = default;
};

// Front sheet pile, stress calculation ("応力計算用").
struct GammaStressFactors {
  FrontWallFactors tan_phi{};
  FrontWallFactors cohesion{};
  FrontWallFactors effective_unit_weight{};
  FrontWallFactors wall_friction{};
  FrontWallFactors surcharge{};
  FrontWallFactors residual_water{};
  FrontWallFactors other_forces{};
  double kh = 0;
  FrontWallFactors yield_stress{};           // γσy
  FrontWallFactors structural_analysis{};

  bool operator==(const GammaStressFactors&) const = default;
};

// Front sheet pile under the tractive force of a ship (variable state).
struct GammaTractionFactors {
  double tan_phi = 0;
  double cohesion = 0;
  double effective_unit_weight = 0;
  double wall_friction = 0;
  double surcharge = 0;
  double residual_water = 0;
  double other_forces = 0;

  bool operator==(const GammaTractionFactors&) const = default;
};

// Tie members.
struct GammaMemberFactors5 {
  TieFactors yield_stress{};  // γσy or γTy (yield load)
  TieFactors structural_analysis{};

  bool operator==(const GammaMemberFactors5&) const = default;
};

// Wales.
struct GammaMemberFactors4 {
  MemberFactors yield_stress{};
  MemberFactors structural_analysis{};

  bool operator==(const GammaMemberFactors4&) const = default;
};

// Anchor sheet pile or vertical pile.
struct GammaAnchorPileFactors {
  MemberFactors lateral_resistance{};  // γks, γkc, γkch
  MemberFactors yield_stress{};
  MemberFactors structural_analysis{};

  bool operator==(const GammaAnchorPileFactors&) const = default;
};

struct GammaAnchorSlabFactors {
  MemberFactors active_pressure{};   // γEA
  MemberFactors passive_pressure{};  // γEP
  MemberFactors tie_reaction{};      // γAP
  MemberFactors structural_analysis{};

  bool operator==(const GammaAnchorSlabFactors&) const = default;
};

// Coupled raked piles, stress calculation.
struct GammaCoupledPileFactors {
  MemberFactors superstructure_weight{};   // γw
  MemberFactors soil_on_superstructure{};  // γws
  MemberFactors surcharge{};               // γq
  double kh = 0;                           // γkh
  MemberFactors lateral_subgrade{};        // γkch
  MemberFactors yield_stress{};
  MemberFactors structural_analysis{};

  bool operator==(const GammaCoupledPileFactors&) const = default;
};

// Coupled raked piles, bearing capacity and negative skin friction.
struct GammaBearingFactors {
  enum PileKind { kEndBearing = 0, kFriction = 1, kSparePileKind = 2 };
  MemberFactors cohesion{};             // γc'
  MemberFactors n_value{};              // γN
  MemberFactors pullout_resistance{};   // γR
  std::array<MemberFactors, 3> pushin_resistance{};  // γRt by PileKind
  MemberFactors structural_analysis{};
  double nsf_skin = 0;         // γnf
  double nsf_tip = 0;          // γRP
  double nsf_compression = 0;  // γσf

  bool operator==(const GammaBearingFactors&) const = default;
};

// The nine records, always in this order.
struct GammaJkRecord {
  GammaSoilFactors embedment;
  GammaStressFactors stress;
  GammaTractionFactors traction;
  GammaMemberFactors5 tie_member;
  GammaMemberFactors4 wale;
  GammaAnchorPileFactors anchor_pile;
  GammaAnchorSlabFactors anchor_slab;
  GammaCoupledPileFactors coupled_piles;
  GammaBearingFactors coupled_bearing;

  bool operator==(const GammaJkRecord&) const = default;
};

// The set of the design in memory; all zero until New reads the template.
inline GammaJkRecord GammaJk;

// The version this program writes ("<2.00>"); files of version 3 or later are refused.
inline constexpr const char* kGammaFileTag = "<2.00>";
// The installed template of a new project, in the program folder.
inline constexpr const char* kGammaTemplateName = "新規.vkg";

// Where an old file (no traction columns) takes its missing factors from, per
// frame of frmDefKenGanma: 0 the persistent, 1 the variable state.
struct TractionDefaultsChoice {
  int front_wall = 1;   // Option1, "前面矢板に関するもの"
  int tie_and_wale = 1; // Option2, "タイ材・腹起こし材に関するもの"
  int anchorage = 1;    // Option3, "控え工に関するもの"
};
using TractionDefaultsChooser = std::function<TractionDefaultsChoice()>;

// The three design-data switches that decide how an old file is completed
// (as SekkeiJk.ground_type, .deflection_factor_items, .embedment_method).
struct GammaCompletionKeys {
  std::int16_t ground_type = 0;              // 0 sandy, 1 clayey
  std::int16_t deflection_factor_items = 0;  // 0 embedment items, 1 stress items
  std::int16_t embedment_method = 0;         // 0 free earth support, 1 deflection curve, 2 Rowe
};

enum class GammaReadResult {
  kRead,        // a current file, read as it stands
  kCompleted,   // an old file, completed through frmDefKenGanma
  kMissing,     // no such file; the user chose to go on (set unchanged)
  kEndProgram,  // no such file; the user chose to end the program (set unchanged)
  kRefused,     // written by a newer version; refused with a box (set unchanged)
  kUnreadable,  // damaged or not a factor file; reported with a box (set unchanged)
};

// A factor file taken apart without asking anything: its version and, for a
// version this program reads (below 3), every number its layout needs, in file
// order (what follows them is ignored). nullopt when the file cannot be opened,
// has no version tag, or holds something else than a number where one belongs
// or ends before the last one.
struct GammaFileContent {
  double version = 0;
  std::vector<double> values;
  bool newer() const { return version >= 3; }
  bool old() const { return version < 2; }
};
std::optional<GammaFileContent> parse_gamma_file(const std::filesystem::path& path);

// Reads a factor file into set. Nothing of a file that is refused or cannot be
// read reaches set. A missing file is asked about; the box answers decide between
// kMissing and kEndProgram, and the caller ends the program on the latter. An old
// file asks choose (default: the dialog frmDefKenGanma) for the completion.
GammaReadResult read_gamma_file(const std::filesystem::path& path, GammaJkRecord& set,
                                const GammaCompletionKeys& keys, const TractionDefaultsChooser& choose = {});

// A current-version file read without any question or box (the installed
// template): nullopt when it is missing, old, newer or damaged. Spare columns
// come from base.
std::optional<GammaJkRecord> read_current_gamma_file(const std::filesystem::path& path,
                                                     const GammaJkRecord& base = {});

// Replaces the file with the set as version 2 (atomically: a failed write keeps the
// old file). Returns an error text, empty on success.
std::string write_gamma_file(const std::filesystem::path& path, const GammaJkRecord& set,
                             WriteKind kind = WriteKind::UserFile);

// The lines write_gamma_file writes (tag line first), UTF-8.
std::vector<std::string> gamma_file_lines(const GammaJkRecord& set);

// Fills the traction columns that an old file lacks, from the columns it has.
void complete_old_gamma_set(GammaJkRecord& set, const GammaCompletionKeys& keys, const TractionDefaultsChoice& choice);

// The refusal box for a file of a newer version; the program goes on.
void report_newer_gamma_file(const std::filesystem::path& path);
// The box for a file that cannot be read as a factor file.
void report_unreadable_gamma_file(const std::filesystem::path& path);

}  // namespace kpz
