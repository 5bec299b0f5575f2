// Section tables, corroded sections, the section check and Rowe's reduction.
// Expected values come from closed forms worked independently (noted per case).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "embedment_harness.h"
#include "engines/embedment/corrosion.h"
#include "engines/embedment/rowe.h"
#include "engines/embedment/section_check.h"
#include "engines/embedment/section_table.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

constexpr double kPi = std::numbers::pi;

// Writes each entry as one CP932 line ended by CR LF, the last one too, so the loaders read
// Windows-style bytes whatever encoding this source has. An existing file of that name is
// replaced, which lets a test overwrite one of the placeholders from put_steel_files.
void write_lines(const ScratchFolder& work, const char* name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += to_cp932_lossy(l) + "\r\n";
  write_file_bytes_atomic(work / name, bytes);
}

// A steel catalogue line: number, name, Z, the five coefficients, h, I, zmin, t1max, width, area.
std::string steel_line(int number, const char* name, double z) {
  // Fourteen items, the count the loader demands of an installed row. std::to_string gives Z six
  // decimals, so 900 goes out as 900.000000. The name is put between the quotes unescaped, so it
  // must hold no quote itself.
  return std::to_string(number) + ",\"" + name + "\"," + std::to_string(z) + ",100,120,140,160,180,200,20000,400,9.0,400,150.0";
}

// Every steel catalogue present (empty but for a comment) so lookups run through all five.
void put_steel_files(const ScratchFolder& work) {
  // Call this before a test writes its own catalogues, because it would overwrite them. A
  // comment-only file opens without a refusal and adds no rows to a choice by number.
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05"})
    write_lines(work, name, {"# none"});
}

// Row names are held as CP932 bytes, so they are converted before being compared with literals.
// The order of the table is kept, which lets a test check sorting through the names alone.
std::vector<std::string> names_of(const std::vector<SectionTableRow>& table) {
  std::vector<std::string> out;
  for (const auto& r : table) out.push_back(from_cp932_lossy(r.name));
  return out;
}

}  // namespace

// --- Corroded sections -------------------------------------------------------

TEST(CorrodedPipe, NominalAndUniformCorrosionFollowTheAnnulus) {
  // D 600 mm, t 12 mm: I = pi (60^4 - 57.6^4) / 64 = 95841.6 cm4, Z = 2 I / D.
  double z = 0, i = 0, ei = 0, pitch = 0, ratio = 0, a = 0;
  // With the third argument 0 the values are for one pile; with 1, as in the next call, they are
  // per metre of wall. z and i enter as 0 and are worked out from the diameter and thickness. Z
  // comes from the rounded I: 2 x 95842 / 60 = 3194.7, rounded to 3195.
  EXPECT_EQ(calc_corroded_pipe_section(0, 200.0, 0, 600.0, 12.0, 0, 0, 9.0, z, i, ei, pitch, ratio, a), 0);
  EXPECT_DOUBLE_EQ(i, 95842.0);
  EXPECT_DOUBLE_EQ(z, 3195.0);
  // The tolerance of 0.05 allows for an area rounded to one decimal.
  EXPECT_NEAR(a, kPi * (60.0 * 60.0 - 57.6 * 57.6) / 4.0, 0.05);
  // Both faces 1 mm: the annulus 59.8 / 57.6, per metre at a pitch of 60 cm.
  z = i = 0;
  // z and i are passed by reference, so the values of the first call are cleared before they go in
  // again.
  calc_corroded_pipe_section(0, 200.0, 1, 600.0, 12.0, 1.0, 1.0, 9.0, z, i, ei, pitch, ratio, a);
  // Both losses come off the outside: the diameter shrinks from 60 to 59.8 cm while the bore stays
  // at 57.6 cm. One pile gives 87401.6 cm4, and 100 / 60 piles per metre give 145669 cm4.
  const double expected_i = 100.0 / 60.0 * kPi * (std::pow(59.8, 4) - std::pow(57.6, 4)) / 64.0;
  EXPECT_DOUBLE_EQ(pitch, 60.0);
  EXPECT_DOUBLE_EQ(i, std::round(expected_i));
  EXPECT_DOUBLE_EQ(z, std::round(std::round(expected_i) / 29.9));
  EXPECT_DOUBLE_EQ(ratio, 1.0);
  EXPECT_DOUBLE_EQ(ei, 200.0 * 1e6 * i * 1e-8);
}

