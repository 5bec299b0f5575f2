#pragma once
// Layout of NEIRE's hand-over files NEIRE.SIK (read by EMBPRINT) and NEIRE.DAT
// (read by HIKAE), and of the blocks NEIRE.ECJ shares with them (read by PMBUILD).
// Writer and readers take the line formats from here. Every file is a run of
// blocks: a title line "$ ..." that readers skip, then lines of numbers read by
// position; readers take the blocks front to back in the order given below and
// never look a block up by its title. "%f" prints six decimals; levels are
// printed as levels (m, positive upwards), everything else as held.

namespace kpz::kit::handover::neire {

inline constexpr const char* kSikFileName = "NEIRE.SIK";
inline constexpr const char* kDatFileName = "NEIRE.DAT";
inline constexpr const char* kEcjFileName = "NEIRE.ECJ";

// The situation label in the "[%s]" of the block titles of NEIRE.SIK and NEIRE.ECJ.
inline constexpr const char* kSituationLabel[2] = {"永続状態", "変動状態"};

// NEIRE.SIK header: 7 lines, no title, the values as read from CAL_NIR.DAT.
//  1 calculation mode, rounding switch, situations, method (1 free earth support,
//    2 deflection curve), safety-factor switch, free-earth-support safety factors
//    (persistent, variable), deflection-curve safety factors (same), virtual-seabed
//    switch, corrosion switch, virtual-seabed method
//  2 structural analysis factors: embedment (persistent, variable), stress check (same)
//  3 design seabed levels (persistent, variable), ground surface, tie attachment, L.W.L.
//  4 cathodic protection switch, rate, service life
//  5 Rowe switch, toe-given switch
//  6 number of moment positions
//  7 towing flag
inline constexpr const char* kSikHeaderLines[7] = {
    "%d %d %d %d %d %lf %lf %lf %lf %d %d %d", "%lf %lf %lf %lf", "%lf %lf %lf %lf %lf", "%d %lf %lf", "%d %d",
    "%d", "%d"};

// Before the blocks of each (situation, case) pair NEIRE.SIK has one line with the
// hydrodynamic-pressure flag of the case.
inline constexpr const char* kHydrodynamicFlagLine = "%d";

// ReactionBlock: a load table of n rows and its closing row n.
//   count line  row_count n, tie reaction, bottom reaction, top term
//   totals line totals[0..4] (triangle resultants, with other forces, span,
//               triangle moments, with other forces), closing-row flag (always 1)
//   per row r = 0 .. n: kind line (layer kind, point force, point moment), then an
//   end line for the row's upper end and, except for row n, one for its lower end
//   (level, intensity, triangle resultant, its depth, its moment about the tie).
namespace reaction_block {
inline constexpr const char* kCountLine = "%d %f %f %f";
inline constexpr const char* kTotalsLine = "%f %f %f %f %f %d";
inline constexpr const char* kKindLine = "%d %f %f";
inline constexpr const char* kEndLine = "%f %f %f %f %f";
inline constexpr int line_count(int rows) { return 3 * rows + 5; }  // title included
}  // namespace reaction_block

// OtherForceBlock: force count; per force a value line (level of action, lever
// arm, force as entered, design force, moment) and its name (up to 32 bytes);
// with forces, a closing line (total moment, total force).
namespace other_force_block {
inline constexpr const char* kCountLine = "%d";
inline constexpr const char* kForceLine = "%f %f %f %f %f";
inline constexpr const char* kTotalsLine = "%f %f";
inline constexpr int line_count(int forces) { return forces > 0 ? 2 * forces + 3 : 2; }
}  // namespace other_force_block

// MaxMomentBlock: row count, index of the maximum, second index (two blanks
// apart); then row_count + 2 points (level, shear, moment).
namespace moment_block {
inline constexpr const char* kCountLine = "%d  %d  %d";
inline constexpr const char* kPointLine = "%f %f %f";
}  // namespace moment_block

// EmbedmentBlock: 13 lines after the title.
//  1 γ, x (balance point below the chosen layer's top)
//  2 level of the layer top, γ·Ma and Mp there;  3 the same at its bottom
//  4 active top intensity and its half, passive top intensity and its half
//  5 z1 active, z1 passive;  6 the two terms of each side
//  7, 8 the five layer values of each side (p1, p2, t, k, half)
//  9 z1 of each side (moment arm);  10 the three vector values of each side
// 11 the four cubic coefficients of each side;  12 the difference cubic
// 13 design seabed level, level of the layer top, x, balance depth below the seabed
namespace embedment_block {
inline constexpr const char* kLines[13] = {
    "%f %f",          "%f %f %f",          "%f %f %f",          "%f %f %f %f",          "%f %f",
    "%f %f %f %f",    "%f %f %f %f %f",    "%f %f %f %f %f",    "%f %f",                "%f %f %f %f %f %f",
    "%f %f %f %f %f %f %f %f", "%f %f %f %f", "%f %f %f %f"};
}  // namespace embedment_block

// DeflectionEmbedmentBlock: point count n; n + 1 grid lines (level, rotation, tie
// reaction, bottom reaction; the last is the point of zero rotation); then seabed
// level, level of zero rotation, required embedment depth.
namespace deflection_block {
inline constexpr const char* kCountLine = "%d";
inline constexpr const char* kPointLine = "%f %f %f %f";
inline constexpr const char* kResultLine = "%f %f %f";
}  // namespace deflection_block

// VirtualSeabedBlock: kind and virtual-seabed level; layer top and bottom levels
// with the active and passive intensities at top and bottom.
namespace virtual_seabed_block {
inline constexpr const char* kKindLine = "%d %f";
inline constexpr const char* kLayerLine = "%f %f %f %f %f %f";
}  // namespace virtual_seabed_block

// ZeroShearBlock: row count and tie reaction; per row the level of its bottom,
// resultant, cumulative load, shear; the quadratic's terms (shear at top, intensity
// at top twice, gradient), (shear at top, -intensity, -gradient/2); the solution
// (x, level of zero shear, intensity there).
namespace zero_shear_block {
inline constexpr const char* kCountLine = "%d %f";
inline constexpr const char* kRowLine = "%f %f %f %f";
inline constexpr const char* kTermsLine = "%f %f %f %f";
inline constexpr const char* kHalfTermsLine = "%f %f %f";
inline constexpr const char* kSolutionLine = "%f %f %f";
}  // namespace zero_shear_block

// RoweBlock: 7 lines after the title ([0] persistent, [1] variable).
//  1 E, I before and after corrosion, subgrade modulus, H[0], H[1]
//  2 section switch, ρ[0..1], ω[0..1];  3 tie factors, moment factors
//  4 reduced moments, reduced tie reactions;  5 moments, tie reactions
//  6 free earth governs [0..1], ρ'[0..1], ω'[0..1]
//  7 Rowe depth ratios, depth ratios, governing situation, free-earth depths,
//    adopted depths, Rowe governing depths
namespace rowe_block {
inline constexpr const char* kLines[7] = {"%lf %lf %lf %lf %lf %lf",
                                          "%d %lf %lf %lf %lf",
                                          "%lf %lf %lf %lf",
                                          "%lf %lf %lf %lf",
                                          "%lf %lf %lf %lf",
                                          "%d %d %lf %lf %lf %lf",
                                          "%lf %lf %lf %lf %d %lf %lf %lf %lf %lf %lf"};
}  // namespace rowe_block

// SectionBlock: 16 lines after the title.
//  1 corrosion case code, pile kind code, added flag, governing depths [0..1],
//    required depth, governing seabed level
//  2 seabed level, balance level, balance depth of each situation (999.9 for an
//    uncomputed variable situation)
//  3 pile top, seabed level, balance depth, balance length, rounded length (governing)
//  4 pile top, rounded length, toe level, Mmax [0..1]
//  5 corrosion rates sea and land, service life, swapped [0..1], corrosion [0..3]
//  6 catalogue row number;  7 section name
//  8 the eight section values;  9 modulus ratios, design stresses, thickness ratios
// 10 input factors;  11 yield strengths;  12 design strengths
// 13 the five corrosion coefficients;  14 E, its mantissa and exponent
// 15, 16 moments about the tie at the toe (active, passive), toe level and safety
//    factor of each situation (free-earth-support method; zeros otherwise)
namespace section_block {
inline constexpr const char* kLines[16] = {"%d %d %d %f %f %f %f",
                                           "%f %f %f %f %f %f",
                                           "%f %f %f %f %f",
                                           "%f %f %f %f %f",
                                           "%f %f %f %d %d %f %f %f %f",
                                           "%d",
                                           "%s",
                                           "%f %f %f %f %f %f %f %f",
                                           "%f %f %f %f %f %f",
                                           "%f %f %f",
                                           "%f %f %f",
                                           "%f %f %f",
                                           "%f %f %f %f %f",
                                           "%f %f %f",
                                           "%f %f %f %f",
                                           "%f %f %f %f"};
}  // namespace section_block

// Block titles ("%s": the situation label), in the order NEIRE.SIK carries them.
// After the header, for every (situation, case) pair of the run: the flag line,
// then for case 0 the four embedment blocks; under the free-earth-support method
// for cases 1 to 3 the stress blocks (and for case 1 with moment positions the
// moments at the positions); under the deflection-curve method for every case the
// deflection blocks. Then the SectionBlock and the RoweBlocks.
namespace titles {
inline constexpr const char* kActiveEmbedmentLoads = "$ 主働側根入れ計算用荷重データ[%s]";
inline constexpr const char* kPassiveEmbedmentLoads = "$ 受働側根入れ計算用荷重データ[%s]";
inline constexpr const char* kEmbedment = "$ 根入れ長データ[%s]";
inline constexpr const char* kOtherForces = "$ その他外力データ[%s]";
inline constexpr const char* kActiveStressLoads = "$ 主働側応力計算用荷重データ[%s]";
inline constexpr const char* kPassiveStressLoads = "$ 受働側応力計算用荷重データ[%s]";
inline constexpr const char* kVirtualSeabed = "$ 仮想海底面データ[%s]";
inline constexpr const char* kReaction = "$ 矢板反力データ[%s]";
inline constexpr const char* kZeroShearLoads = "$ せん断力０点計算用荷重データ[%s]";
inline constexpr const char* kZeroShear = "$ せん断力０点用データ[%s]";
inline constexpr const char* kMaxMomentLoads = "$ 最大曲げモーメント用データ[%s]";
inline constexpr const char* kZeroShearOtherLoads = "$ せん断力０点に関するその他の荷重データ[%s]";
inline constexpr const char* kFreeEarthMoments = "$ フリーアースサポート法曲げモーメントデータ[%s]";
inline constexpr const char* kFreeEarthPositionMoments = "$ フリーアースサポート法任意曲げモーメントデータ[%s]";
inline constexpr const char* kDeflectionEmbedment = "$ たわみ曲線法根入れデータ[%s]";
inline constexpr const char* kMomentDiagramLoads = "$ モーメント図作図用荷重データ[%s]";
inline constexpr const char* kDeflectionMaxMoment = "$ たわみ曲線法最大曲げモーメントデータ[%s]";
inline constexpr const char* kDeflectionPositionMoments = "$ たわみ曲線法任意曲げモーメントデータ[%s]";
inline constexpr const char* kSection = "$ 矢板の断面性能データ";
inline constexpr const char* kRowe = "$ ロウの方法データ";
inline constexpr const char* kRoweSection = "$ ロウの方法データ(断面計算用)";
inline constexpr const char* kRoweTraction = "$ ロウの方法データ(船舶の牽引力計算用)";
}  // namespace titles

// NEIRE.DAT, in this order: "$ 決定矢板幅" and the adopted width ("%f"); then by method:
//  free earth support: reaction tables of case 1 ([常  時], [地震時] with two
//    situations, [けん引時] with the towing flag), the virtual seabeds of the same
//    pairs, the reaction tables of case 2 ([常  時], [地震時]);
//  deflection curve: the moment-diagram tables of case 0 ([常  時], [地震時]) and of
//    case 3 ([けん引時]), the maximum-moment curves of the same pairs, the
//    moment-diagram tables of case 2 ([常  時], [地震時]).
namespace dat {
inline constexpr const char* kWidthTitle = "$ 決定矢板幅";
inline constexpr const char* kWidthLine = "%f";
inline constexpr const char* kLabel[3] = {"[常  時]", "[地震時]", "[けん引時]"};
inline constexpr const char* kFreeEarthReaction = "$ フリーアースサポート法矢板反力データ";
inline constexpr const char* kVirtualSeabed = "$ 仮想海底面データ";
inline constexpr const char* kFreeEarthSectionReaction = "$ 断面計算用フリーアースサポート法矢板反力データ";
inline constexpr const char* kDeflectionReaction = "$ たわみ曲線法矢板反力データ";
inline constexpr const char* kDeflectionMaxMoment = "$ たわみ曲線法最大曲げモーメントデータ";
inline constexpr const char* kDeflectionSectionReaction = "$ 断面計算用たわみ曲線法矢板反力データ";
}  // namespace dat

}  // namespace kpz::kit::handover::neire
