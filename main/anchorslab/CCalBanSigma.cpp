/*
 * Works out elastic stresses in the bars and the concrete and compares them with allowables. The
 * caller's own allowables must be set before SetSigma, which supplies the rest from tables by
 * grade and concrete strength. CalSigma then tries bar sizes in table order, overwriting the
 * stresses each time, until Passes accepts one or the table ends, in which case the last size
 * stays held.
 */
#include "main/anchorslab/CCalBanSigma.h"

#include <cmath>

#include "main/model/helpers.h"
#include "platform/msgbox.h"

namespace kpz {

namespace {

constexpr double kSigmasa[6] = {137, 176, 176, 176, 196, 216};
constexpr double kSigmaca[5] = {7, 8, 9, 11, 14};
constexpr double kTaua[5] = {0.4, 0.42, 0.45, 0.5, 0.55};
constexpr double kTauzeroaPlain[5] = {0.7, 0.75, 0.8, 0.9, 1.0};
constexpr double kTauzeroaDeformed[5] = {1.4, 1.5, 1.6, 1.8, 2.0};
constexpr double kClassFck[5] = {18, 21, 24, 30, 40};

}  // namespace

void CCalBanSigma::SetSigma(std::int16_t inCase, std::int16_t inTksyu, double infdck, std::int16_t& outerrno) {
  outerrno = 0;
  ban_index(inTksyu, 5, "rebar grade");
  const double factor = inCase != 0 ? 1.5 : 1.0;
  // An allowable of 0.0001 or more is taken as the caller's and is not multiplied by factor. A
  // missing one for grade 4 in a state other than 0 becomes 196 * 1.5 = 294.
  if (sigmasa_ < 0.0001) sigmasa_ = kSigmasa[inTksyu] * factor;
  int concrete = -1;
  for (int c = 0; c < 5; ++c) {
    if (std::fabs(infdck - kClassFck[c]) < 0.0001) concrete = c;
  }
  // Above the listed strengths the highest class applies, so 50 is treated as 40. A strength
  // between two classes, such as 27, is refused.
  if (concrete < 0 && infdck > 40) concrete = 4;
  if (concrete < 0) {
    error_box("エラー", "該当する設計基準強度が検索できません。");
    outerrno = 1;
    return;
  }
  if (sigmaca_ < 0.0001) sigmaca_ = kSigmaca[concrete] * factor;
  if (taua_ < 0.0001) taua_ = kTaua[concrete] * factor;
  if (tauzeroa_ < 0.0001) {
    tauzeroa_ = (inTksyu <= 1 ? kTauzeroaPlain[concrete] : kTauzeroaDeformed[concrete]) * factor;
  }
}

void CCalBanSigma::CalSigma(std::int16_t inCase, std::int16_t inUseTk, std::int16_t& outTekSyu) {
  if (inUseTk > kBanBarCount - 1) ban_index(inUseTk, kBanBarCount - 1, "bar size");
  const double n = 15;
  be_ = 2 * ban_atsu_;
  const double d = 100 * ban_atsu_ - kaburi_;
  const double h = tenba_ - katan_;
  if (!(d > 0)) throw BanCheckError("有効高さが0以下です（版厚がかぶり以下）");
  const int first = inUseTk < 0 ? 0 : inUseTk;
  const int last = inUseTk < 0 ? kBanBarCount - 1 : inUseTk;
  for (int i = first; i <= last; ++i) {
    tas_ = ban_bar_area(i, pit_);
    u_ = ban_bar_perimeter(i, pit_);
    p_ = marume(tas_ / 100 / d, 6);
    const double np = n * p_;
    k_ = marume(std::sqrt(2 * np + np * np) - np, 3);
    j_ = marume(1 - k_ / 3, 3);
    if (inCase == 0) {
      m_ = marume(ten_ * tlen_ / 12 / ban_nz(be_, "M (thickness)"), 3);
      s_ = marume(ten_ / 2 / be_, 3);
    } else {
      m_ = marume(ten_ * h / 8 / ban_nz(tlen_, "M (tie spacing)"), 3);
      s_ = marume(ten_ / 2 / tlen_, 3);
    }
    sigmas_ = marume(m_ * 1e6 / ban_nz(tas_, "σs (bar area)") / 100 / ban_nz(j_, "σs (j)") / d / 10, 2);
    sigmac_ = marume(2 * m_ * 1e6 / ban_nz(k_, "σc (k)") / j_ / 1000 / d / 10 / d / 10, 2);
    // With s_ in kN and d in cm, 60 kN, j_ 0.952 and d 43 give 60000 / 1000 / 0.952 / 430 = 0.15
    // N/mm2.
    tau_ = marume(s_ * 1000 / 1000 / j_ / d / 10, 2);
    tauzero_ = marume(s_ * 1000 / ban_nz(u_, "τ0 (perimeter)") / 10 / j_ / d / 10, 2);
    outTekSyu = static_cast<std::int16_t>(i);
    tek_kei_ = kBanBars[i].name;
    if (Passes()) return;
  }
}

bool CCalBanSigma::Passes() const {
  return sigmas_ <= sigmasa_ && sigmac_ <= sigmaca_ && tau_ <= taua_ && tauzero_ <= tauzeroa_;
}

}  // namespace kpz
