#pragma once
// The anchor-pile chapter of the port-research-institute (PHRI) method: the
// conditions page RPTQ3030 with the kc or ks chart, one page per design state
// (RPTQ3031 to RPTQ3033) by the closed formulas or, for a protruding pile, by the
// basic pile and the standard curves, and the pile-length page RPTQ3034.

#include <array>

#include "engines/kit/handover/hikae_ecj.h"
#include "reports/ancprint/anchor_pile.h"

namespace kpz::report::anchorage {

using ByKind = std::array<double, 2>;            // section calculation, embedment calculation
using ByCorrosionKind = std::array<ByKind, 2>;   // [corrosion][kind]

struct KokenAnchorData : AnchorPileData {
  double k_char = 0;  // characteristic kc or ks
  Three gamma_k{}, k_design{}, k_used{};
  std::array<Two, 3> bk{};  // B·k of the pile, [state][corrosion]
  ByCorrosionKind ei{};     // kN·m2
  Three first_zero{};       // depth of the moment's first zero point, m
  Two pile_width{};         // m
};

// The basic-pile values of one state: part A the basic pile's load and the two
// bracketing rows of the standard curve, part B the ratios, logarithms and the
// engine's quantities n = 0..19 (conversion factors, basic and prototype values).
struct KokenProtrusionPartA {
  ByCorrosionKind basic_load{};
  // curve[q][c][k][r]: column q = 0..6 (0 the load column), rows r = 0, 1.
  std::array<std::array<std::array<std::array<double, 2>, 2>, 2>, 7> curve{};
};
struct KokenProtrusionPartB {
  double head_value = 0, head_log = 0;
  ByCorrosionKind ei_ratio{}, ei_ratio_log{};
  Two ratio_2{}, ratio_2_log{};
  std::array<ByCorrosionKind, 20> quantity{};  // [n][c][k]
};
using PartsA = std::array<KokenProtrusionPartA, 3>;
using PartsB = std::array<KokenProtrusionPartB, 3>;

// The PHRI block of HIKAE.SIK by its fields' names.
KokenAnchorData koken_anchor_data(const kit::handover::HikaePhriBlock& block);
// The protrusion block's groups (two per existing state, section kind first) into
// the parts of their states; the parts of a missing state stay zero.
void koken_protrusion_data(const kit::handover::HikaePhriProtrusionBlock& block, const AnchorReportHeader& h,
                           PartsA& a, PartsB& b);

// Two calculation kinds: the reduction rates of I for the section and for the
// embedment differ by 0.0001 or more.
bool two_calculation_kinds(const AnchorReportHeader& h);

// Ground g: 1 C-type (kc), 2 S-type (ks).
void write_koken_conditions_page(const ReportContext& context, const KokenAnchorData& r, int g);
void write_koken_state_page(const ReportContext& context, const KokenAnchorData& r, const PartsA& a,
                            const PartsB& b, int g, int s);

void write_koken_pile_properties(ReportPage& page, const ReportContext& context, const KokenAnchorData& r, int g,
                                 int s);
void write_koken_moment_check(ReportPage& page, const KokenAnchorData& r, int g, int s);
void write_koken_first_zero_point(ReportPage& page, const KokenAnchorData& r, int g, int s);
void write_koken_head_displacement(ReportPage& page, const ReportContext& context, const KokenAnchorData& r, int g,
                                   int s);
void write_koken_moment_check_protruding(ReportPage& page, const KokenAnchorData& r, int s);
void write_koken_head_displacement_protruding(ReportPage& page, const ReportContext& context,
                                              const KokenAnchorData& r, int s);
void write_koken_embedment_section(ReportPage& page, const KokenAnchorData& r, int s);

// The four basic-pile sections of a protruding pile's state s.
void write_koken_basic_pile_sections(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                     const PartsA& a, const PartsB& b, int g, int s);
// One block per corrosion state c; kinds is 1 or 2, states (C) 1 or 2.
void write_koken_pile_comparison(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                 const KokenProtrusionPartB& b, int c, int g, int s, int kinds);
void write_koken_pile_ratio(ReportPage& page, const ReportContext& context, const KokenProtrusionPartB& b, int c,
                            int g, int kinds);
void write_koken_curve_interpolation(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                                     const KokenProtrusionPartA& a, const KokenProtrusionPartB& b, int c, int s,
                                     int kinds);
void write_koken_conversion(ReportPage& page, const ReportContext& context, const KokenAnchorData& r,
                            const KokenProtrusionPartB& b, int c, int states);

// The whole chapter; sets the protrusions of the state pages written.
void write_phri_chapter(const ReportContext& context, const kit::handover::HikaePhriBlock& block,
                        const kit::handover::HikaePhriProtrusionBlock& protrusion, Three& anchor_protrusion);

}  // namespace kpz::report::anchorage