TEST(CorrodedPipe, UnequalFacesUseTheHalfDiscComposite) {
  // t1 = 2, t2 = 1 mm on D 600 x 12: the section integrated in strips (outer half
  // discs of radius 29.8 and 29.9 cm less the bore of 28.8): per pile I 83059.6 cm4
  // about its centroid 0.921 cm below the centre, A 193.48 cm2; per metre x 100/60.
  double z = 0, i = 0, ei = 0, pitch = 0, ratio = 0, a = 0;
  EXPECT_EQ(calc_corroded_pipe_section(0, 200.0, 1, 600.0, 12.0, 2.0, 1.0, 9.0, z, i, ei, pitch, ratio, a), 0);
  EXPECT_NEAR(i, 138432.65, 1.0);
  // Z goes by the fibre farthest from the shifted centroid, which lies on the more corroded side:
  // 29.8 + 0.921 = 30.721 cm, and 138432.65 / 30.721 = 4506.1. Using the radius alone would
  // overstate Z.
  EXPECT_NEAR(z, 4506.1, 1.0);
  EXPECT_NEAR(a, 322.46, 0.05);
  EXPECT_DOUBLE_EQ(ratio, 0.5);
  // t2 above t1 is refused.
  ScratchFolder work;
  // A refusal shows a box and ends the run instead of returning a code, so the call goes through
  // the harness, which hands back the exit code and the boxes. The empty string means no answers
  // are scripted.
  auto outcome = test::run_in_folder(work, "", [&] {
    calc_corroded_pipe_section(0, 200.0, 1, 600.0, 12.0, 1.0, 2.0, 9.0, z, i, ei, pitch, ratio, a);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  // ASSERT rather than EXPECT, because boxes[0] on the next line must not be read when no box came
  // up.
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-t2/t1が 1.0 よりも大きくなりました."));
}

TEST(CorrodedPipe, JointSpacingAndTheDiameterItNeeds) {
  // Code 2 and 3 are fixed spacings; code 1 at D 1000: sqrt(2500 - 64) + 50 + 7.6 - 100 cm.
  double z = 1, i = 1, ei = 0, pitch = 0, ratio = 0, a = 0;
  // Only the pitch is examined here. Code 2 adds 18 cm to the diameter of 100 cm and code 3 adds
  // 24.78 cm; in millimetres these are the 180 and 247.8 that joint_label also recognises.
  calc_corroded_pipe_section(0, 200.0, 1, 1000.0, 12.0, 0, 0, 2.0, z, i, ei, pitch, ratio, a);
  EXPECT_DOUBLE_EQ(pitch, 118.0);
  calc_corroded_pipe_section(0, 200.0, 1, 1000.0, 12.0, 0, 0, 3.0, z, i, ei, pitch, ratio, a);
  EXPECT_DOUBLE_EQ(pitch, 124.78);
  calc_corroded_pipe_section(0, 200.0, 1, 1000.0, 12.0, 0, 0, 1.0, z, i, ei, pitch, ratio, a);
  // The root is 49.356, so the pitch is 106.956 cm; the tolerance of 0.0005 allows for rounding to
  // three decimals. The 64 under the root is 8 squared, so a radius below 8 cm would leave no real
  // root. That is the limit joint_fits_pipe checks below.
  EXPECT_NEAR(pitch, 100.0 + std::sqrt(2500.0 - 64.0) + 50.0 + 7.6 - 100.0, 0.0005);
  // Codes 1, 4 and 5 need D/2 of at least 8 and 9 cm.
  EXPECT_TRUE(joint_fits_pipe(160.0, 1.0));
  EXPECT_FALSE(joint_fits_pipe(159.9, 1.0));
  EXPECT_TRUE(joint_fits_pipe(180.0, 4.0));
  EXPECT_FALSE(joint_fits_pipe(179.9, 5.0));
  EXPECT_TRUE(joint_fits_pipe(100.0, 2.0));
}

TEST(CorrodedHSection, FollowsTheFlangesAndWeb) {
  // H 300 x 300 x 10 x 15 losing 1 mm on every face: 29.8 x 29.8 x 0.8 x 1.3 cm;
  // I = (B H^3 - (B - tw)(H - 2 tf)^3) / 12 = 17085.8 cm4, A = B H - (B - tw)(H - 2 tf).
  double z = 0, i = 0, ei = 0, ratio = 0, a = 0;
  // Losing 1 mm on every face takes 2 mm off each dimension, so the web goes from 10 to 8 mm and
  // the flange from 15 to 13 mm. The area is 29.8 x 29.8 - 29.0 x 27.2 = 99.24, rounded to 99.2.
  EXPECT_EQ(calc_corroded_h_section(200.0, 300.0, 300.0, 10.0, 15.0, 1.0, z, i, ei, ratio, a), 0);
  EXPECT_DOUBLE_EQ(i, 17086.0);
  EXPECT_DOUBLE_EQ(z, std::round(17086.0 / 14.9));
  EXPECT_DOUBLE_EQ(a, 99.2);
  EXPECT_DOUBLE_EQ(ratio, 1.0);
  // No corrosion keeps given values and completes missing ones.
  z = 1000.0, i = 0.0, a = 120.0;
  calc_corroded_h_section(200.0, 300.0, 300.0, 10.0, 15.0, 0.0, z, i, ei, ratio, a);
  EXPECT_DOUBLE_EQ(z, 1000.0);
  // (810000 - 570807) / 12 = 19932.75, rounded to 19933. The given Z is not brought into line with
  // this I.
  EXPECT_DOUBLE_EQ(i, std::round((30.0 * 27000.0 - 29.0 * std::pow(27.0, 3)) / 12.0));
  EXPECT_DOUBLE_EQ(a, 120.0);
  // Without corrosion there is no t2/t1 to form, and the ratio is reported as 0. Equal corrosion
  // on both faces reports 1.0, as above.
  EXPECT_DOUBLE_EQ(ratio, 0.0);
}

TEST(CorrodedSheetPile, CoefficientsInterpolatedAndDigitsCut) {
  // The five coefficients belong to t2/t1 of 0, 0.25, 0.5, 0.75 and 1.0 in that order. The loss of
  // Z is the interpolated coefficient times t1, here 124 x 5 = 620.
  const double k[5] = {100.0, 120.0, 140.0, 160.0, 180.0};
  // The area goes in uncorroded and comes back corroded, so it has to be set again before a call
  // whose area is checked.
  double area = 200.0;
  SheetPileCorrosion out{};
  // t1 5, t2 1.5: t2/t1 = 0.3 lies between 0.25 and 0.5: k = 120 + 20 x 0.05 / 0.25 = 124;
  // Z = 3000 - 620 = 2380; I = (200 - 3.25) x 2380 / 10 = 46826.5, cut to 3 digits 46800.
  EXPECT_EQ(calc_corroded_sheet_pile_section(200.0, 0, 3000.0, 60000.0, 5.0, 1.5, k, 200.0, 0.0, 0, 3, out, area), 0);
  EXPECT_DOUBLE_EQ(out.raw_modulus, 2380.0);
  EXPECT_DOUBLE_EQ(out.modulus, 2380.0);
  EXPECT_DOUBLE_EQ(out.inertia, 46800.0);
  EXPECT_DOUBLE_EQ(out.ratio, 0.3);
  // With the switch off the ratio stays 1.0 although Z has fallen from 3000 to 2380. The area
  // below is scaled by the Z ratio all the same.
  EXPECT_DOUBLE_EQ(out.modulus_ratio, 1.0);
  EXPECT_DOUBLE_EQ(area, std::round(200.0 * 0.79 * 10) / 10);  // Z ratio round2(2380/3000) = 0.79
  // The corrosion switch scales I by the Z ratio instead.
  area = 200.0;
  calc_corroded_sheet_pile_section(200.0, 0, 3000.0, 60000.0, 5.0, 1.5, k, 200.0, 0.0, 1, 3, out, area);
  // 2380 / 3000 = 0.7933 is rounded to 0.79 first and then applied to Z and I, so Z becomes 2370
  // instead of 2380. Cutting to three digits changes neither 2370 nor 47400.
  EXPECT_DOUBLE_EQ(out.modulus, 2370.0);  // 3000 x 0.79
  EXPECT_DOUBLE_EQ(out.inertia, 47400.0);
  EXPECT_DOUBLE_EQ(out.modulus_ratio, 0.79);
  // Ratio ends: 0 takes k0, 1.0 takes k4.
  calc_corroded_sheet_pile_section(200.0, 0, 3000.0, 60000.0, 5.0, 0.0, k, 200.0, 0.0, 0, 0, out, area);
  EXPECT_DOUBLE_EQ(out.raw_modulus, 2500.0);
  calc_corroded_sheet_pile_section(200.0, 0, 3000.0, 60000.0, 5.0, 5.0, k, 200.0, 0.0, 0, 0, out, area);
  EXPECT_DOUBLE_EQ(out.raw_modulus, 2100.0);
  // Corroded away: not usable.
  EXPECT_EQ(calc_corroded_sheet_pile_section(200.0, 0, 300.0, 6000.0, 5.0, 5.0, k, 200.0, 0.0, 0, 0, out, area), 1);
  // An added section by its reduction rate: 80 % of Z, I and area.
  area = 100.0;
  // The second argument marks an added section. The depths and coefficients passed along are not
  // applied: Z is 1234 x 0.8 = 987.2, rounded to 987.
  calc_corroded_sheet_pile_section(200.0, 1, 1234.0, 20000.0, 5.0, 1.0, k, 200.0, 80.0, 0, 0, out, area);
  EXPECT_DOUBLE_EQ(out.modulus, std::round(1234.0 * 0.8));
  EXPECT_DOUBLE_EQ(out.inertia, 16000.0);
  EXPECT_DOUBLE_EQ(out.modulus_ratio, 0.8);
  EXPECT_DOUBLE_EQ(area, 80.0);
}

TEST(CorrodedSheetPile, SignificantDigits) {
  // Digits are cut, not rounded, so the result does not exceed the input: 98765 to two digits is
  // 98000, not 99000, and 999.9 to three stays at 999. A count of 0 returns the value untouched.
  EXPECT_DOUBLE_EQ(cut_to_digits(1234.56, 3), 1230.0);
  EXPECT_DOUBLE_EQ(cut_to_digits(1234.56, 0), 1234.56);
  EXPECT_DOUBLE_EQ(cut_to_digits(98765.0, 2), 98000.0);
  EXPECT_DOUBLE_EQ(cut_to_digits(999.9, 3), 999.0);
}

TEST(CorrodedSheetPile, HalvedHeightForTheZAndHatNumbers) {
  // Height 300 mm, t1 = t2 = 2: I = (h - 2) x Z / 10; numbers 11-14 and 18-21 take h / 2.
  struct Case {
    int number;
    // The numbers sit on both sides of each range end, so a range shifted by one shows up. With Z
    // = 2000 - 100 x 2 = 1800, the full height gives I = 298 x 180 = 53640 and the half height 148
    // x 180 = 26640.
    double h_used;
  } cases[] = {{10, 300.0}, {11, 150.0}, {12, 150.0}, {14, 150.0}, {15, 300.0}, {18, 150.0}, {21, 150.0}, {22, 300.0}};
  for (const auto& c : cases) {
    SectionTableRow row;
    row.number = c.number;
    row.section_modulus[0] = 2000.0;
    row.inertia[0] = 40000.0;
    row.area[0] = 200.0;
    row.height = 300.0;
    for (int k = 0; k < 5; ++k) row.corrosion_coefficients[k] = 100.0;
    CorrosionMaterial m;
    // The kind is the same for all the cases, so the row number alone decides whether the height
    // is halved.
    m.kind = kKindUCatalogue;
    m.young = 200.0;
    // Two pairs of depths go in, one per zone. In the row, index 0 holds the values before
    // corrosion and indices 1 and 2 the corroded ones. The pairs are equal here, so looking at
    // index 2 is enough.
    const double t1[2] = {2.0, 2.0}, t2[2] = {2.0, 2.0};
    double ratio[2];
    ASSERT_EQ(calc_corroded_section(row, m, t1, t2, ratio), 0);
    EXPECT_DOUBLE_EQ(row.section_modulus[2], 1800.0) << c.number;
    EXPECT_DOUBLE_EQ(row.inertia[2], std::round((c.h_used - 2.0) * 1800.0 / 10.0)) << c.number;
  }
}

TEST(CorrodedSection, NonSteelKeepsItsValues) {
  SectionTableRow row;
  row.section_modulus[0] = 2400.0;
  row.inertia[0] = 14400.0;
  row.rigidity[0] = 5.0;
  row.area[0] = 1200.0;
  CorrosionMaterial m;
  m.kind = kKindPc1;
  m.not_corroded = 1;
  // The depths are above 0, yet with not_corroded set the original values are carried over to
  // indices 1 and 2 instead of being reduced.
  const double t[2] = {3.0, 3.0};
  double ratio[2] = {};
  EXPECT_EQ(calc_corroded_section(row, m, t, t, ratio), 0);
  EXPECT_DOUBLE_EQ(row.section_modulus[2], 2400.0);
  EXPECT_DOUBLE_EQ(row.inertia[1], 14400.0);
  EXPECT_DOUBLE_EQ(row.area[2], 1200.0);
  EXPECT_DOUBLE_EQ(ratio[1], 1.0);
}

// A row whose corroded Z, I, E I or area comes out 0 or below (while it was above 0
// before corrosion) cannot be used. SP-IVA of YAITA.D02 (Z0 2250, I0 41600, h 185,
// k 139.75 / 174.69 at t2/t1 0 / 0.25) with t1 15, t2 1 mm: t2/t1 = 0.07, k = 139.75
// + 34.94 x 0.28 = 149.533, Z = 2250 - 2242.998 = 7; its ratio 7/2250 rounds to 0.00.
TEST(CorrodedSection, ARowThatCorrosionLeavesWithNothingCannotBeUsed) {
  struct Case {
    const char* what;
    int corrosion_switch;
    double z0, i0, area0, height, t1, t2;
    // Selects the SP-IVA coefficients; otherwise all five are 100, which makes the loss of Z
    // simply 100 x t1.
    bool sp4a_coefficients;
    int result;
    double z, inertia;
  } cases[] = {
      {"ratio 0.00: Z, I and area 0", 1, 2250.0, 41600.0, 225.0, 185.0, 15.0, 1.0, true, 1, 0.0, 0.0},
      // Without the ratio Z 7 and I = (185 - 8) x 7 / 10 = 124 stay, but the area is 225 x 0.00.
      {"area 0", 0, 2250.0, 41600.0, 225.0, 185.0, 15.0, 1.0, true, 1, 7.0, 124.0},
      // k 100: Z = 3000 - 2000 = 1000, I = (15 - 20) x 1000 / 10 = -500.
      {"I below 0", 0, 3000.0, 60000.0, 200.0, 15.0, 20.0, 20.0, false, 1, 1000.0, -500.0},
      // No area given for the section: its corroded area stays 0 and says nothing;
      // Z = 3000 - 500, I = (200 - 5) x 2500 / 10.
      {"area not given", 0, 3000.0, 60000.0, 0.0, 200.0, 5.0, 5.0, false, 0, 2500.0, 48750.0},
  };
  for (const auto& c : cases) {
    SectionTableRow row;
    // Number 8 lies outside the numbers that take half the height, so the full height enters I.
    row.number = 8;
    row.section_modulus[0] = c.z0;
    row.inertia[0] = c.i0;
    row.rigidity[0] = 200.0 * c.i0 * 1e-2;
    row.area[0] = c.area0;
    row.height = c.height;
    const double sp4a[5] = {139.75, 174.69, 209.63, 244.57, 279.50};
    for (int k = 0; k < 5; ++k) row.corrosion_coefficients[k] = c.sp4a_coefficients ? sp4a[k] : 100.0;
    CorrosionMaterial m;
    m.kind = kKindUCatalogue;
    m.young = 200.0;
    m.corrosion_switch = c.corrosion_switch;
    const double t1[2] = {c.t1, c.t1}, t2[2] = {c.t2, c.t2};
    double ratio[2];
    EXPECT_EQ(calc_corroded_section(row, m, t1, t2, ratio), c.result) << c.what;
    EXPECT_DOUBLE_EQ(row.section_modulus[2], c.z) << c.what;
    EXPECT_DOUBLE_EQ(row.inertia[2], c.inertia) << c.what;
  }
}

// --- Corrosion depths --------------------------------------------------------

TEST(CorrosionProtection, DepthsCasesAndSwaps) {
  struct Case {
    const char* what;
    CorrosionInputs in;
    // Indices 0 and 1 are the faster-corroding face in zones 0 and 1, and indices 2 and 3 the
    // other face. Normally the first pair is the sea side; a swap puts the land side there.
    double corrosion[4];
    int swapped[2];
    // 1 means one set of depths covers both zones, 0 that the two zones need separate
    // calculations, and -1 that there is no corroded state to check.
    int case_code;
  };
  // Sea side 0.1 mm a year and land side 0.02 over 50 years give 5.0 and 1.0 mm. Each case changes
  // a copy of this, so what it sets is all that differs.
  auto base = [] {
    CorrosionInputs in;
    in.design_code = 1;
    in.mud_zone_only = 1;
    in.rate[0] = in.rate[1] = 0.1;
    in.rate[2] = in.rate[3] = 0.02;
    in.service_life = 50.0;
    in.protection_rate = 0.9;
    in.protection_life = 30.0;
    return in;
  };
  std::vector<Case> cases;
  {
    auto in = base();
    cases.push_back({"rates x life, mud zone", in, {5.0, 5.0, 1.0, 1.0}, {0, 0}, 1});
  }
  {
    // P = (1 - 0.9) x 30 + (50 - 30) = 23 years of sea-side corrosion in the mud zone.
    auto in = base();
    in.protection = 2;
    cases.push_back({"protection of the mud zone", in, {2.3, 2.3, 1.0, 1.0}, {0, 0}, 1});
  }
  {
    auto in = base();
    in.mud_zone_only = 0;
    in.protection = 1;
    // 23 years x 0.1 = 2.3 mm applies to zone 0 only, while zone 1 keeps its full 50 years. The
    // depths now differ between the zones, so the case code becomes 0.
    cases.push_back({"protection of zone 0, both zones checked", in, {2.3, 5.0, 1.0, 1.0}, {0, 0}, 0});
  }
  {
    auto in = base();
    in.mud_zone_only = 0;
    in.protection = 3;
    // Both zones are asked for, but their depths come out equal, so the code is 1 and not 0.
    cases.push_back({"protection of both zones", in, {2.3, 2.3, 1.0, 1.0}, {0, 0}, 1});
  }
  {
    auto in = base();
    in.rate[2] = in.rate[3] = 0.2;
    // The larger depth must be t1, because the section calculations need t2/t1 of at most 1. The
    // land side's 0.2 x 50 = 10 mm therefore moves into the first pair, and the swap flags record
    // that the faces changed places.
    cases.push_back({"land side faster", in, {10.0, 10.0, 5.0, 5.0}, {1, 1}, 1});
  }
  {
    auto in = base();
    // With this design code the allowances are taken as the depths, and the rates and service life
    // still set by the base are ignored: 2.0 comes out, not 5.0.
    in.design_code = 3;
    in.allowance_water = 2.0;
    in.allowance_land = 1.0;
    cases.push_back({"allowances", in, {2.0, 2.0, 1.0, 1.0}, {0, 0}, 1});
  }
  {
    auto in = base();
    in.rate[0] = in.rate[1] = in.rate[2] = in.rate[3] = 0.0;
    cases.push_back({"nothing corrodes", in, {0, 0, 0, 0}, {0, 0}, -1});
  }
  {
    auto in = base();
    in.stage = 1;
    // The depths are still worked out during construction; only the case code says that no
    // corroded check follows.
    cases.push_back({"construction stage", in, {5.0, 5.0, 1.0, 1.0}, {0, 0}, -1});
  }
  {
    auto in = base();
    in.not_corroded = 1;
    cases.push_back({"non-steel", in, {0, 0, 0, 0}, {0, 0}, -1});
  }
  // Added sections go by reduction rates, not depths, so the depths stay 0 although the rates are
  // set. Equal rates of 80 give code 1, 80 against 70 gives 0, and 100 in both zones means nothing
  // is lost and gives -1.
  for (double r1 : {80.0, 70.0, 100.0}) {
    auto in = base();
    in.added = 1;
    in.reduction_rate[0] = r1 == 100.0 ? 100.0 : 80.0;
    in.reduction_rate[1] = r1;
    cases.push_back({"added section", in, {0, 0, 0, 0}, {0, 0}, r1 == 80.0 ? 1 : r1 == 70.0 ? 0 : -1});
  }
  for (const auto& c : cases) {
    const CorrosionDepths d = check_corrosion_protection(c.in);
    // The index is printed with the case name, since four depths share one line.
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(d.corrosion[k], c.corrosion[k]) << c.what << " " << k;
    EXPECT_EQ(d.swapped[0], c.swapped[0]) << c.what;
    EXPECT_EQ(d.swapped[1], c.swapped[1]) << c.what;
    EXPECT_EQ(d.case_code, c.case_code) << c.what;
  }
}

TEST(CorrosionProtection, ImpossibleProtectionIsRefused) {
  struct Case {
    double protection_life;
    int protection;
    const char* message;
  } cases[] = {
      {60.0, 2, "(ERROR)-実際の耐用年数よりも電気防食年数の方が長くなっています.\\n\\n電気防食年数は耐用年数以内にして下さい."},
      {30.0, 1, "(ERROR)-腐食後の検討が海底泥層中のみで電気防食が海中部のみに設定されています."},
  };
  for (const auto& c : cases) {
    // mud_zone_only is not set here, so the second case depends on its default being the mud zone
    // only. With both zones checked, protecting zone 0 alone is allowed, as the depth cases show.
    CorrosionInputs in;
    in.design_code = 1;
    in.service_life = 50.0;
    in.protection = c.protection;
    in.protection_life = c.protection_life;
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] { check_corrosion_protection(in); });
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], test::error_box(c.message));
  }
}

