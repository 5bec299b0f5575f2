/*
 * Carries out the limit-state check in two stages that share the member fields. SetGanma turns
 * grade, strengths and material factors into design strengths and crack coefficients; CalGanma
 * derives the demands from the tie forces and tries bar sizes in table order until Passes accepts
 * one. The material factors must be set before SetGanma, which refuses zero ones, and the
 * geometry, loads and remaining factors before CalGanma. The getters read whichever size was
 * computed last.
 */
#include "main/anchorslab/CCalBanGanma.h"

#include <cmath>

#include "main/model/helpers.h"
#include "platform/msgbox.h"

namespace kpz {

namespace {

struct EcRow {
  double fck;
  double ec;
};
constexpr EcRow kEcTable[] = {{18, 22}, {21, 23.5}, {24, 25}, {30, 28}, {40, 31},
                              {50, 33}, {60, 35},   {70, 37}, {80, 38}};

double at(const std::array<double, 3>& row, int index, const char* what) {
  ban_index(index, 2, what);
  return row[index];
}

double nz(double b, const char* what) { return ban_nz(b, what); }
double fin(double x, const char* what) { return ban_fin(x, what); }

}  // namespace

void CCalBanGanma::Ten(std::int16_t Index1, std::int16_t Index2, double vData) {
  ban_index(Index1, 2, "Ten");
  ban_index(Index2, 2, "Ten");
  ten_[Index1][Index2] = vData;
}
double CCalBanGanma::Ten(std::int16_t Index1, std::int16_t Index2) const {
  // Checks the outer index here, because at() guards only the inner one and operator[] of
  // std::array guards neither.
  ban_index(Index1, 2, "Ten");
  return at(ten_[Index1], Index2, "Ten");
}
void CCalBanGanma::Gnmf(std::int16_t Index1, std::int16_t Index2, double vData) {
  ban_index(Index1, 2, "Gnmf");
  ban_index(Index2, 2, "Gnmf");
  gnmf_[Index1][Index2] = vData;
}
double CCalBanGanma::Gnmf(std::int16_t Index1, std::int16_t Index2) const {
  ban_index(Index1, 2, "Gnmf");
  return at(gnmf_[Index1], Index2, "Gnmf");
}
void CCalBanGanma::Gnmb(std::int16_t Index1, std::int16_t Index2, double vData) {
  ban_index(Index1, 2, "Gnmb");
  ban_index(Index2, 2, "Gnmb");
  gnmb_[Index1][Index2] = vData;
}
double CCalBanGanma::Gnmb(std::int16_t Index1, std::int16_t Index2) const {
  ban_index(Index1, 2, "Gnmb");
  return at(gnmb_[Index1], Index2, "Gnmb");
}
void CCalBanGanma::Gnmi(std::int16_t Index, double vData) {
  ban_index(Index, 2, "Gnmi");
  gnmi_[Index] = vData;
}
double CCalBanGanma::Gnmi(std::int16_t Index) const { return at(gnmi_, Index, "Gnmi"); }
void CCalBanGanma::Gnmc(std::int16_t Index, double vData) {
  ban_index(Index, 2, "Gnmc");
  gnmc_[Index] = vData;
}
double CCalBanGanma::Gnmc(std::int16_t Index) const { return at(gnmc_, Index, "Gnmc"); }
void CCalBanGanma::Gnms(std::int16_t Index, double vData) {
  ban_index(Index, 2, "Gnms");
  gnms_[Index] = vData;
}
double CCalBanGanma::Gnms(std::int16_t Index) const { return at(gnms_, Index, "Gnms"); }

std::string CCalBanGanma::Md(std::int16_t Index) const { return ban_text(at(md_, Index, "Md")); }
std::string CCalBanGanma::Vd(std::int16_t Index) const { return ban_text(at(vd_, Index, "Vd")); }
std::string CCalBanGanma::ans(std::int16_t Index) const {
  ban_index(Index, 4, "ans");
  return ban_text(ans_[Index]);
}
std::string CCalBanGanma::TGnmf(std::int16_t Index) const { return ban_text(at(tgnmf_, Index, "TGnmf")); }
std::string CCalBanGanma::fyd(std::int16_t Index) const { return ban_text(at(fyd_, Index, "fyd")); }
std::string CCalBanGanma::fdcd(std::int16_t Index) const { return ban_text(at(fdcd_, Index, "fdcd")); }
std::string CCalBanGanma::fvcd(std::int16_t Index) const { return ban_text(at(fvcd_, Index, "fvcd")); }

void CCalBanGanma::WlimFlag(double vNewValue) {
  // The bounds are uneven because ties round to even: -32768.5 becomes -32768, which fits, while
  // 32767.5 would become 32768, which does not.
  if (!std::isfinite(vNewValue) || vNewValue < -32768.5 || vNewValue >= 32767.5) {
    throw BanCheckError("ひび割れ幅の制限値の区分が範囲外です");
  }
  // Bankers' rounding of a 16-bit conversion; only zero or non-zero matters.
  wlim_flag_ = static_cast<std::int16_t>(std::nearbyint(vNewValue));
}

void CCalBanGanma::SetGanma(std::int16_t inTksyu, double inEc, double inEs, double infdck, double infyk,
                            std::int16_t& outerrno) {
  outerrno = 0;
  // Refused before anything changes, so a failed call leaves the object as it was.
  for (int s = 0; s < 2; ++s) {
    nz(gnms_[s], "fyd (γs)");
    nz(gnmc_[s], "f'cd (γc)");
  }
  double ec = inEc;
  // An Ec below 0.0001 counts as not given and is looked up by concrete strength: 24 gives 25,
  // while 27 has no row and ends with the box and outerrno 1.
  if (inEc < 0.0001) {
    bool found = false;
    for (const auto& row : kEcTable) {
      if (std::fabs(infdck - row.fck) < 0.0001) {
        ec = row.ec;
        found = true;
        break;
      }
    }
    if (!found) {
      error_box("エラー", "該当する設計基準強度が検索できません。");
      outerrno = 1;
      return;
    }
  }
  ec_ = ec;
  // Kept in kN/mm2 like the Ec table, so that Es over Ec gives the modular ratio: 200 / 25 = 8.
  es_ = inEs >= 0.0001 ? inEs : 200;
  if (infyk >= 0.0001) {
    fyk_ = infyk;
  } else {
    switch (inTksyu) {
      case 0: fyk_ = 235; break;
      case 1: case 2: case 3: fyk_ = 295; break;
      case 4: fyk_ = 345; break;
      case 5: fyk_ = 390; break;
      default: break;
    }
  }
  for (int s = 0; s < 2; ++s) fyd_[s] = marume(fyk_ / gnms_[s], 2);
  fdck_ = infdck;
  for (int s = 0; s < 2; ++s) fdcd_[s] = marume(fdck_ / gnmc_[s], 2);
  k1_ = (inTksyu == 0 || inTksyu == 1) ? 1.3 : 1.0;
  // A design strength of 24 gives 15 / 44 + 0.7 = 1.041. With n fixed at 1, k3_ below comes to 5 *
  // 3 / 15 = 1.
  k2_ = marume(15 / nz(fdcd_[1] + 20, "k2") + 0.7, 3);
  const double n = 1;
  k3_ = marume(5 * (n + 2) / (7 * n + 8), 3);
}

// Each pass of the loop overwrites the section results for one size, and rounded values feed later
// steps, so the order and the decimals are part of the result. When no size passes, the last one
// tried stays held.
void CCalBanGanma::CalGanma(std::int16_t inCase, std::int16_t inUseTk, std::int16_t& outTekSyu) {
  if (inUseTk > kBanBarCount - 1) ban_index(inUseTk, kBanBarCount - 1, "bar size");
  nn_ = marume(es_ / nz(ec_, "n (Ec)"), 2);
  be_ = 2 * ban_atsu_;
  // Thickness in metres and cover in centimetres give d in centimetres: 0.5 and 7 give 43. The
  // negated test below also stops a NaN.
  const double d = 100 * ban_atsu_ - kaburi_;
  const double h = tenba_ - katan_;
  if (!(d > 0)) throw BanCheckError("有効高さが0以下です（版厚がかぶり以下）");
  const int first = inUseTk < 0 ? 0 : inUseTk;
  const int last = inUseTk < 0 ? kBanBarCount - 1 : inUseTk;

  tgnmf_[0] = ten_[0][0] * gnmf_[0][0] + ten_[1][0] * gnmf_[1][0];
  tgnmf_[1] = ten_[0][1] * gnmf_[0][1] + ten_[1][1] * gnmf_[1][1];

  for (int i = first; i <= last; ++i) {
    const double phi = kBanBars[i].diameter_mm;
    tas_ = ban_bar_area(i, pit_);
    u_ = ban_bar_perimeter(i, pit_);
    p_ = marume(tas_ / 100 / d, 4);
    const double np = nn_ * p_;
    // Neutral-axis ratio of a cracked elastic section: nn_ 8 and p_ 0.0015 give np 0.012, k_ 0.143
    // and j_ 0.952.
    k_ = marume(std::sqrt(2 * np + np * np) - np, 3);
    j_ = marume(1 - k_ / 3, 3);
    for (int s = 0; s < 2; ++s) {
      if (inCase == 0) {
        // A force of 120 with tlen_ 2 and be_ 1 gives a moment of 20 and a shear of 60. The shear
        // line divides unchecked because this one has already refused a zero be_.
        md_[s] = marume(tgnmf_[s] * tlen_ / 12 / nz(be_, "Md (thickness)"), 3);
        vd_[s] = marume(tgnmf_[s] / 2 / be_, 3);
      } else {
        md_[s] = marume(tgnmf_[s] * h / 8 / nz(tlen_, "Md (tie spacing)"), 3);
        vd_[s] = marume(tgnmf_[s] / 2 / tlen_, 3);
      }
    }
    // Steel force times depth in kN and m, reduced by the bracket for the depth of concrete in
    // compression; the two factors of 1000 inside the bracket cancel.
    mud_ = marume(fin(tas_ / 10000 * fyd_[0] * 1000 * d / 100 *
                          (1 - p_ / 1.7 * fyd_[0] * 1000 / nz(fdcd_[0], "Mud (f'cd)") / 1000) /
                          nz(gnmb_[0][0], "Mud (γb)"),
                      "Mud"),
                  3);
    ans_[0] = marume(gnmi_[0] * md_[0] / nz(mud_, "bending check (Mud)"), 2);
    betad_ = marume(std::pow(100 / d, 1.0 / 4.0), 3);
    // The cap takes hold at an effective depth below about 19.8 cm, since 1.5 to the fourth power
    // is 5.0625.
    if (betad_ > 1.5) betad_ = 1.5;
    betap_ = marume(std::pow(100 * p_, 1.0 / 3.0), 3);
    if (betap_ > 1.5) betap_ = 1.5;
    betan_ = 1;
    fvcd_[0] = marume(0.2 * std::pow(fdcd_[0], 1.0 / 3.0), 2);
    vyd_ = marume(betad_ * betap_ * betan_ * fvcd_[0] * 100 * 100 * d / 1000 / nz(gnmb_[1][0], "Vyd (γb)"), 3);
    ans_[1] = marume(gnmi_[0] * vd_[0] / nz(vyd_, "shear check (Vyd)"), 2);
    sigmas_ = marume(md_[1] * 1e6 / nz(tas_, "σs (bar area)") / 100 / nz(j_, "σs (j)") / d / 10, 2);
    const double c = kaburi_;
    const double cs = pit_;
    const double strain = sigmas_ / nz(es_, "crack width (Es)") / 1000 + 0.00015;
    double w = 0;
    if (wlim_flag_ == 0) {
      // Cover goes from cm to mm inside the bracket, and the final / 10 brings the width back to
      // cm, the unit of the limit wlimk_ * kaburi_.
      w = k1_ * (4 * c * 10 + 0.7 * (cs - phi)) * strain / 10;
    } else {
      w = 1.1 * k1_ * k2_ * k3_ * (4 * c * 10 + 0.7 * (cs - phi)) * strain / 10;
    }
    ans_[2] = marume(fin(gnmi_[1] * w, "crack width"), 6);
    wlim_ = marume(wlimk_ * kaburi_, 6);
    fvcd_[1] = 0.2 * std::pow(fdcd_[1], 1.0 / 3.0);
    vcd_ = marume(betad_ * betap_ * betan_ * fvcd_[1] * 100 * 100 * d / 1000 / nz(gnmb_[1][1], "Vcd (γb)"), 3);
    // Dividing by 0.7 holds the shear to 70% of Vcd once the ratio is compared with 1.
    ans_[3] = marume(gnmi_[1] * vd_[1] / nz(vcd_, "serviceability shear check (Vcd)") / 0.7, 2);
    ans_[4] = marume(fin(gnmi_[1] * 2 * md_[1] * 1e6 / nz(k_, "concrete stress (k)") / j_ / 1000 / d / 10 / d / 10,
                         "concrete stress"),
                     2);
    outTekSyu = static_cast<std::int16_t>(i);
    tek_kei_ = kBanBars[i].name;
    tek_d_ = phi;
    if (Passes()) return;
  }
}

// ans_[0], ans_[1] and ans_[3] are ratios rounded to two decimals, so 1.004 passes as 1.00;
// ans_[2] is a width and ans_[4] a stress. The result means something only after CalGanma, as the
// initial zeros also pass.
bool CCalBanGanma::Passes() const {
  return ans_[0] <= 1 && ans_[1] <= 1 && ans_[2] <= wlim_ && ans_[3] <= 1 && 0.4 * fdck_ >= ans_[4];
}

}  // namespace kpz
