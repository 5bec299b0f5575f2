#include "frame/pmbuild/pmbuild.h"

#include <array>
#include <memory>

#include "engines/kit/clear.h"
#include "engines/kit/engine.h"
#include "frame/common/caldata.h"
#include "frame/common/readers.h"

namespace kpz::frame {
namespace {

// The designs the main program refuses before it starts this program: without
// them there is no situation 1, no reaction table or no anchor to model.
constexpr const char* kNoVariableSituation = "(ERROR)-本計算は、地震時の検討が含まれている必要があります。";
constexpr const char* kDeflectionCurve = "(ERROR)-本計算は、現在のところたわみ曲線法には対応していません。";
constexpr const char* kAnchorSlab = "(ERROR)-本計算は、現在のところ控え版には対応していません。";

constexpr int kModelledSituation = 1;
constexpr int kModelledCase = 1;

struct CaseTables {
  std::unique_ptr<ReactionLoadTable> reactions;
  std::unique_ptr<OtherForceTable> forces;
};

struct Inputs {
  FrameBuildState state{};
  std::array<std::array<CaseTables, kMaxCases>, kMaxSituations> cases;
  std::unique_ptr<WallSection> section;
  std::unique_ptr<KokenAnchorData> koken;
  std::unique_ptr<ChangAnchorData> chang;
  std::array<std::unique_ptr<MomentCurveData>, 6> curves;
  std::unique_ptr<KumikuiData> kumikui;
};

void read_doatsu_ecj(Inputs& in) {
  HandoverFile file = HandoverFile::open("DOATSU.ECJ");
  read_doatsu_ecj_header(file, in.state);
  if (in.state.situation_count < 2) kit::stop_with_error(kNoVariableSituation);
  read_doatsu_ecj_pairs(file, in.state);
}

void read_neire_ecj(Inputs& in) {
  FrameBuildState& s = in.state;
  HandoverFile file = HandoverFile::open("NEIRE.ECJ");
  read_neire_ecj_header(file, s);
  if (s.embedment_method != 1) kit::stop_with_error(kDeflectionCurve);
  for (int situation = 0; situation < s.situation_count; ++situation)
    for (int c = 0; c < case_count(s, situation); ++c) {
      CaseTables& tables = in.cases[situation][c];
      tables.reactions =
          kit::allocate_cleared<ReactionLoadTable>("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法反力計算用の領域が確保できません.");
      tables.forces = kit::allocate_cleared<OtherForceTable>("(ERROR)-その他外力用データ領域が確保できません.");
      if (c == 0) continue;
      read_neire_ecj_reactions(file, *tables.reactions);
      read_neire_ecj_other_forces(file, *tables.forces);
    }
  in.section = kit::allocate_cleared<WallSection>("(ERROR)-矢板の断面計算用領域が確保できません.");
  read_neire_ecj_section(file, *in.section);
}

void read_hikae_ecj(Inputs& in) {
  FrameBuildState& s = in.state;
  HandoverFile file = HandoverFile::open("HIKAE.ECJ");
  read_hikae_ecj_header(file, s);
  if (s.anchorage_type == 1) kit::stop_with_error(kAnchorSlab);
  if (s.anchorage_type != 0 && s.anchorage_type != 2) file.refuse();
  if (s.anchorage_type == 2) {
    in.kumikui = kit::allocate_cleared<KumikuiData>("(ERROR)-控え組杭検討用の領域が確保できません.");
    read_hikae_ecj_coupled_piles(file, *in.kumikui);
  } else if (s.anchor_method == 1 || s.anchor_method == 2) {
    in.koken = kit::allocate_cleared<KokenAnchorData>("(ERROR)-(控え工)港研方式用のメモリーが確保できません.");
    read_hikae_ecj_phri(file, *in.koken);
  } else {
    in.chang = kit::allocate_cleared<ChangAnchorData>("(ERROR)-(控え工)チャンの方式用のメモリーが確保できません.");
    for (auto& curve : in.curves)
      curve = kit::allocate_cleared<MomentCurveData>("(ERROR)-モーメント図作成用データ領域が確保できません.");
    read_hikae_ecj_chang(file, *in.chang);
    for (auto& curve : in.curves) read_hikae_ecj_moment_curve(file, *curve);
  }
  read_hikae_ecj_tail(file, s, false);
}

}  // namespace

void make_caldata_once() {
  Inputs in;
  FrameBuildState& s = in.state;
  {
    HandoverFile file = HandoverFile::open("CECJDATA");
    read_cecjdata(file, s);
  }
  {
    HandoverFile file = HandoverFile::open("PARICAL.DAT");
    read_parical_dat(file, s);
  }
  read_doatsu_ecj(in);
  read_neire_ecj(in);
  read_hikae_ecj(in);

  const EarthPressurePair& pair = s.pairs[kModelledSituation][1];
  s.seabed_pressure_above = pair.seabed_pressure_above;
  s.seabed_pressure_below = pair.seabed_pressure_below;
  s.toe_water_pressure = pair.toe_water_pressure;
  s.embedded_unit_weight = pair.embedded_unit_weight;
  s.embedded_active_coefficient = pair.embedded_active_coefficient;

  const CaseTables& modelled = in.cases[kModelledSituation][kModelledCase];
  write_caldata(s, s.result_path,
                {modelled.reactions.get(), modelled.forces.get(), in.section.get(), in.chang.get(), in.koken.get(),
                 in.kumikui.get()});
}

}  // namespace kpz::frame