TEST(CorrosionLimits, WarnsOnlyForAdoptedCatalogueSheetPiles) {
  ScratchFolder work;
  // Beyond t1max: asks; No ends the run.
  auto outcome = test::run_in_folder(work, "No\n", [] {
    confirm_corrosion_limits(5.0, 400.0, 1, kKindUCatalogue, 0, 6.0, 800.0, "SP-X");
  });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("腐食しろが断面性能表の最大値を越えています."), std::string::npos);
  // Below zmin: asks; Yes goes on.
  int result = 0;
  outcome = test::run_in_folder(work, "Yes\n", [&] {
    // Only Z is out of range, 399 against 400, with t1 inside its limit. The function returns 1
    // after a Yes and 0 when it had nothing to ask.
    result = confirm_corrosion_limits(5.0, 400.0, 1, kKindUCatalogue, 0, 4.0, 399.0, "SP-X");
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].find("腐食後のＺが断面性能表の範囲外の可能性があります."), std::string::npos);
  // Nothing to say: in range, an added section, a pipe, or nothing corroded.
  outcome = test::run_in_folder(work, "", [&] {
    // Values exactly on the limits raise no question. The three calls after it are far outside
    // both limits, so their silence comes from the added flag, the kind, and the -1 that stands
    // for nothing corroded.
    EXPECT_EQ(confirm_corrosion_limits(5.0, 400.0, 1, kKindUCatalogue, 0, 5.0, 400.0, "SP-X"), 0);
    EXPECT_EQ(confirm_corrosion_limits(5.0, 400.0, 1, kKindChosenSteel, 1, 9.0, 100.0, "SP-X"), 0);
    EXPECT_EQ(confirm_corrosion_limits(5.0, 400.0, 1, kKindPipeSheetPile, 0, 9.0, 100.0, "SP-X"), 0);
    EXPECT_EQ(confirm_corrosion_limits(5.0, 400.0, -1, kKindUCatalogue, 0, 9.0, 100.0, "SP-X"), 0);
  });
  EXPECT_TRUE(outcome.boxes.empty());
}

