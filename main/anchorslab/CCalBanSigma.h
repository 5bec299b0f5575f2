#pragma once
// Allowable-stress check of a one-metre strip of the anchor slab (modular ratio
// 15): bar, concrete, shear and bond stresses of one design state against their
// allowables, for the smallest passing bar size or one fixed size. Setters and
// getters share the property's name; bad data throws BanCheckError.

#include <cstdint>
#include <string>

#include "main/anchorslab/ban_bars.h"

namespace kpz {

class CCalBanSigma {
 public:
  // inCase: design state (0 persistent; any other multiplies defaults by 1.5).
  // outerrno 1 (after the error box) when f'ck has no concrete class.
  void SetSigma(std::int16_t inCase, std::int16_t inTksyu, double infdck, std::int16_t& outerrno);
  // inCase: direction (0 horizontal bars, else vertical); inUseTk a bar index,
  // or negative for the smallest passing size.
  void CalSigma(std::int16_t inCase, std::int16_t inUseTk, std::int16_t& outTekSyu);
  bool Passes() const;

  void Tauzeroa(double vData) { tauzeroa_ = vData; }
  double Tauzeroa() const { return tauzeroa_; }
  void Taua(double vData) { taua_ = vData; }
  double Taua() const { return taua_; }
  void Sigmaca(double vData) { sigmaca_ = vData; }
  double Sigmaca() const { return sigmaca_; }
  void Sigmasa(double vData) { sigmasa_ = vData; }
  double Sigmasa() const { return sigmasa_; }
  void tlen(double vData) { tlen_ = vData; }
  double tlen() const { return tlen_; }
  void Ten(double vData) { ten_ = vData; }
  double Ten() const { return ten_; }
  void Pit(double vData) { pit_ = vData; }
  double Pit() const { return pit_; }
  void Kaburi(double vData) { kaburi_ = vData; }
  double Kaburi() const { return kaburi_; }
  void BanAtsu(double vData) { ban_atsu_ = vData; }
  double BanAtsu() const { return ban_atsu_; }
  void Katan(double vData) { katan_ = vData; }
  double Katan() const { return katan_; }
  void Tenba(double vData) { tenba_ = vData; }
  double Tenba() const { return tenba_; }
  std::string TekKei() const { return tek_kei_; }
  double TAs() const { return tas_; }
  double U() const { return u_; }
  double k() const { return k_; }
  double j() const { return j_; }
  double p() const { return p_; }
  double Be() const { return be_; }
  double M() const { return m_; }
  double S() const { return s_; }
  double Sigmas() const { return sigmas_; }
  double Sigmac() const { return sigmac_; }
  double Tau() const { return tau_; }
  double Tauzero() const { return tauzero_; }

 private:
  double tauzeroa_ = 0, taua_ = 0, sigmaca_ = 0, sigmasa_ = 0;
  double tlen_ = 0, ten_ = 0, pit_ = 0, kaburi_ = 0, ban_atsu_ = 0, katan_ = 0, tenba_ = 0;
  double tas_ = 0, u_ = 0, k_ = 0, j_ = 0, p_ = 0, be_ = 0, m_ = 0, s_ = 0;
  double sigmas_ = 0, sigmac_ = 0, tau_ = 0, tauzero_ = 0;
  std::string tek_kei_;
};

}  // namespace kpz
