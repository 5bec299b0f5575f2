#pragma once
// HIKAE.SIK files of an anchor pile by the PHRI method, written with the hand-over
// writers HIKAE uses: the header, the PHRI block and the block with protrusion,
// then the distance, tie and wale blocks of sik_fixture.h. The default pile is the
// catalogue sheet pile SP-Ⅲ (I 16800 cm4, Z 1340 cm3; 15120 and 1206 after 1.0 mm
// of corrosion) on C-type ground, two situations, no protrusion.

#include <string>

#include "engines/kit/handover/hikae_ecj.h"
#include "tests/reports/ancprint/chang_fixture.h"

namespace kpz::test::ancprint {

inline ho::hikae::SikHeader phri_header(int ground = 1) {
  ho::hikae::SikHeader h = chang_header();
  h.anchor_pile_method = ground;
  h.n_value = 4;
  return h;
}

inline ho::HikaePhriBlock phri_block() {
  ho::HikaePhriBlock b;
  const int codes[4] = {0, 2, 0, 0};
  std::copy(codes, codes + 4, b.codes);
  const double levels[5] = {3.0, 1.5, 0, 0, 0};
  std::copy(levels, levels + 5, b.levels);
  const double k[7] = {1322.7, 1.0, 1.1, 1.2, 1322.7, 1455.0, 1587.2};
  std::copy(k, k + 7, b.k);
  const double k_design[3] = {1322.7, 1455.0, 1587.2};
  std::copy(k_design, k_design + 3, b.k_design);
  const double corrosion[7] = {0.02, 50, 1.0, 1.6, 150.0, 200.0, 120.0};
  std::copy(corrosion, corrosion + 7, b.corrosion);
  b.name = to_cp932_lossy("SP-Ⅲ");
  const double sections[10] = {1340, 1340, 16800, 16800, 1206, 1206, 15120, 15120, 1205.6, 1205.6};
  std::copy(sections, sections + 10, b.sections);
  const double reduced[6] = {1340, 16800, 16800, 1206, 15120, 15120};
  std::copy(reduced, reduced + 6, b.reduced);
  // z ratio, then B·k per state before and after corrosion.
  const double ratios[7] = {0.9, 1322.7, 1322.7, 1455.0, 1455.0, 1587.2, 1587.2};
  std::copy(ratios, ratios + 7, b.ratios);
  const double per_case[6][3] = {{61.234, 88.765, 70.5}, {50.8, 73.6, 58.5}, {1.0, 1.0, 1.0},
                                 {1.0, 1.0, 1.0},        {295.0, 295.0, 295.0}, {295.0, 295.0, 295.0}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) b.per_case[r][c] = per_case[r][c];
  const double coefficients[6] = {1.0, 6.5, 5.2, 4.333, 3.714, 3.25};
  std::copy(coefficients, coefficients + 6, b.coefficients);
  const double ei[4] = {33600, 33600, 30240, 30240};
  std::copy(ei, ei + 4, b.ei);
  const double lm1[3] = {2.871, 3.012, 2.950};
  std::copy(lm1, lm1 + 3, b.lm1);
  const double embedment[3] = {4.307, 4.518, 4.425};
  std::copy(embedment, embedment + 3, b.embedment);
  const double lengths[4] = {4.307, 4.518, 4.425, 4.518};
  std::copy(lengths, lengths + 4, b.lengths);
  const double pile_lengths[4] = {1.5, 4.518, 6.018, 6.5};
  std::copy(pile_lengths, pile_lengths + 4, b.pile_lengths);
  const double ends[6] = {3.0, -3.5, 6.5, 1.234, 1.765, 1.5};
  std::copy(ends, ends + 6, b.ends);
  b.slopes[3] = 200.0;
  const double widths[8] = {1.0, 1.0, 1.0, 1.0, 0, 0, 0, 0};
  std::copy(widths, widths + 8, b.widths);
  return b;
}

// One group of the block with protrusion, for state s and calculation kind k:
// the two curve rows of every column differ by round numbers worked below, and
// the kind shows in the load column (1.3/1.2 against 1.4/1.2) and in column 2
// of the table (q2: 0.9876/0.8765 against 0.7777/0.5555).
inline ho::HikaePhriProtrusionGroup phri_group(int s, int k) {
  ho::HikaePhriProtrusionGroup g;
  const double t = 0.01 * s;
  const double log_ts[2] = {1.2345 + 0.1 * k + t, 1.1234 + t};
  std::copy(log_ts, log_ts + 2, g.log_ts);
  // Column q0 (the load) c0 r0, c0 r1, c1 r0, c1 r1; then column q1.
  const double c13[8] = {k == 0 ? 1.3 : 1.4, 1.2, 1.2, 1.1, 0.6543, 0.5432, 0.6000, 0.4000};
  std::copy(c13, c13 + 8, g.columns_1_3);
  const double c45[8] = {k == 0 ? 0.9876 : 0.7777, k == 0 ? 0.8765 : 0.5555, 0.9000, 0.8000,
                         0.3, 0.2, 0.3, 0.2};
  std::copy(c45, c45 + 8, g.columns_4_5);
  const double c72[8] = {0.11, 0.22, 0.33, 0.44, -0.2345, -0.3456, -0.1000, -0.3000};
  std::copy(c72, c72 + 8, g.columns_7_2);
  const double c6[4] = {0.1000, -0.0500, 0.2000, 0.0000};
  std::copy(c6, c6 + 4, g.column_6);
  // h0', log h0', EI' of the pair, log EI' of the pair.
  const double h0_ei[6] = {1.5, 0.17609, 3.360 + k, 3.024 + k, 0.52634 + k, 0.48058 + k};
  std::copy(h0_ei, h0_ei + 6, g.h0_ei);
  // kB' [2], log kB' [2], G of the pair, H of the pair.
  const double kb_g_h[8] = {1.3227, 1.3227, 0.12146, 0.12146, 0.5678 + k, 0.6789 + k, -0.1234, -0.1234};
  std::copy(kb_g_h, kb_g_h + 8, g.kb_g_h);
  // J, I, interpolated columns 3 and 4.
  const double j_i_3_4[8] = {0.25, 0.26, 0.35, 0.36, 0.4512, 0.4623, 0.8123 + k, 0.8234 + k};
  std::copy(j_i_3_4, j_i_3_4 + 8, g.j_i_3_4);
  const double c5726[8] = {0.21, 0.22, 0.31, 0.32, -0.3012, -0.2901, 0.0512, 0.0623};
  std::copy(c5726, c5726 + 8, g.columns_5_7_2_6);
  const double p3457[8] = {0.3278, 0.3389, 0.9884 + k, 0.9995 + k, 0.46, 0.48, 0.66, 0.67};
  std::copy(p3457, p3457 + 8, g.p_3_4_5_7);
  const double p2[2] = {-0.0512, -0.0401};
  std::copy(p2, p2 + 2, g.p2);
  const double m[8] = {2.127, 2.182, 9.737 + k, 9.988 + k, 1.0, 1.1, 0.001, 0.001};
  std::copy(m, m + 8, g.m_lm1_y5_slope);
  const double y2[2] = {88.872, 91.177};
  std::copy(y2, y2 + 2, g.y2);
  return g;
}

// Two groups (section kind, embedment kind) for each state of the header.
inline ho::HikaePhriProtrusionBlock phri_protrusion(const ho::hikae::SikHeader& h) {
  ho::HikaePhriProtrusionBlock b;
  const bool present[3] = {true, h.situations == 2, h.traction_flag == 1 && h.traction_anchorage_flag == 1};
  for (int s = 0; s < 3; ++s)
    if (present[s])
      for (int k = 0; k < 2; ++k) b.groups.push_back(phri_group(s, k));
  return b;
}

inline std::string phri_sik(const ho::hikae::SikHeader& h, const ho::HikaePhriBlock& b,
                            const ho::HikaePhriProtrusionBlock& p) {
  Shape shape;
  shape.states = h.situations;
  shape.traction = h.traction_flag;
  shape.traction_anchor = h.traction_anchorage_flag;
  return ho::hikae::write_sik_header(h) + ho::write_hikae_ecj_phri(b) + ho::write_hikae_sik_phri_protrusion(p) +
         distance_blocks(shape, {21.5, 24.25, 21.5}, 24.5) +
         crlf(tie_rod(shape) + wale(shape, {}, true) + wale(shape, {}, false));
}

inline std::string phri_sik(const ho::hikae::SikHeader& h, const ho::HikaePhriBlock& b) {
  return phri_sik(h, b, phri_protrusion(h));
}

}  // namespace kpz::test::ancprint