// --- Material values and the check ------------------------------------------

TEST(SectionMaterial, YieldStrengthsByKindAndGrade) {
  struct Case {
    int kind, grade;
    double expected;  // < 0: refused
  } cases[] = {{4, 1, 235.0}, {9, 2, 315.0}, {4, 3, -1}, {8, 1, 235.0}, {8, 3, -1}, {3, 3, 430.0},
               {10, 2, 390.0}, {10, 3, 430.0}, {1, 1, 295.0}, {2, 2, 390.0}, {1, 3, -1}};
  for (const auto& c : cases) {
    MaterialInputs in;
    in.kind = c.kind;
    in.grade_switch = c.grade;
    in.yield_given[1] = -5.0;  // a negative given value falls back as 0 does
    SectionRecord r{};
    ScratchFolder work;
    auto outcome = test::run_in_folder(work, "", [&] { check_material_switch(1, in, r); });
    if (c.expected < 0) {
      EXPECT_EQ(outcome.exit_code, 1) << c.kind << " " << c.grade;
      // A refused grade ends the run inside the call, so the strengths in the record mean nothing
      // and are not compared.
      continue;
    }
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_DOUBLE_EQ(r.yield_strength[0], c.expected) << c.kind << " " << c.grade;
    EXPECT_DOUBLE_EQ(r.yield_strength[1], c.expected);
    EXPECT_DOUBLE_EQ(r.yield_strength[2], c.expected);
  }
  // Given values win; the construction stage takes only its allowable.
  MaterialInputs in;
  in.kind = 1;
  in.grade_switch = 1;
  in.yield_given[0] = 300.0;
  // Each index has its own source: index 0 takes the given 300, index 1 has nothing given and
  // falls back to the 295 of the grade, and index 2 takes the construction allowable.
  in.construction_allowable = 250.0;
  SectionRecord r{};
  check_material_switch(1, in, r);
  EXPECT_DOUBLE_EQ(r.yield_strength[0], 300.0);
  EXPECT_DOUBLE_EQ(r.yield_strength[1], 295.0);
  EXPECT_DOUBLE_EQ(r.yield_strength[2], 250.0);
  // The record is reused on purpose: index 1 still holds 295 from the last call, and the
  // construction stage has to clear it to 0 while the allowable moves to index 0.
  in.stage = 1;
  check_material_switch(1, in, r);
  EXPECT_DOUBLE_EQ(r.yield_strength[0], 250.0);
  EXPECT_DOUBLE_EQ(r.yield_strength[1], 0.0);
  // A non-steel kind sets nothing.
  SectionRecord pc{};
  // With non_steel set, neither the grade of 7 nor the given and allowable values still in the
  // inputs reach the record, and no box is shown.
  in.kind = 5;
  in.non_steel = 1;
  in.grade_switch = 7;
  check_material_switch(1, in, pc);
  EXPECT_DOUBLE_EQ(pc.yield_strength[0], 0.0);
}

