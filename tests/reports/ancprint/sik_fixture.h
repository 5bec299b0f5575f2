#pragma once
// Hand-written HIKAE.SIK files for ANCPRINT's tests: the 20 header lines, the
// tie block and the two wale blocks, as HIKAE writes them after the header.
// The numbers are the sample quay wall's, worked by hand:
//   T = B·R / cos θs / cos θp: 1.6 × 155.184 = 248.294, 1.6 × 241.741 = 386.786 kN;
//   traction T = (1.6 × 100 + 150 / 4) = 197.500 kN;
//   d = 2√(γa·T·1000 / (π·fyd)) + 2: 51.31 and 52.30 mm (γa 2.50 and 1.67, fyd 325);
//   A = π/4 · (55 − 2)² = 2206.18 mm², σ = γa·T·1000 / A = 281.4 and 292.8 N/mm²;
//   wale M = T·l / 10 = 248.294 × 1.6 / 10 = 39.727 kN·m, σ = 1.67 × 39.727e6 / 153.7e3 / 2 = 215.8.

#include <array>
#include <string>

#include "engines/kit/handover/hikae_files.h"
#include "platform/textio.h"

namespace kpz::test::ancprint {

struct Shape {
  int states = 2, traction = 0, traction_anchor = 0, tie_kind = 1, calc_mode = 0;
  int grade = 3;
  int anchorage_type = 0;  // 1 anchor slab, 2 coupled piles
  double corrosion = 2.0;  // on the diameter
};

struct WaleShape {
  int present = 1, user = 0;
  double divisor = 10.0, stress0 = 215.8, corrosion = 2.0;
  std::string name = "2[200×80×7.5×11.0";  // UTF-8; written as CP932
};

inline std::string crlf(const std::string& utf8_lines) {
  std::string out;
  for (char c : to_cp932_lossy(utf8_lines)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline std::string fmt(const char* f, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, f, v);
  return buffer;
}

inline std::string header(const Shape& s) {
  return std::to_string(s.calc_mode) + " 0 " + std::to_string(s.states) + " " + std::to_string(s.traction) + " " +
         std::to_string(s.traction_anchor) + " 0 " + std::to_string(s.anchorage_type) + " 0 " + std::to_string(s.tie_kind) + " " + std::to_string(s.grade) +
         " 3 0\n"
         "1 2 1 0 0 0 1 1\n"
         "3 10.000000 3.000000\n"
         "1.000000 0.000000\n"
         "45.000000 45.000000 45.000000 45.000000\n"
         "1.200000 0.150000 0.000000 0.500000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
         "0 0.000000 0.000000 0.000000\n"
         "3.000000 0.500000 0 1.000000 0.000000\n"
         "10.000000 0.000000 0.000000\n"
         "0\n"
         "1 1 1 0\n"
         "2\n"
         "0\n"
         "150.000000 4\n"
         "1.000000 1.000000 1.000000\n"
         "0.500000 1.250000 1.500000 0.000000\n"
         "0\n"
         "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
         "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
         "0.000000 0.000000 0.000000\n";
}

inline std::string tie_rod(const Shape& s, double stress0 = 281.4) {
  return "$ タイロッド許容応力データ\n" + std::to_string(s.states) + " " + std::to_string(s.traction) +
         " 50.000000 0.020000 " + fmt("%f", s.corrosion) +
         "\n"
         "155.184000 241.741000 100.000000 1.600000\n"
         "0.000000 0.000000 150.000000 4\n"
         "248.294000 386.786000 197.500000\n"
         "2.500000 1.670000 1.670000\n"
         "1.000000 1.000000 1.000000\n"
         "325.000000 325.000000 325.000000\n"
         "325.000000 325.000000 325.000000\n"
         "51.310000 52.300000 42.000000 55.000000 2206.180000 " +
         fmt("%f", stress0) + " 292.800000 149.500000\n";
}

inline std::string tie_member(const Shape& s, const std::string& name = "TB-30", double factored0 = 620.735) {
  return "$ タイロッド以外許容応力データ\n" + std::to_string(s.states) + " " + std::to_string(s.traction) +
         " 155.184000 241.741000 100.000000 1.600000\n"
         "0.000000 0.000000 150.000000 4 248.294000 386.786000 197.500000\n"
         "0.000000  700.000000  700.000000  700.000000  " +
         name +
         "\n"
         "1050.500000 700.300000\n"
         "1.000000 1.000000 1.000000\n"
         "2.500000 1.670000 1.670000\n" +
         fmt("%f", factored0) + " 645.933000 329.825000\n";
}

inline std::string wale(const Shape& s, const WaleShape& w, bool front) {
  return std::string(front ? "$ 腹起こし許容応力データ[前面矢板側]\n" : "$ 腹起こし許容応力データ[控え矢板側]\n") +
         std::to_string(s.states) + " " + std::to_string(s.traction) + " 50.000000 1.600000 0.020000 " +
         fmt("%f", w.corrosion) +
         "\n"
         "150.000000 4 248.294000 386.786000 197.500000\n"
         "39.727000 61.886000 31.600000 61.886000\n"
         "235.000000 235.000000 235.000000 235.000000\n"
         "235.000000 235.000000 235.000000\n"
         "1.000000 1.000000 1.000000\n"
         "1.670000 1.120000 1.120000 1.120000\n"
         "200.000000 80.000000 7.500000 11.000000 195.000000 153.700000 " +
         fmt("%f", w.stress0) + " 225.500000 115.100000\n" + fmt("%f", w.divisor) + " " + std::to_string(w.present) +
         "\n" + std::to_string(w.user) + "\n" + w.name + "\n";
}

// `before_tie`: CP932 blocks placed between the header and the tie block, as HIKAE
// writes the distance blocks of an anchor slab or coupled piles there.
inline std::string sik_file(const Shape& s, const WaleShape& front = {}, const WaleShape& back = {},
                            const std::string& before_tie = {}) {
  return crlf(header(s)) + before_tie +
         crlf((s.tie_kind == 1 ? tie_rod(s) : tie_member(s)) + wale(s, front, true) + wale(s, back, false));
}

// The distance blocks HIKAE writes before the tie block, written with HIKAE's own
// layouts: per state the four soil tables (state 1 with its seismic tables after
// each pair), the failure planes with distance `distance[s]`, then the decided
// length. Each table's second index is 10·state + table, so a block read at the
// wrong place shows.
// The anchor slab's blocks, which come before its distance blocks: per state the
// two soil tables (second index 10·state + 4 and + 5) and the two force blocks
// (passive total 100 + state), then the seismic tables and the safety values.
inline std::string slab_blocks(const Shape& s) {
  namespace hk = kit::handover::hikae;
  const bool present[3] = {true, s.states == 2, s.traction == 1 && s.traction_anchor == 1};
  std::string out;
  for (int k = 0; k < 3; ++k) {
    if (!present[k]) continue;
    hk::LayerBlock soil;
    soil.layers.resize(1);
    soil.second_index = 10 * k + 4;
    out += hk::write_layer_block(soil, "$ 控え版計算用主働側土層データ");
    soil.second_index = 10 * k + 5;
    out += hk::write_layer_block(soil, "$ 控え版計算用受働側土層データ");
    hk::SlabForceBlock force;
    force.layers.resize(1);
    force.parts.resize(2);
    out += hk::write_slab_force_block(force, "$ 控え版計算用主働側水平力データ");
    force.total = 100 + k;
    out += hk::write_slab_force_block(force, "$ 控え版計算用受働側水平力データ");
  }
  hk::SeismicBlock seismic;
  out += hk::write_seismic_block(seismic, "$ 控え版計算用主働側震度データ");
  out += hk::write_seismic_block(seismic, "$ 控え版計算用受働側震度データ");
  hk::SlabSafetyBlock safety;
  safety.cases[0].resistance_ratio = 1.25;
  return out + hk::write_slab_safety_block(safety, "$ 控え版安全率データ");
}

// An anchor slab's own blocks come first (slab_blocks).
inline std::string distance_blocks(const Shape& s, const std::array<double, 3>& distance, double decided) {
  namespace hk = kit::handover::hikae;
  const bool present[3] = {true, s.states == 2, s.traction == 1 && s.traction_anchor == 1};
  static constexpr const char* kSoil[4] = {"$ タイ材長さ用主働側土層データ", "$ タイ材長さ用受働側土層データ",
                                           "$ タイ材長さ用主働側置換え土層データ",
                                           "$ タイ材長さ用受働側置換え土層データ"};
  std::string out = s.anchorage_type == 1 ? slab_blocks(s) : std::string();
  hk::DecidedTieLength length;
  for (int k = 0; k < 3; ++k) {
    if (!present[k]) continue;
    for (int pair = 0; pair < 2; ++pair) {
      for (int t = 2 * pair; t < 2 * pair + 2; ++t) {
        hk::LayerBlock soil;
        soil.second_index = 10 * k + t;
        soil.layers.resize(2);
        soil.layers[1].bottom_level = -12.5;
        out += hk::write_layer_block(soil, kSoil[t]);
      }
      if (k == 1)
        for (int t = 2 * pair; t < 2 * pair + 2; ++t) {
          hk::SeismicBlock seismic;
          seismic.layer_index = 100 + t;
          seismic.layers.resize(1);
          out += hk::write_seismic_block(seismic, "$ タイ材長さ用震度データ");
        }
    }
    hk::DistanceBlock planes;
    planes.distance = distance[static_cast<std::size_t>(k)];
    planes.segments.resize(2);
    planes.segments[0].angle = 30.0;
    out += hk::write_distance_block(planes);
    length.distance[static_cast<std::size_t>(k)] = distance[static_cast<std::size_t>(k)];
  }
  length.decided = decided;
  length.design = decided;
  return out + hk::write_decided_tie_length(length);
}

}  // namespace kpz::test::ancprint
