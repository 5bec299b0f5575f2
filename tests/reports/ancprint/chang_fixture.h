#pragma once
// HIKAE.SIK files of an anchor pile by Chang's method, written with the hand-over
// writers HIKAE uses: the header, the Chang block with its six moment lists, then
// the distance blocks and the tie and wale blocks of sik_fixture.h. The default pile is the
// catalogue sheet pile SP-Ⅲ (row 2 of YAITA.FDM: Z 1340 cm3, I 16800 cm4) with
// 1.0 mm of corrosion, kh from the Yokoyama chart at N = 10, two situations.

#include <cmath>
#include <string>

#include "engines/kit/handover/hikae_ecj.h"
#include "engines/kit/handover/hikae_files.h"
#include "tests/reports/ancprint/sik_fixture.h"

namespace kpz::test::ancprint {

namespace ho = kit::handover;

inline ho::hikae::SikHeader chang_header() {
  ho::hikae::SikHeader h;
  h.situations = 2;
  h.tie_kind = 1;
  h.tie_material = 3;
  h.anchor_pile_method = 3;
  h.n_value = 10;
  h.embedment_factor = 1.0;
  h.tie_level = 1.5;
  h.displacement_switch = 1;
  h.allowable_displacement = {5.0, 7.5, 5.0};
  h.road_loading_width = 10.0;
  h.seismic_decimals = 2;
  h.joint_reduction = {1.0, 1.0, 1.0};
  h.corrosion_allowance = {1.0, 1.0, 1.0, 1.0};
  return h;
}

// n + 2 rows of depth, second value and moment; the maximum at row n.
inline ho::HikaeMomentCurve moment_curve(int n, double scale) {
  ho::HikaeMomentCurve c;
  c.count = n;
  c.second = n;
  for (int j = 0; j < n; ++j) {
    const double d = 0.5 * j;
    c.points.push_back({d, 0.0, scale * std::exp(-0.4 * d) * std::sin(0.4 * d)});
  }
  c.points.push_back({1.96, 0.0, scale * 0.3224});
  c.points.push_back({0.0, 0.0, 0.0});
  return c;
}

inline ho::HikaeMomentCurve depth_list(int n) {
  ho::HikaeMomentCurve c;
  c.count = n;
  c.second = n;
  for (int j = 0; j < n + 2; ++j) c.points.push_back({1.0 + j, 0.0, 50.0 - 10.0 * j});
  return c;
}

inline ho::HikaeChangBlock chang_block() {
  ho::HikaeChangBlock b;
  const int codes[4] = {0, 2, 0, 0};
  std::copy(codes, codes + 4, b.codes);
  const double levels[5] = {3.0, 1.5, 0, 0, 0};
  std::copy(levels, levels + 5, b.levels);
  for (int k = 0; k < 6; ++k) b.kh[k] = b.kh_factored[k] = b.kh_design[k] = 20000;
  for (double& g : b.kh_factor) g = 1.0;
  b.kh_switch = 2;
  const double inputs[5] = {10, 28000, 56000, 0.4, 0.398};
  std::copy(inputs, inputs + 5, b.kh_inputs);
  const double corrosion[7] = {0.02, 50, 1.0, 1.6, 150.0, 200.0, 120.0};
  std::copy(corrosion, corrosion + 7, b.corrosion);
  b.name = to_cp932_lossy("SP-Ⅲ");
  const double sections[10] = {1340, 1340, 16800, 16800, 1206, 1206, 15120, 15120, 1205.6, 1205.6};
  std::copy(sections, sections + 10, b.sections);
  const double reduced[6] = {1340, 16800, 16800, 1206, 15120, 15120};
  std::copy(reduced, reduced + 6, b.reduced);
  const double ratios[10] = {0.9, 0.409, 0.409, 0.409, 0.420, 0.420, 0.420, 115.143, 153.524, 92.114};
  std::copy(ratios, ratios + 10, b.ratios);
  const double per_case[5][3] = {{95.5, 127.3, 76.4}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0},
                                 {295.0, 295.0, 295.0}, {295.0, 295.0, 295.0}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) b.per_case[r][c] = per_case[r][c];
  b.one = 1.0;
  const double k[5] = {6.5, 5.2, 4.333, 3.714, 3.25};
  std::copy(k, k + 5, b.coefficients);
  const double embedment[3] = {7.681, 7.681, 7.681};
  std::copy(embedment, embedment + 3, b.embedment);
  const double lengths[4] = {7.681, 7.681, 7.681, 7.681};
  std::copy(lengths, lengths + 4, b.lengths);
  const double pile_lengths[4] = {1.5, 7.681, 9.181, 9.5};
  std::copy(pile_lengths, pile_lengths + 4, b.pile_lengths);
  const double ends[6] = {1.5, 9.181, -6.181, 1.234, 1.645, 0.987};
  std::copy(ends, ends + 6, b.ends);
  b.slopes[3] = 200.0;
  const double widths[8] = {1.0, 1.0, 1.0, 1.0, 0, 0, 0, 0};
  std::copy(widths, widths + 8, b.widths);
  // Diagram rows every 0.5 m down to 7.5 m, on the 7.681 m of pile below the tie.
  for (int s = 0; s < 3; ++s) {
    b.curves[static_cast<std::size_t>(s)] = moment_curve(16, 115.143 / 0.3224);
    b.curves[static_cast<std::size_t>(s + 3)] = depth_list(2);
  }
  return b;
}

inline std::string chang_sik(const ho::hikae::SikHeader& h, const ho::HikaeChangBlock& b) {
  Shape shape;
  shape.states = h.situations;
  shape.traction = h.traction_flag;
  shape.traction_anchor = h.traction_anchorage_flag;
  return ho::hikae::write_sik_header(h) + ho::write_hikae_ecj_chang(b) + distance_blocks(shape, {21.5, 24.25, 21.5}, 24.5) +
         crlf(tie_rod(shape) + wale(shape, {}, true) + wale(shape, {}, false));
}

}  // namespace kpz::test::ancprint