TEST(SectionMaterial, YoungsModulusAndFactors) {
  MaterialInputs in;
  SectionRecord r{};
  get_strength_value(1, in, r);
  EXPECT_DOUBLE_EQ(r.young[0], 200.0);
  in.non_steel = 1;
  get_strength_value(1, in, r);
  EXPECT_DOUBLE_EQ(r.young[0], 35.0);
  // non_steel is still set, so the 35 of the previous call would come back if a given mantissa and
  // exponent did not take precedence: 2.0 x 10^5 = 200000.
  in.young_mantissa = 2.0;
  in.young_exponent = 5.0;
  get_strength_value(1, in, r);
  EXPECT_DOUBLE_EQ(r.young[0], 200000.0);
  r.yield_strength[0] = 295.0;
  r.yield_strength[1] = 295.0;
  r.yield_strength[2] = 295.0;
  // One factor per strength: 295 x 0.96 = 283.2 and 295 x 1.04 = 306.8. The factors are also kept
  // in the record beside the results.
  const double f[3] = {0.96, 1.04, 1.0};
  apply_partial_factors(f, r);
  EXPECT_DOUBLE_EQ(r.design_strength[0], 283.2);
  EXPECT_DOUBLE_EQ(r.design_strength[1], 306.8);
  EXPECT_DOUBLE_EQ(r.input_factors[1], 1.04);
}

TEST(SectionCheck, StressAgainstStrength) {
  // sigma = |M| gamma 1e3 / Z: 295 kN.m/m x 1.0 on Z 1000 cm3/m is 295.0 N/mm2.
  struct Case {
    double m0, m1;
    int situations;
    // 0 passes and 1 fails. A stress equal to the strength passes, and the worst situation
    // decides. The last case fails only in its second situation, which is not counted when there
    // is one.
    int verdict;
  } cases[] = {{295.0, 0.0, 1, 0}, {295.1, 0.0, 1, 1}, {-295.0, 0.0, 1, 0}, {-295.1, 0.0, 1, 1},
               {100.0, 295.0, 2, 0}, {100.0, 295.1, 2, 1}, {100.0, 9999.0, 1, 0}};
  for (const auto& c : cases) {
    SectionRecord r{};
    // Index 8 is the Z the check divides by; it has to be above 0 for the stress to be finite.
    r.section_values[8] = 1000.0;
    r.design_strength[0] = r.design_strength[1] = 295.0;
    r.mmax[0] = c.m0;
    r.mmax[1] = c.m1;
    const double gamma[2] = {1.0, 1.0};
    EXPECT_EQ(check_section_stress(r, 0, 0, c.situations, gamma), c.verdict) << c.m0 << " " << c.m1;
    // The stress is stored without sign, so a moment of -295 is reported as 295. An uncounted
    // second situation reads 0.
    EXPECT_DOUBLE_EQ(r.design_stress[0], std::fabs(c.m0) * 1000.0 / 1000.0);
    if (c.situations == 1) {
      EXPECT_DOUBLE_EQ(r.design_stress[1], 0.0);
    }
  }
  // The Rowe-reduced moments replace the moments with the switch.
  SectionRecord r{};
  r.section_values[8] = 2000.0;
  r.design_strength[0] = r.design_strength[1] = 295.0;
  r.mmax[0] = 900.0;
  r.mmax_rowe[0] = 500.0;
  const double gamma[2] = {1.1, 1.0};
  EXPECT_EQ(check_section_stress(r, 0, 1, 1, gamma), 0);
  EXPECT_DOUBLE_EQ(r.design_stress[0], 275.0);  // 500 x 1.1 x 1000 / 2000
  // The same record with the switch off uses the unreduced moment: 900 x 1.1 x 1000 / 2000 = 495,
  // above 295, so it fails.
  EXPECT_EQ(check_section_stress(r, 0, 0, 1, gamma), 1);
}

TEST(SectionCheck, NonSteelComparesTheSizeOfTheMoment) {
  SectionTableRow row;
  row.pc_value = 40.0;
  MaterialInputs in;
  in.non_steel = 1;
  SectionRecord r{};
  // The resistance is written into design_strength, the same array that holds the stresses for
  // steel, so the check that follows compares moments with moments. The second value is twice the
  // first.
  calc_section_resistance_vector(row, in, r.design_strength, 1.0);
  EXPECT_DOUBLE_EQ(r.design_strength[0], 40.0);
  EXPECT_DOUBLE_EQ(r.design_strength[1], 80.0);
  const double gamma[2] = {1.0, 1.0};
  r.mmax[0] = -50.0;  // a negative moment beyond the resistance fails too
  EXPECT_EQ(check_section_stress(r, 1, 0, 1, gamma), 1);
  r.mmax[0] = -40.0;
  EXPECT_EQ(check_section_stress(r, 1, 0, 1, gamma), 0);
  // A non-steel check forms no stress, so this field stays 0 and the verdict rests on the moment
  // alone.
  EXPECT_DOUBLE_EQ(r.design_stress[0], 0.0);
  // Port-type rows take their two values; the construction stage only the first.
  row.pc_port_type = 1;
  row.pc_port_values[0] = 60.0;
  row.pc_port_values[1] = 90.0;
  calc_section_resistance_vector(row, in, r.design_strength, 1.0);
  EXPECT_DOUBLE_EQ(r.design_strength[1], 90.0);
  EXPECT_DOUBLE_EQ(r.design_strength[2], 60.0);
  // The 90 left at index 1 by the previous call has to be cleared to 0 in the construction stage.
  in.stage = 1;
  calc_section_resistance_vector(row, in, r.design_strength, 1.0);
  EXPECT_DOUBLE_EQ(r.design_strength[0], 60.0);
  EXPECT_DOUBLE_EQ(r.design_strength[1], 0.0);
  // Steel keeps its design strengths.
  MaterialInputs steel;
  r.design_strength[0] = 295.0;
  calc_section_resistance_vector(row, steel, r.design_strength, 1.0);
  EXPECT_DOUBLE_EQ(r.design_strength[0], 295.0);
}

