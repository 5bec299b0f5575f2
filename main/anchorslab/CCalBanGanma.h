#pragma once
// Limit-state check of a one-metre strip of the anchor slab: design moments and
// shears from the tie force, then bending and shear capacity, crack width, shear
// at serviceability and concrete stress, for the smallest passing bar size or
// one fixed size. Setters and getters share the property's name.
//
// Indices: limit state s (0 ultimate, 1 serviceability), component c (0 tie
// force, 1 traction share), resistance r (0 bending, 1 shear); each 0 to 2.
// A zero divisor or an index out of range throws BanCheckError.

#include <array>
#include <cstdint>
#include <string>

#include "main/anchorslab/ban_bars.h"

namespace kpz {

class CCalBanGanma {
 public:
  // outerrno 1 (after the error box) when f'ck has no Ec in the table.
  void SetGanma(std::int16_t inTksyu, double inEc, double inEs, double infdck, double infyk,
                std::int16_t& outerrno);
  // inCase 0 horizontal bars, else vertical; inUseTk a bar index, or negative
  // for the smallest passing size. outTekSyu: the bar index held afterwards.
  void CalGanma(std::int16_t inCase, std::int16_t inUseTk, std::int16_t& outTekSyu);
  // True when the held size passes every check.
  bool Passes() const;

  void BanAtsu(double vData) { ban_atsu_ = vData; }
  double BanAtsu() const { return ban_atsu_; }
  void Kaburi(double vData) { kaburi_ = vData; }
  double Kaburi() const { return kaburi_; }
  void Katan(double vData) { katan_ = vData; }
  double Katan() const { return katan_; }
  void Tenba(double vData) { tenba_ = vData; }
  double Tenba() const { return tenba_; }
  std::string TekKei() const { return tek_kei_; }
  void Pit(double vData) { pit_ = vData; }
  double Pit() const { return pit_; }
  void tlen(double vData) { tlen_ = vData; }
  double tlen() const { return tlen_; }
  void Ten(std::int16_t Index1, std::int16_t Index2, double vData);
  double Ten(std::int16_t Index1, std::int16_t Index2) const;
  void Gnmi(std::int16_t Index, double vData);
  double Gnmi(std::int16_t Index) const;
  void Gnmf(std::int16_t Index1, std::int16_t Index2, double vData);
  double Gnmf(std::int16_t Index1, std::int16_t Index2) const;
  void Gnmc(std::int16_t Index, double vData);
  double Gnmc(std::int16_t Index) const;
  void Gnms(std::int16_t Index, double vData);
  double Gnms(std::int16_t Index) const;
  void Gnmb(std::int16_t Index1, std::int16_t Index2, double vData);
  double Gnmb(std::int16_t Index1, std::int16_t Index2) const;
  void Wlimk(double vData) { wlimk_ = vData; }
  double Wlimk() const { return wlimk_; }

  std::string Md(std::int16_t Index) const;
  std::string Vd(std::int16_t Index) const;
  std::string ans(std::int16_t Index) const;
  double Wlim() const { return wlim_; }
  double TAs() const { return tas_; }
  double U() const { return u_; }
  double k() const { return k_; }
  double j() const { return j_; }
  double p() const { return p_; }
  std::string TGnmf(std::int16_t Index) const;
  double Be() const { return be_; }
  double Nn() const { return nn_; }
  double fyk() const { return fyk_; }
  std::string fyd(std::int16_t Index) const;
  double fdck() const { return fdck_; }
  std::string fdcd(std::int16_t Index) const;
  double Mud() const { return mud_; }
  double Vyd() const { return vyd_; }
  double Vcd() const { return vcd_; }
  double Betad() const { return betad_; }
  double Betap() const { return betap_; }
  double Betan() const { return betan_; }
  std::string fvcd(std::int16_t Index) const;
  double Sigmas() const { return sigmas_; }
  double k1() const { return k1_; }
  double Es() const { return es_; }
  double TekD() const { return tek_d_; }
  std::int16_t WlimFlag() const { return wlim_flag_; }
  void WlimFlag(double vNewValue);
  double k2() const { return k2_; }
  double k3() const { return k3_; }

 private:
  using Row = std::array<double, 3>;
  double ban_atsu_ = 0, kaburi_ = 0, katan_ = 0, tenba_ = 0, pit_ = 0, tlen_ = 0, wlimk_ = 0;
  std::array<Row, 3> ten_{}, gnmf_{}, gnmb_{};
  Row gnmi_{}, gnmc_{}, gnms_{};
  std::int16_t wlim_flag_ = 0;

  double ec_ = 0, es_ = 0, fyk_ = 0, fdck_ = 0, k1_ = 0, k2_ = 0, k3_ = 0;
  Row fyd_{}, fdcd_{}, fvcd_{}, tgnmf_{}, md_{}, vd_{};
  std::array<double, 5> ans_{};
  double nn_ = 0, be_ = 0, tas_ = 0, u_ = 0, p_ = 0, k_ = 0, j_ = 0, mud_ = 0;
  double betad_ = 0, betap_ = 0, betan_ = 0, vyd_ = 0, vcd_ = 0, sigmas_ = 0, wlim_ = 0, tek_d_ = 0;
  std::string tek_kei_;
};

}  // namespace kpz
