/*
 * Works out how much steel each side of a pile loses and which section values remain.
 * check_corrosion_protection turns yearly rates or fixed allowances into depths per zone, ordered
 * so that t1 is the larger side, and grades the case in case_code. calc_corroded_section takes
 * depths of that layout and picks the H, pipe or sheet pile rule by section kind, filling slots
 * [1] and [2] of the row. Dimensions and depths arrive in mm, while section values are in cm
 * units. A section with nothing left is reported by a return of 1, whereas contradictory input
 * ends the program.
 */
#include "engines/embedment/corrosion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::emb {

namespace {

using kit::round_to_decimals;
double round0(double x) { return round_to_decimals(x, 0); }
double round1(double x) { return round_to_decimals(x, 1); }
double round2(double x) { return round_to_decimals(x, 2); }

constexpr double kPi = std::numbers::pi;
constexpr const char* kRatioTooLarge = "(ERROR)-t2/t1が 1.0 よりも大きくなりました.";

// The modulus in kN/mm2 becomes kN/m2 by 1e6 and the inertia in cm4 becomes m4 by 1e-8, so 200 and
// 10000 give 20000 kN m2.
double rigidity_of(double young, double inertia) { return young * 1e6 * inertia * 1e-8; }

// The square-root term of joint codes 1, 4 and 5 (cm); negative below the
// diameter the joint's angle needs.
double joint_root_term(double d, double joint) {
  const double j = std::fabs(joint);
  if (std::fabs(j - 1.0) < 0.001) return d * d / 4.0 - 64.0;
  if (std::fabs(j - 4.0) < 0.001 || std::fabs(j - 5.0) < 0.001) return d * d / 4.0 - 81.0;
  return 0.0;
}

// Joint spacing in mm.
double joint_spacing(double d, double joint) {
  // d is in cm although the result is in mm. Values within 0.001 of 1, 2, 3, 4, 5 or 9 are codes;
  // another value is itself the spacing, with its sign dropped. Code 1 with d = 80 gives sqrt(1600
  // - 64) + 40 + 7.6 - 80 = 6.79 cm, returned as 67.9.
  const double j = std::fabs(joint);
  // Tested before the square roots below, which would give not a number for a negative term. Code
  // 1 needs d of at least 16 cm, codes 4 and 5 at least 18 cm.
  if (joint_root_term(d, joint) < 0.0)
    kit::stop_with_error(c_format("(ERROR)-鋼管の外径(%.1lfmm)が継手に対して小さすぎます.", d * 10.0));
  if (std::fabs(j - 1.0) < 0.001) return (std::sqrt(d * d / 4.0 - 64.0) + d / 2.0 + 7.6 - d) * 10.0;
  if (std::fabs(j - 2.0) < 0.001) return 180.0;
  if (std::fabs(j - 3.0) < 0.001) return 247.8;
  if (std::fabs(j - 4.0) < 0.001) return (std::sqrt(d * d / 4.0 - 81.0) + d / 2.0 + 8.55 - d) * 10.0;
  if (std::fabs(j - 5.0) < 0.001) return (std::sqrt(d * d / 4.0 - 81.0) + d / 2.0 + 11.0 - d) * 10.0;
  if (std::fabs(j - 9.0) < 0.001) return 0.0;
  return j;
}

}  // namespace