TEST(SectionCheck, PileKindCodes) {
  SectionTableRow row;
  EXPECT_EQ(pile_kind_code(1, row), 0);
  EXPECT_EQ(pile_kind_code(10, row), 0);
  EXPECT_EQ(pile_kind_code(4, row), 1);
  EXPECT_EQ(pile_kind_code(7, row), 2);
  row.pc_port_type = 1;
  EXPECT_EQ(pile_kind_code(6, row), 4);
  EXPECT_EQ(pile_kind_code(9, row), 3);
  EXPECT_EQ(non_steel_flag(4), 0);
  EXPECT_EQ(non_steel_flag(9), 1);
}

// --- Rowe's reduction ---------------------------------------------------------

TEST(Rowe, FactorsAtOmegaOneThousand) {
  // H 10 m, E 200 kN/mm2, I 5000 cm4/m: rho = 10^4 / 200 / 1000 / 5000 / 1e-8 = 1000;
  // k 1: omega = 1000 and 1000^-0.2 = 0.251189.
  RoweRecord r{};
  // Omega^-0.2 gives the factors, each rounded to four decimals before use. The order shows in the
  // moment: 500 x 1.1957 = 597.85, whereas the unrounded factor would give 597.858. The tie
  // reaction follows the same way, 200 x 1.0818 = 216.36.
  const double m = calc_rowe_reduction(0, r, 500.0, 200.0, 10.0, 200.0, 5000.0, 2500.0, 1.0, 0);
  EXPECT_DOUBLE_EQ(r.similarity[0], 1000.0);
  EXPECT_DOUBLE_EQ(r.moment_factor[0], 1.1957);  // 3.8625 x 0.251189 + 0.2255
  EXPECT_DOUBLE_EQ(r.tie_factor[0], 1.0818);     // 1.8259 x 0.251189 + 0.6232
  EXPECT_DOUBLE_EQ(r.depth_ratio_rowe[0], 0.9950);  // 4.951 x 0.251189 - 0.2486
  EXPECT_DOUBLE_EQ(m, 597.85);
  EXPECT_DOUBLE_EQ(r.reduced_tie_reaction[0], 216.36);
  EXPECT_DOUBLE_EQ(r.flexibility[0], r.flexibility_embedment[0]);
  // The variable situation's coefficients; the corrected section halves I, doubles rho.
  calc_rowe_reduction(1, r, 1.0, 0.0, 10.0, 200.0, 5000.0, 2500.0, 1.0, 1);
  EXPECT_DOUBLE_EQ(r.flexibility[1], 2000.0);
  EXPECT_DOUBLE_EQ(r.flexibility_embedment[1], 1000.0);
  EXPECT_DOUBLE_EQ(r.moment_factor[1], kit::round_to_decimals(4.5647 * std::pow(2000.0, -0.2) + 0.1329, 4));
  // Moment 1.0: the reduced moment is the factor to 3 decimals.
  EXPECT_DOUBLE_EQ(r.reduced_moment[1], kit::round_to_decimals(r.moment_factor[1], 3));
}

