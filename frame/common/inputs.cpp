/*
 * Loads a run's starting data file by file, where earlier files decide how later ones are read.
 * DOATSU.ECJ gives the situation count and traction flag that bound the loops over NEIRE.ECJ;
 * CECJDATA gives the anchor method that helps to pick the block of HIKAE.ECJ. The tables are
 * allocated cleared, owned by ProposedModelInputs and lent out as plain pointers. Changing the
 * order of the loads would make these choices on values not yet read.
 */
#include "frame/common/inputs.h"

#include "engines/kit/clear.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/doatsu_ecj.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/handover/neire_files.h"
#include "frame/common/readers.h"

namespace kpz::frame {
namespace {

// The designs the main program refuses before it starts these programs.
constexpr const char* kNoVariableSituation = "(ERROR)-本計算は、地震時の検討が含まれている必要があります。";
constexpr const char* kDeflectionCurve = "(ERROR)-本計算は、現在のところたわみ曲線法には対応していません。";
constexpr const char* kAnchorSlab = "(ERROR)-本計算は、現在のところ控え版には対応していません。";

void load_doatsu_ecj(ProposedModelInputs& in, const InputOptions& options) {
  HandoverFile file = HandoverFile::open(kit::handover::kDoatsuEcjFileName);
  read_doatsu_ecj(file, in.state);
  // Situations count from 0: with a count of 1 only index 0 exists, and a program that models
  // situation 1 would have no data.
  if (options.require_variable_situation && in.state.situation_count < 2) kit::stop_with_error(kNoVariableSituation);
}

void load_neire_ecj(ProposedModelInputs& in) {
  FrameBuildState& s = in.state;
  HandoverFile file = HandoverFile::open(kit::handover::neire::kEcjFileName);
  read_neire_ecj_header(file, s);
  // Only the free-earth-support method hands over the reaction tables a frame model loads.
  if (s.embedment_method != 1) kit::stop_with_error(kDeflectionCurve);
  for (int situation = 0; situation < s.situation_count; ++situation)
    for (int c = 0; c < case_count(s, situation); ++c) {
      CaseTables& tables = in.cases[situation][c];
      tables.reactions =
          kit::allocate_cleared<ReactionLoadTable>("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法反力計算用の領域が確保できません.");
      tables.forces = kit::allocate_cleared<OtherForceTable>("(ERROR)-その他外力用データ領域が確保できません.");
      // Case 0 has no lines in NEIRE.ECJ. Its tables exist but stay cleared; reading here would
      // consume the lines of case 1 and shift all that follow.
      if (c == 0) continue;
      read_neire_ecj_reactions(file, *tables.reactions);
      read_neire_ecj_other_forces(file, *tables.forces);
    }
  in.section = kit::allocate_cleared<WallSection>("(ERROR)-矢板の断面計算用領域が確保できません.");
  read_neire_ecj_section(file, *in.section);
}

void load_hikae_ecj(ProposedModelInputs& in, const InputOptions& options) {
  FrameBuildState& s = in.state;
  HandoverFile file = HandoverFile::open(kit::handover::hikae::kEcjFileName);
  read_hikae_ecj_header(file, s);
  if (s.anchorage_type == 1) kit::stop_with_error(kAnchorSlab);
  // Type 1 has already stopped above, so only 0 and 2 may go on; another value would select a
  // block the file does not hold.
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
    // The reader takes plain pointers in file order; ownership stays with in.curves.
    MomentCurveData* const curves[6] = {in.curves[0].get(), in.curves[1].get(), in.curves[2].get(),
                                        in.curves[3].get(), in.curves[4].get(), in.curves[5].get()};
    read_hikae_ecj_chang(file, *in.chang, curves);
  }
  read_hikae_ecj_tail(file, s, options.read_tie_tensions);
}

}  // namespace

// The pointers stay valid only as long as these inputs keep their tables. Anchor records that
// load_hikae_ecj did not allocate come out null. Both indices must lie within the cases array;
// they are not checked here.
CaldataRecords ProposedModelInputs::records(int situation, int case_index) const {
  const CaseTables& tables = cases[situation][case_index];
  return {tables.reactions.get(), tables.forces.get(), section.get(), chang.get(), koken.get(), kumikui.get()};
}

void read_proposed_model_inputs(ProposedModelInputs& in, const InputOptions& options) {
  {
    HandoverFile file = HandoverFile::open("CECJDATA");
    read_cecjdata(file, in.state);
  }
  {
    HandoverFile file = HandoverFile::open("PARICAL.DAT");
    read_parical_dat(file, in.state);
  }
  load_doatsu_ecj(in, options);
  load_neire_ecj(in);
  load_hikae_ecj(in, options);
}

void use_earth_pressure_of(FrameBuildState& s, int situation) {
  const EarthPressurePair& pair = s.pairs[situation][1];
  s.seabed_pressure_above = pair.seabed_pressure_above;
  s.seabed_pressure_below = pair.seabed_pressure_below;
  s.toe_water_pressure = pair.toe_water_pressure;
  s.embedded_unit_weight = pair.embedded_unit_weight;
  s.embedded_active_coefficient = pair.embedded_active_coefficient;
}

}  // namespace kpz::frame
