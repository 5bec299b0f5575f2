#pragma once
// The result set of the calculation summary: what NEIRE.TRL, HIKAE.TRL and
// TAIHARA.TRL say about the run just finished. No Qt here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

struct WallTrial {
  std::int16_t kind = 0;  // kinds 2 and 4 are checked by bending moment
  double number = 0;
  std::string name;
  double values[3][2] = {};  // [value 1..3][state 0..1]
};

struct AnchorTrial {
  std::int16_t kind = 0;
  double number = 0;
  std::string name;
  double values[5][3] = {};  // [value 1..5][state 0..2]
};

struct TieTrial {
  double diameter = 0;
  double area = 0;
  std::string element_name;
  double values[5][3] = {};
};

struct WaleTrial {
  double number = 0;
  std::string name;
  double values[3][3] = {};
};

struct WaleSide {
  std::int16_t present = 0;
  int trial_count = 0;
  std::vector<WaleTrial> trials;
};

// Lists keep every record the engines wrote (no fixed capacity); a list's
// count is the number of completed records, its shown record count - 1.
struct KekkaResults {
  std::int16_t state_count = 0;
  int wall_trial_count = 0;
  std::vector<WallTrial> wall_trials;
  double wall_depth[3] = {};

  std::int16_t anchor_type = 0;
  std::int16_t anchor_traction_check = 0;
  double tie_length[4] = {};
  int anchor_trial_count = 0;
  std::vector<AnchorTrial> anchor_trials;
  double anchor_depth[4] = {};
  std::int16_t displacement_check = 0;
  double slab_check[3][2] = {};
  std::int16_t pile_check[2] = {};
  std::int16_t nsf_check = 0;
  double bearing[3][4] = {};
  double nsf[4] = {};

  std::int16_t tie_kind = 0;
  std::int16_t tie_grade = 0;
  std::int16_t traction = 0;
  std::string tie_material;
  int tie_trial_count = 0;
  std::vector<TieTrial> tie_trials;
  WaleSide wales[3];
};

// The three readers apply one file's key lines (CP932 bytes, CR LF or LF) to
// the set. Unknown keys and lines without a comma are skipped; a line that
// names a record no earlier line opened changes nothing.
void apply_neire_trl(std::string_view bytes, KekkaResults& results);
void apply_hikae_trl(std::string_view bytes, KekkaResults& results);
void apply_taihara_trl(std::string_view bytes, KekkaResults& results);

// Reads NEIRE.TRL, HIKAE.TRL and TAIHARA.TRL of a folder in this order into a
// new set; a missing or unreadable file contributes nothing.
KekkaResults read_kekka_results(const std::filesystem::path& folder);

}  // namespace kpz