TEST(Rowe, MissingSubgradeModulusIsRefused) {
  ScratchFolder work;
  RoweRecord r{};
  // The subgrade modulus of 0.0 counts as not set. A similarity number of 0 would follow from it,
  // and 0 to the power -0.2 is not finite, so the run ends before any factor is formed.
  auto outcome = test::run_in_folder(work, "", [&] { calc_rowe_reduction(0, r, 1, 1, 10, 200, 5000, 5000, 0.0, 0); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("ロウの方法用地盤反力係数が未設定です."));
}

TEST(Rowe, DepthRatioRule) {
  RoweRecord r{};
  // The height and Rowe ratio are normally left by calc_rowe_reduction, which has to run first;
  // here they are set by hand.
  r.height[0] = 10.0;
  r.depth_ratio_rowe[0] = 0.9950;
  apply_rowe_embedment(0, r, 9.95);  // equal ratio keeps the free-earth-support depth
  EXPECT_EQ(r.free_earth_governs[0], 1);
  EXPECT_DOUBLE_EQ(r.depth_adopted[0], 9.95);
  // 9.94 / 10 = 0.994 is below 0.995, so the depth is raised to 0.9950 x 10 = 9.95. Both calls
  // adopt 9.95, so only the flag and the kept free-earth depth tell them apart.
  apply_rowe_embedment(0, r, 9.94);
  EXPECT_EQ(r.free_earth_governs[0], 0);
  EXPECT_DOUBLE_EQ(r.depth_free_earth[0], 9.94);
  EXPECT_DOUBLE_EQ(r.depth_adopted[0], 9.95);
}

TEST(Rowe, SimilarityRange) {
  // Both ends of the range from 500 to 15000 belong to it.
  EXPECT_TRUE(similarity_in_range(500.0));
  EXPECT_TRUE(similarity_in_range(15000.0));
  EXPECT_FALSE(similarity_in_range(499.999));
  EXPECT_FALSE(similarity_in_range(15000.001));
  RoweRecord r{};
  r.similarity[0] = r.similarity_embedment[0] = 1000.0;
  r.similarity[1] = 400.0;
  r.similarity_embedment[1] = 400.0;
  ScratchFolder work;
  // With one situation counted, the 400 at index 1 is not looked at, so no box appears. Counting
  // two in the next run brings it in.
  auto outcome = test::run_in_folder(work, "", [&] { confirm_rowe_range(r, 1); });
  EXPECT_TRUE(outcome.boxes.empty());
  outcome = test::run_in_folder(work, "No\n", [&] { confirm_rowe_range(r, 2); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  // Situation 1's embedment line only when it governs.
  EXPECT_EQ(outcome.boxes[0],
            "waring\tﾀｲ材･Mmax用[地震時]\\n\\n上記のシミラリティナンバー(ω)が範囲外の可能性があります.\\n\\n"
            "計算を続行しますか？\tNo");
}

// --- Section tables ----------------------------------------------------------

TEST(SectionTable, ChosenSheetPilesInAnyOrderSortedByZ) {
  ScratchFolder work;
  put_steel_files(work);
  write_lines(work, "YAITA.D01", {"# c", steel_line(1, "A", 900), steel_line(2, "B", 1500)});
  write_lines(work, "YAITA.D03", {steel_line(11, "Z", 1200), steel_line(12, "Z2", 1500)});
  write_lines(work, "KOUYAITA.APD", {"KOUYAITA", "2", "50,\"ADD\",30000,1500,0,400,180", "51,\"ADD2\",1,800,0,400,100"});
  SectionSource source;
  source.kind = kKindChosenSteel;
  source.chosen = {12, 1, 2, 11};  // not in catalogue order
  source.chosen_added = {50};
  std::vector<SectionTableRow> table;
  auto outcome = test::run_in_folder(work, "", [&] { table = load_section_table(0, 200.0, source); });
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  // Equal Z 1500 three times: the later pick comes first.
  EXPECT_EQ(names_of(table), (std::vector<std::string>{"A", "Z", "ADD", "B", "Z2"}));
  EXPECT_EQ(table[2].added, 1);
  EXPECT_DOUBLE_EQ(table[2].inertia[0], 30000.0);
  // The added file holds no corrosion coefficients, so they stay 0; such a section is reduced by
  // its rate instead.
  EXPECT_DOUBLE_EQ(table[2].corrosion_coefficients[0], 0.0);
  EXPECT_DOUBLE_EQ(table[1].height, 200.0);
  EXPECT_DOUBLE_EQ(table[1].corrosion_coefficients[4], 180.0);
  EXPECT_DOUBLE_EQ(table[0].rigidity[0], 200.0 * 1e6 * 20000.0 * 1e-8);
}

// A section table read over each case's files ends the run with the case's one box.
struct RefusalCase {
  const char* what;
  std::function<void(const ScratchFolder&, SectionSource&)> setup;
  std::string message;
};

// Each case gets a fresh folder, so files from one cannot reach the next. The placeholder
// catalogues go in before setup runs, letting it overwrite or remove them. A case without exactly
// one box stops the function, and the cases after it are not run.
template <std::size_t N>
void expect_refusals(const RefusalCase (&cases)[N]) {
  for (const auto& c : cases) {
    ScratchFolder work;
    put_steel_files(work);
    SectionSource source;
    c.setup(work, source);
    auto outcome = test::run_in_folder(work, "", [&] { load_section_table(0, 200.0, source); });
    EXPECT_EQ(outcome.exit_code, 1) << c.what;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.what;
    EXPECT_EQ(outcome.boxes[0], test::error_box(c.message)) << c.what;
  }
}

TEST(SectionTable, RefusedInputsNameWhatIsWrong) {
  std::vector<std::string> many;
  // Twenty-one rows, one above the limit, with distinct Z values.
  for (int i = 1; i <= 21; ++i) many.push_back(steel_line(i, "S", 100.0 * i));
  const RefusalCase cases[] = {
      {"a chosen number no catalogue holds",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenSteel;
         // Number 1 exists and 7 does not, so the message has to name the missing one and not the
         // first of the list.
         s.chosen = {1, 7};
         write_lines(w, "YAITA.D01", {steel_line(1, "A", 900)});
       },
       "(ERROR)-指定した矢板(番号7)が矢板データファイルにありません."},
      {"a chosen added number the file does not hold",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenSteel;
         s.chosen_added = {52};
         write_lines(w, "KOUYAITA.APD", {"KOUYAITA", "1", "50,\"ADD\",30000,1500,0,400,180"});
       },
       "(ERROR)-指定した追加矢板(番号52)が追加矢板ファイルにありません."},
      {"a missing port-type pick is named, not taken for mixing",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenPc;
         // 60 is present as port type and 61 is absent. The presence of each pick has to be
         // settled before the types are compared, or the missing one could be taken for the other
         // type.
         s.chosen_added = {60, 61};
         write_lines(w, "YAITA.C01", {"# none"});
         write_lines(w, "YAITA.C02", {"# none"});
         write_lines(w, "PCYAITA.APD", {"PCYAITA", "1", "60,\"P\",1,2,3,500,1,50,80,1000"});
       },
       "(ERROR)-指定した追加矢板(番号61)が追加矢板ファイルにありません."},
      {"JIS-type and port-type mixed",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenPc;
         s.chosen_added = {60, 61};
         write_lines(w, "YAITA.C01", {"# none"});
         write_lines(w, "YAITA.C02", {"# none"});
         // The seventh item tells the types apart: 1 for a port-type row, whose two resistances
         // follow, and 0 for a JIS-type row.
         write_lines(w, "PCYAITA.APD",
                     {"PCYAITA", "2", "60,\"P\",1,2,3,500,1,50,80,1000", "61,\"J\",1,2,3,500,0,0,0,1000"});
       },
       "(ERROR)-PC矢板任意指定で、JIS矢板と港湾矢板が混在して選択されています."},
      {"more than 20 steel rows",
       [many](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindUCatalogue;
         // The variety selects the file: 1 reads YAITA.D02, 2 reads YAITA.D01 and 3 reads
         // YAITA.D04.
         s.u_variety = 1;
         write_lines(w, "YAITA.D02", many);
       },
       "(ERROR)-矢板の候補は20断面までです."},
      {"a marker line inside a steel catalogue",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindZCatalogue;
         // Quoted marker lines of this sort belong to the PC catalogues; in a steel catalogue they
         // are refused, not skipped.
         write_lines(w, "YAITA.D03", {steel_line(11, "Z", 1200), "\"L\",120,500"});
       },
       "(ERROR)-矢板データファイル(YAITA.D03)に断面でない行があります."},
      {"a catalogue holding comments only: no row could pass for a check",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindUCatalogue;
         s.u_variety = 3;
         write_lines(w, "YAITA.D04", {"# U-shaped, wide", "", "# no section lines"});
       },
       "(ERROR)-矢板データファイル(YAITA.D04)に断面がありません."},
      {"an empty PC catalogue",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindPc2;
         write_lines(w, "YAITA.C02", {"# none"});
       },
       "(ERROR)-矢板データファイル(YAITA.C02)に断面がありません."},
      {"more than 16 pipes",
       [](const ScratchFolder&, SectionSource& s) {
         s.kind = kKindPipeSheetPile;
         s.pipes.assign(17, PipeSpec{800, 12, 2, 0, 0, 0});
       },
       "(ERROR)-鋼管矢板・鋼管杭は16本までです."},
      {"a pipe too small for its joint",
       [](const ScratchFolder&, SectionSource& s) {
         s.kind = kKindPipeSheetPile;
         // The first pipe is acceptable and the second is not: 150 mm with joint code 1 falls
         // short of the 160 mm it needs. The message must therefore name the second pipe.
         s.pipes = {PipeSpec{800, 12, 2, 0, 0, 0}, PipeSpec{150, 6, 1, 0, 0, 0}};
       },
       "(ERROR)-鋼管[φ 150.0 x t 6.0 (L-T)型[L-65x65x8]]の外径が継手に対して小さすぎます."},
      {"nothing chosen", [](const ScratchFolder&, SectionSource& s) { s.kind = kKindChosenSteel; },
       "矢板任意指定－矢板が選択されていません."},
      {"an empty pipe list", [](const ScratchFolder&, SectionSource& s) { s.kind = kKindPipePile; },
       "鋼管杭指定－鋼管杭が登録されていません."},
      {"an unknown kind", [](const ScratchFolder&, SectionSource& s) { s.kind = 11; },
       "指定した番号に該当する矢板・杭データはありません."},
      {"a missing catalogue",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindHatCatalogue;
         // The placeholder was written before setup, so it has to be deleted for the file to be
         // missing.
         std::filesystem::remove(w / "YAITA.D05");
       },
       "矢板データファイル(YAITA.D05)がオープンできません."},
  };
  expect_refusals(cases);
}