CorrosionDepths check_corrosion_protection(const CorrosionInputs& in) {
  CorrosionDepths out;
  double* c = out.corrosion;
  if (in.not_corroded == 1) {
    out.case_code = -1;
    return out;
  }
  // An added row has no depths of its own, so corrosion stays 0 and the zones are told apart by
  // their reduction rates in percent. Equal rates let one check stand for both zones, and 100 in
  // both means nothing is lost.
  if (in.added == 1) {
    if (in.stage == 1) {
      out.case_code = -1;
    } else {
      out.case_code = std::fabs(in.reduction_rate[0] - in.reduction_rate[1]) < 0.001 ? 1 : 0;
      if (std::fabs(in.reduction_rate[0] - 100.0) < 0.001 && std::fabs(in.reduction_rate[1] - 100.0) < 0.001)
        out.case_code = -1;
    }
    return out;
  }
  if (in.design_code == 1 || in.design_code == 2) {
    for (int k = 0; k < 4; ++k) c[k] = round2(in.rate[k] * in.service_life);
    if (in.protection > 0) {
      if (in.service_life - in.protection_life < 0.0)
        kit::stop_with_error(
            "(ERROR)-実際の耐用年数よりも電気防食年数の方が長くなっています.\n\n電気防食年数は耐用年数以内にして下さい.");
      if (in.mud_zone_only == 1 && in.protection == 1)
        kit::stop_with_error("(ERROR)-腐食後の検討が海底泥層中のみで電気防食が海中部のみに設定されています.");
      // Equivalent years of corrosion: the protected years count only for the unprotected share,
      // and the years after them count in full. With rate 0.9, 30 protected years and a life of
      // 50, p = 0.1 * 30 + 20 = 23, so 0.3 mm/year gives 6.9 mm instead of 15. Only the sea side
      // is reduced; c[2] and c[3] keep the full life.
      const double p = (1.0 - in.protection_rate) * in.protection_life + (in.service_life - in.protection_life);
      if (in.mud_zone_only == 0) {
        if (in.protection == 1 || in.protection == 3) c[0] = round2(p * in.rate[0]);
        if (in.protection == 2 || in.protection == 3) c[1] = round2(p * in.rate[1]);
      } else {
        c[1] = round2(p * in.rate[1]);
      }
    }
  } else {
    c[0] = c[1] = in.allowance_water;
    c[2] = c[3] = in.allowance_land;
  }
  // t1 must be the larger depth, because the pipe and sheet pile rules end the program when t2/t1
  // exceeds 1. The swap loses which side was which, so swapped keeps it for each zone.
  for (int i = 0; i < 2; ++i) {
    if (c[i] < c[i + 2]) {
      std::swap(c[i], c[i + 2]);
      out.swapped[i] = 1;
    }
  }
  if (in.stage == 1) {
    out.case_code = -1;
    return out;
  }
  out.case_code = 0;
  if (in.mud_zone_only == 1) {
    c[0] = c[1];
    c[2] = c[3];
    out.case_code = 1;
  }
  if (std::fabs(c[0] - c[1]) < 0.001 && std::fabs(c[2] - c[3]) < 0.001) out.case_code = 1;
  // Has to come after the equality test, since four zero depths also pass that test and would
  // otherwise stay graded as 1.
  if (c[0] < 0.001 && c[1] < 0.001 && c[2] < 0.001 && c[3] < 0.001) out.case_code = -1;
  return out;
}

bool joint_fits_pipe(double outer_diameter, double joint) { return joint_root_term(outer_diameter / 10.0, joint) >= 0.0; }

int calc_corroded_pipe_section(int pile, double young, int mode, double outer_diameter, double thickness, double t1,
                               double t2, double joint, double& modulus, double& inertia, double& rigidity,
                               double& pitch, double& ratio, double& area) {
  // The corroded pipe is modelled as two half discs of diameters u and w on one centre, less the
  // bore of diameter inner. All lengths are in cm from here on, hence the 0.1 on t1 and t2, which
  // are lost at the outer face only.
  const double d = outer_diameter / 10.0, t = thickness / 10.0;
  ratio = round2(t1 != 0.0 ? t2 / t1 : 0.0);
  if (ratio > 1.0) kit::stop_with_error(kRatioTooLarge);
  const double j = joint_spacing(d, joint) / 10.0;
  const double u = d - 2.0 * 0.1 * t1, w = d - 2.0 * 0.1 * t2, inner = d - 2.0 * t;
  const double a1 = kPi * u * u / 8.0, a2 = kPi * w * w / 8.0;
  const double a = a1 + a2 - kPi * inner * inner / 4.0;
  // Offset of the centroid from the pipe centre, positive towards the t1 side; a half disc of
  // diameter u has its own centroid at 2u/(3 pi). It is 0 when t1 equals t2.
  const double e = (a1 * 2.0 * u / (3.0 * kPi) - a2 * 2.0 * w / (3.0 * kPi)) / a;
  pitch = round_to_decimals(d + j, 3);
  // A wall is expressed per metre, so one pipe is multiplied by the number of pitches in 100 cm: a
  // pitch of 125 cm gives 0.8. A single pile stays at 1.
  const double scale = pile == 0 ? 100.0 / pitch : 1.0;
  const double full = kPi * (std::pow(d, 4) - std::pow(inner, 4)) / 64.0;
  if (mode == 0) {
    inertia = round0(full);
    modulus = round0(2.0 * inertia / d);
    area = round1(a);
    return 0;
  }
  if (t1 == 0.0 && t2 == 0.0) {
    // Without corrosion, an inertia or modulus passed in at 0.001 or more is kept, and the
    // formulas only fill in a missing one. For a wall the single pipe is rounded before scaling,
    // so dropping the inner rounding can change the last digit.
    if (inertia < 0.001) inertia = pile == 0 ? round0(scale * round0(full)) : round0(round0(full));
    rigidity = rigidity_of(young, inertia);
    if (modulus < 0.001) modulus = round0(2.0 * inertia / d);
    area = round1(scale * a);
    return 0;
  }
  // The half discs and the bore are taken about the pipe centre, and a * e * e moves the sum to
  // the shifted centroid.
  inertia = round0(scale * (kPi * std::pow(u, 4) / 128.0 + kPi * std::pow(w, 4) / 128.0 -
                            kPi * std::pow(inner, 4) / 64.0 - a * e * e));
  rigidity = rigidity_of(young, inertia);
  // The modulus belongs to the fibre farther from the centroid, so both outer edges are compared.
  modulus = round0(inertia / std::max(u / 2.0 - e, w / 2.0 + e));
  area = round1(scale * a);
  return modulus < 0.0001 ? 1 : 0;
}

int calc_corroded_h_section(double young, double height, double flange_width, double web_thickness,
                            double flange_thickness, double c, double& modulus, double& inertia, double& rigidity,
                            double& ratio, double& area) {
  // Every face loses the same c, so the ratio is 1 as soon as there is corrosion at all. Each
  // plate is attacked from both sides, which is why all four dimensions lose 2c: a 15 mm flange
  // with c = 1 keeps 13 mm.
  ratio = round2(c != 0.0 ? 1.0 : 0.0);
  const double loss = 2.0 * 0.1 * c;
  const double h = height / 10.0 - loss, b = flange_width / 10.0 - loss;
  const double tw = web_thickness / 10.0 - loss, tf = flange_thickness / 10.0 - loss;
  const double hw = h - 2.0 * tf, e = h / 2.0 - tf / 2.0;
  const bool corroded = c > 0.001;
  // Two flanges about their own axes, moved by e to mid-height, plus the web. Values passed in
  // survive only without corrosion and when not near 0; the modulus then follows from the rounded
  // inertia.
  if (corroded || inertia < 0.001) inertia = round0(2.0 * (b * tf * tf * tf / 12.0 + b * tf * e * e) + tw * hw * hw * hw / 12.0);
  if (corroded || modulus < 0.001) modulus = round0(inertia / (h / 2.0));
  if (corroded || area < 0.001) area = round1(hw * tw + 2.0 * b * tf);
  rigidity = rigidity_of(young, inertia);
  return modulus < 0.0001 ? 1 : 0;
}

double cut_to_digits(double x, int digits) {
  // Zero, negative and not-a-number values go back unchanged because log10 has no use for them.
  // The cut goes down, never to the nearest: 98765 to 3 digits has unit 100 and gives 98700.
  if (digits <= 0 || !(x > 0.0)) return x;
  const double m = std::floor(std::log10(x)) + 1.0 - digits;
  const double unit = std::pow(10.0, m);
  return std::floor(x / unit) * unit;
}