// A typo in a catalogue or an added-section file must not become another section:
// the run ends with a box naming the file, the line and the item, whether or not
// the run would have used that row.
TEST(SectionTable, ATypoIsRefusedNamingFileLineAndItem) {
  const std::string sp4a = "8,\"SP-ⅣA\",2250,139.75,174.69,209.63,244.57,279.50,185,41600,1125,8.0,400,225.0";
  std::string sp4a_typo = sp4a;
  // Replaces the third item, Z, with one that ends in the letter O. The first match is the right
  // one because no earlier item contains 2250.
  sp4a_typo.replace(sp4a_typo.find("2250"), 4, "225O");
  const auto added = [](const std::string& row) {
    return [row](const ScratchFolder& w, SectionSource& s) {
      s.kind = kKindChosenSteel;
      s.chosen_added = {101};
      write_lines(w, "KOUYAITA.APD", {"\"<2.00>\"", "1", row});
    };
  };
  const RefusalCase cases[] = {
      {"the letter O in an installed Z",
       [&](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindUCatalogue;
         s.u_variety = 1;
         write_lines(w, "YAITA.D02", {"# U", sp4a_typo});
       },
       "(ERROR)-YAITA.D02の2行目の3番目の項目「225O」は数値として読めません."},
      {"a typo in a row the choice does not use",
       [&](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenSteel;
         s.chosen = {1};
         write_lines(w, "YAITA.D01", {steel_line(1, "A", 900)});
         // The chosen section is found in YAITA.D01, yet the bad row in YAITA.D02 still ends the
         // run, because the rows of the other catalogues are checked as they are read.
         write_lines(w, "YAITA.D02", {sp4a_typo});
       },
       "(ERROR)-YAITA.D02の1行目の3番目の項目「225O」は数値として読めません."},
      {"an installed row with an item too many",
       [&](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindUCatalogue;
         s.u_variety = 1;
         write_lines(w, "YAITA.D02", {sp4a + ",1"});
       },
       "(ERROR)-YAITA.D02の1行目の項目の数が15です(14項目の行です)."},
      {"a PC row with an empty item",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindPc1;
         write_lines(w, "YAITA.C01", {"1,\"PC\",2400,31.2,,500,1200,120,14400", "\"L\",120,500", "\"W\",147.0"});
       },
       "(ERROR)-YAITA.C01の1行目の5番目の項目「」は数値として読めません."},
      {"a thousands separator in an added I", added("101,\"追加矢板A\",52,000,2600,0,600,200"),
       "(ERROR)-KOUYAITA.APDの3行目の項目の数が8です(7項目の行です)."},
      {"a comma inside an added I", added("101,\"追加矢板A\",5,2000,2600,0,600,200"),
       "(ERROR)-KOUYAITA.APDの3行目の項目の数が8です(7項目の行です)."},
      {"the letter O in an added I", added("101,\"追加矢板A\",5200O,2600,0,600,200"),
       "(ERROR)-KOUYAITA.APDの3行目の3番目の項目「5200O」は数値として読めません."},
      {"full-width digits in an added Z", added("101,\"追加矢板A\",52000,２６００,0,600,200"),
       "(ERROR)-KOUYAITA.APDの3行目の4番目の項目「２６００」は数値として読めません."},
      {"an empty added width", added("101,\"追加矢板A\",52000,2600,0,,200"),
       "(ERROR)-KOUYAITA.APDの3行目の6番目の項目「」は数値として読めません."},
      {"an added name without its quotes", added("101,追加矢板A,52000,2600,0,600,200"),
       "(ERROR)-KOUYAITA.APDの3行目の2番目の項目「追加矢板A」は\"\"で囲んだ名称ではありません."},
      {"fewer added rows than the count",
       [](const ScratchFolder& w, SectionSource& s) {
         s.kind = kKindChosenSteel;
         s.chosen_added = {101};
         // The count says 2 and one row follows. The row itself is valid and is the one chosen, so
         // the refusal comes from the count alone.
         write_lines(w, "KOUYAITA.APD", {"\"<2.00>\"", "2", "101,\"追加矢板A\",52000,2600,0,600,200"});
       },
       "(ERROR)-KOUYAITA.APDの断面の数が2行目の件数(2)より少なくなっています."},
  };
  expect_refusals(cases);
}

TEST(SectionTable, InstalledCataloguesAndPipeRows) {
  ScratchFolder work;
  test::put_catalogues(work.path());
  std::vector<SectionTableRow> table;
  SectionSource source;
  source.kind = kKindPc1;
  auto outcome = test::run_in_folder(work, "", [&] {
    // The count is compared with the size of the loaded table and not with a fixed number, so both
    // functions must agree on which lines are sections.
    EXPECT_EQ(count_table_rows("YAITA.C01"), static_cast<int>(load_section_table(0, 35.0, source).size()));
    source.kind = kKindUCatalogue;
    source.u_variety = 2;  // YAITA.D01
    table = load_section_table(0, 200.0, source);
    EXPECT_EQ(count_table_rows("YAITA.D01"), 3);
    SheetPileCorrosionData d{};
    EXPECT_TRUE(lookup_sheet_pile_row(12, d));
    EXPECT_DOUBLE_EQ(d.height, 344.0);
    // An unknown number returns false without a box, and the run goes on to exit code 0. That
    // differs from choosing an unknown number, which is refused.
    EXPECT_FALSE(lookup_sheet_pile_row(99, d));
  });
  ASSERT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(table.size(), 3u);
  // 2,"SP-Ⅲ",1340,103.08,128.85,154.62,180.38,206.15,125,16800,670,6.5,400,191.0
  EXPECT_EQ(from_cp932_lossy(table[1].name), "SP-Ⅲ");
  EXPECT_DOUBLE_EQ(table[1].section_modulus[0], 1340.0);
  EXPECT_DOUBLE_EQ(table[1].corrosion_coefficients[2], 154.62);
  EXPECT_DOUBLE_EQ(table[1].height, 125.0);
  EXPECT_DOUBLE_EQ(table[1].inertia[0], 16800.0);
  EXPECT_DOUBLE_EQ(table[1].z_min, 670.0);
  EXPECT_DOUBLE_EQ(table[1].t1_max, 6.5);
  EXPECT_DOUBLE_EQ(table[1].width, 400.0);
  EXPECT_DOUBLE_EQ(table[1].area[0], 191.0);

  // A pipe wall with a given I and Z keeps them; the width is the pitch.
  source = SectionSource{};
  source.kind = kKindPipeSheetPile;
  source.pipes = {PipeSpec{1000, 12, 2, 250000, 5000, 0}};
  outcome = test::run_in_folder(work, "", [&] { table = load_section_table(0, 200.0, source); });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(from_cp932_lossy(table[0].name), "φ1000.0 x t12.0 (P-T)型");
  // A pipe comes from the input and not from a catalogue, so its number is -1.
  EXPECT_EQ(table[0].number, -1);
  EXPECT_DOUBLE_EQ(table[0].inertia[0], 250000.0);
  EXPECT_DOUBLE_EQ(table[0].section_modulus[0], 5000.0);
  EXPECT_DOUBLE_EQ(table[0].pitch, 118.0);
  EXPECT_DOUBLE_EQ(table[0].width, 1180.0);
  EXPECT_DOUBLE_EQ(table[0].pile_inertia, std::round(kPi * (1e4 * 1e4 - std::pow(97.6, 4)) / 64.0));
}

TEST(SectionTable, JointLabels) {
  // The label is found from either the joint code or its fixed spacing in millimetres, so 180.0
  // and 2 give the same text. A difference of 0.00005 is still accepted and one of 0.0001 is not;
  // an unmatched value gives an empty label.
  EXPECT_EQ(from_cp932_lossy(joint_label(180.0)), "(P-T)型");
  EXPECT_EQ(joint_label(180.0001), "");
  EXPECT_EQ(from_cp932_lossy(joint_label(2.00005)), "(P-T)型");
  EXPECT_EQ(from_cp932_lossy(joint_label(247.8)), "(P-P)型");
  EXPECT_EQ(from_cp932_lossy(joint_label(5.0)), "(L-T)型[L-100x75x10]");
  // Height and width are padded to six characters and the two thicknesses to four, so a
  // three-digit size gets a leading blank and 10.0 does not.
  EXPECT_EQ(h_pile_name(HPileSpec{300, 300, 10, 15, 0, 0, 0}), "H- 300.0x 300.0x10.0x15.0");
}