int calc_corroded_sheet_pile_section(double young, int added, double z0, double i0, double t1, double t2,
                                     const double k[5], double height, double reduction_rate, int corrosion_switch,
                                     int digits, SheetPileCorrosion& out, double& area) {
  double z = 0.0, inertia = 0.0;
  if (added == 1) {
    out.ratio = 0.0;
    const double r = reduction_rate * 0.01;
    out.modulus_ratio = r;
    z = z0 * r;
    out.raw_modulus = z;
    inertia = i0 * r;
    area = area * r;
    // Leaving here, or at the same test in the other branch, keeps the modulus, inertia and
    // rigidity in out as the caller set them. corrode_by_kind passes a zeroed record, so an
    // unusable zone reads 0.
    if (z < 0.0001) return 1;
    z = round0(cut_to_digits(z, digits));
    inertia = round0(cut_to_digits(inertia, digits));
    area = round1(area);
  } else {
    out.ratio = round2(t1 != 0.0 ? t2 / t1 : 0.0);
    const double point[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
    int p = 1;
    while (p <= 4 && !(point[p] >= out.ratio)) ++p;
    if (p > 4) kit::stop_with_error(kRatioTooLarge);
    // Linear interpolation between the two tabulated ratios around out.ratio. A ratio of 0.6 stops
    // the search at p = 3, giving k[2] + 0.4 * (k[3] - k[2]). The result is the loss of Z for each
    // mm of t1.
    const double coefficient =
        k[p - 1] + (k[p] - k[p - 1]) / (point[p] - point[p - 1]) * (out.ratio - point[p - 1]);
    out.raw_modulus = z0 - coefficient * t1;
    z = round0(out.raw_modulus);
    if (z < 0.0001) return 1;
    out.modulus_ratio = round2(z / z0);
    if (corrosion_switch != 0) {
      z = round0(cut_to_digits(z0 * out.modulus_ratio, digits));
      inertia = round0(cut_to_digits(i0 * out.modulus_ratio, digits));
      area = round1(area * out.modulus_ratio);
    } else {
      // The inertia is Z times the remaining height in cm and needs Z before its digits are cut.
      // The ratio is set to 1 last, because the area still uses it.
      inertia = t1 == 0.0 ? i0 : (height - (t1 + t2) / 2.0) * z / 10.0;
      z = round0(cut_to_digits(z, digits));
      inertia = round0(cut_to_digits(inertia, digits));
      area = round1(area * out.modulus_ratio);
      out.modulus_ratio = 1.0;
    }
  }
  out.modulus = z;
  out.inertia = inertia;
  out.rigidity = rigidity_of(young, inertia);
  return 0;
}

namespace {

// A corroded value that comes out 0, negative or not a number while the value before
// corrosion was above 0 leaves nothing to check with (Z = 0 gives an infinite stress).
bool corrosion_leaves_nothing(const SectionTableRow& row) {
  // A value that was already 0 before corrosion is passed over, so a row without an area, for
  // example, is not refused for it. The negated comparison also catches not a number.
  auto gone = [](double corroded, double before) { return before > 0.0 && !(corroded > 0.0); };
  for (int zone = 1; zone <= 2; ++zone)
    if (gone(row.section_modulus[zone], row.section_modulus[0]) || gone(row.inertia[zone], row.inertia[0]) ||
        gone(row.rigidity[zone], row.rigidity[0]) || gone(row.area[zone], row.area[0]))
      return true;
  return false;
}

int corrode_by_kind(SectionTableRow& row, const CorrosionMaterial& m, const double t1[2], const double t2[2],
                    double ratio[2]) {
  if (m.kind == kKindHPile) {
    const HPileSpec& h = row.h_pile;
    double z = h.modulus, i = h.inertia, a = h.area;
    const int result = calc_corroded_h_section(m.young, h.height, h.flange_width, h.web_thickness, h.flange_thickness,
                                               t1[0], z, i, row.rigidity[1], ratio[0], a);
    // The H rule ran once, with t1 of zone 0, and its result serves both zones.
    for (int k = 1; k <= 2; ++k) {
      row.section_modulus[k] = z;
      row.inertia[k] = i;
      row.area[k] = a;
      row.rigidity[k] = row.rigidity[1];
    }
    ratio[1] = ratio[0];
    row.modulus_ratio[0] = row.modulus_ratio[1] = 1.0;
    return result;
  }
  if (m.kind == kKindPipeSheetPile || m.kind == kKindPipePile) {
    const PipeSpec& p = row.pipe;
    const int pile = m.kind == kKindPipePile ? 1 : 0;
    int result = 0;
    for (int zone = 0; zone < 2; ++zone) {
      // The catalogue values are loaded first because the pipe rule keeps them when the zone has
      // no corrosion.
      row.section_modulus[zone + 1] = p.modulus;
      row.inertia[zone + 1] = p.inertia;
      result |= calc_corroded_pipe_section(pile, m.young, 1, p.outer_diameter, p.thickness, t1[zone], t2[zone],
                                           p.joint, row.section_modulus[zone + 1], row.inertia[zone + 1],
                                           row.rigidity[zone + 1], row.pitch, ratio[zone], row.area[zone + 1]);
    }
    row.modulus_ratio[0] = row.modulus_ratio[1] = 1.0;
    if (p.area > 0.001 && row.area[0] != 0.0) {
      // Carries the computed loss over to the catalogue area: 180 left of 200 with a catalogue
      // area of 198 gives 178.2. area[0] is replaced last, since both lines divide by the computed
      // one.
      row.area[1] = round1(row.area[1] / row.area[0] * p.area);
      row.area[2] = round1(row.area[2] / row.area[0] * p.area);
      row.area[0] = p.area;
    }
    return result;
  }
  double h = row.height;
  if ((row.number >= 11 && row.number <= 14) || (row.number >= 18 && row.number <= 21)) h /= 2.0;
  // The area argument is read and written by the sheet pile rule, so both zones must start from
  // the value before corrosion.
  row.area[1] = row.area[2] = row.area[0];
  int result = 0;
  for (int zone = 0; zone < 2; ++zone) {
    SheetPileCorrosion out{};
    const int r = calc_corroded_sheet_pile_section(m.young, row.added, row.section_modulus[0], row.inertia[0],
                                                   t1[zone], t2[zone], row.corrosion_coefficients, h,
                                                   m.reduction_rate[zone], m.corrosion_switch, m.significant_digits,
                                                   out, row.area[zone + 1]);
    result |= r;
    row.section_modulus[zone + 1] = out.modulus;
    row.inertia[zone + 1] = out.inertia;
    row.rigidity[zone + 1] = out.rigidity;
    row.modulus_ratio[zone] = out.modulus_ratio;
    row.section_modulus_raw[zone] = out.raw_modulus;
    ratio[zone] = out.ratio;
  }
  return result;
}

}  // namespace

int calc_corroded_section(SectionTableRow& row, const CorrosionMaterial& m, const double t1[2], const double t2[2],
                          double ratio[2]) {
  if (m.not_corroded == 1) {
    for (int z = 1; z <= 2; ++z) {
      row.section_modulus[z] = row.section_modulus[0];
      row.inertia[z] = row.inertia[0];
      row.rigidity[z] = row.rigidity[0];
      row.area[z] = row.area[0];
    }
    row.modulus_ratio[0] = row.modulus_ratio[1] = 1.0;
    ratio[0] = ratio[1] = 1.0;
    return 0;
  }
  // Slots [1] and [2] are written even when the result is 1, so a caller must look at the return
  // value before using them.
  const int result = corrode_by_kind(row, m, t1, t2, ratio);
  return result != 0 || corrosion_leaves_nothing(row) ? 1 : result;
}

int confirm_corrosion_limits(double t1_max, double z_min, int case_code, int kind, int added, double t1,
                             double corroded_modulus, const std::string& name) {
  const bool steel_sheet = kind == kKindUCatalogue || kind == kKindZCatalogue || kind == kKindChosenSteel ||
                           kind == kKindHatCatalogue;
  if (case_code < 0 || !steel_sheet || added == 1) return 0;
  // The name fills 32 bytes of CP932 as the box shows it.
  std::string padded = name;
  // Padded before the conversion because the width is counted in CP932 bytes, where a Japanese
  // character takes two. A longer name is not cut.
  if (padded.size() < 32) padded.append(32 - padded.size(), ' ');
  const std::string shown = from_cp932_lossy(padded);
  std::string text;
  if (t1 > t1_max)
    text = c_format("[%s]\n腐食しろ(計算) t1=%8.3lfmm > 腐食しろ(最大) t1=%8.3lfmm\n\n"
                    "腐食しろが断面性能表の最大値を越えています.\n計算を続行しますか？",
                    shown.c_str(), t1, t1_max);
  else if (corroded_modulus < z_min)
    text = c_format("[%s]\n断面係数(計算) Z=%10.0lfcm3/m < 断面係数(最小) Z=約%10.0lfcm3/m\n\n"
                    "腐食後のＺが断面性能表の範囲外の可能性があります.\n計算を続行しますか？",
                    shown.c_str(), corroded_modulus, z_min);
  else
    return 0;
  kit::ask_to_continue("waring", text);
  return 1;
}

}  // namespace kpz::emb
