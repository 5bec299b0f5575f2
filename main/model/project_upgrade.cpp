/*
 * Two passes change a project in place after it is read: one replaces settings and zeroes yield
 * stresses for old version states, the other converts gravitational units to SI. The conversion
 * does not test the version itself, so the caller must ask needs_si_conversion first and run it
 * once only, or the values are scaled again. Both passes set SindoJk.kh_rounding, to 0 and to 1,
 * so the later call decides it.
 */
#include "main/model/project_upgrade.h"

#include <algorithm>
#include <cmath>

#include "main/model/helpers.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

void notice(const char* text) {
  message_box("確認", text, BoxOptions{BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

// A Young's modulus A × 10^B in kgf/cm2 to kN/mm2; the two values old versions
// offered as defaults map onto today's round values.
double young_modulus_in_si(double a, std::int16_t b) {
  // Matched on the mantissa alone, whatever the exponent. By the formula 2.1 × 10^6 would give
  // about 205.9 instead of 200; 2.0 × 10^6 does go through it and gives 196.1.
  if (a == 2.1) return 200;
  if (a == 3.5) return 35;
  return marume(a * std::pow(10.0, b) * 9.807 / std::pow(10.0, 5), 1);
}

void convert_layers(std::array<DosouRow, kLayerRowSize>& rows) {
  for (int i = 0; i < kMaxLayers; ++i) {
    DosouRow& row = rows[i];
    for (int g = 0; g < 2; ++g) {
      // Sand is rounded to whole numbers and other soils to three decimals: 1.8 becomes 18 for
      // sand and 17.652 otherwise.
      row.gamma[g] = row.soil_kind == DosouRow::kSandy ? marume(row.gamma[g] * 9.8, 0)
                                                        : marume(row.gamma[g] * 9.80665, 3);
    }
    // strength[0] is left alone, because a friction angle has no force unit.
    row.strength[1] = marume(row.strength[1] * 9.80665, 3);
    row.strength[2] = marume(row.strength[2] * 9.80665, 3);
  }
}

void convert_forces(std::array<SonotaPRow, kForceRowSize>& rows) {
  // A force of 2 becomes 19.613.
  for (int i = 0; i < kMaxForces; ++i) rows[i].force = marume(rows[i].force * 9.80665, 3);
}

}  // namespace

void upgrade_old_jk(ProjectFileRefs refs) {
  if (refs.info.file_version > 9) return;
  DesignData& d = refs.design;

  if (refs.info.calc_mode == ProjectInfoRecord::kRiverMode) {
    notice("本データは、河川モードのデータです。モードを切り替えました。");
    refs.info.calc_mode = ProjectInfoRecord::kPortMode;
  }
  if (d.SekkeiJk.design_standard != 0) d.SekkeiJk.design_standard = 0;
  if (d.SindoJk.kh_input_mode != 0) {
    notice("設計震度は直接入力のみ可能です。特性値を設定してください。");
    d.SindoJk.kh_input_mode = SindoJkRecord::kKhDirect;
  }
  d.SindoJk.kh_digits = 2;
  d.SindoJk.kh_rounding = 0;
  d.SindoJk.apparent_kh_rounding = 0;
  if (d.SindoJk.apparent_kh_mode == 1 || d.SindoJk.apparent_kh_mode == 2) {
    notice("見かけの震度式は、荒井・横井の提案式のみ設定可能です。設定を変更しました。");
    d.SindoJk.apparent_kh_mode = SindoJkRecord::kApparentAraiYokoi;
  }

  d.YaitaJk.yield_stress[0] = d.YaitaJk.yield_stress[1] = 0;
  for (int state = 0; state < 3; ++state) {
    d.TaiJk.rod_yield_stress[state][0] = d.TaiJk.rod_yield_stress[state][1] = 0;
    d.TaiJk.wale_yield_stress[state] = 0;
    d.HikaeJk.yield_stress[state] = 0;
  }

  // The method is replaced in every design, but the notice appears only when the anchorage is a
  // slab, where the setting matters to the user.
  if (d.HikaebanJk.section_method == HikaebanJkRecord::kAllowableStress) {
    if (d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorSlab) {
      notice("控え版断面検討方法に許容応力度法が設定されていますが、本システムでは選択できません。"
             "限界状態設計法に変更しました。");
    }
    d.HikaebanJk.section_method = HikaebanJkRecord::kLimitState;
  }
  if (d.HikaekumiJk.install_method == HikaekumiJkRecord::kEmbedded) {
    if (d.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles) {
      notice("杭の打設工法に埋め込み杭が設定されていますが、本システムでは選択できません。"
             "打ち込み杭に変更しました。");
    }
    d.HikaekumiJk.install_method = HikaekumiJkRecord::kDriven;
  }
}

bool needs_si_conversion(std::int16_t file_version) {
  // Listed singly because states 1 and 3 lie between them and must not be converted.
  return file_version == 0 || file_version == 2 || file_version == 4;
}

void conv_si_jk(ProjectFileRefs refs) {
  DesignData& d = refs.design;
  auto& sk = d.SekkeiJk;
  auto& ya = d.YaitaJk;
  auto& hk = d.HikaeJk;
  auto& ds = d.DosouJk;

  // The factor (9.81, 9.807, 9.80665 or 9.8) and the decimals differ by quantity; using one for
  // all would change converted values. Here 1.03 becomes 10.1.
  sk.water_unit_weight = marume(sk.water_unit_weight * 9.81, 1);
  sk.surcharge_active[0] = marume(sk.surcharge_active[0] * 9.81, 2);
  sk.surcharge_active[1] = marume(sk.surcharge_active[1] * 9.81, 2);
  d.SindoJk.kh_rounding = 1;
  d.SindoJk.hydrodynamic_switch = SindoJkRecord::kHydrodynamicNone;

  // The exponent must be read before it is cleared; afterwards the modulus holds the whole value.
  ya.young_modulus = young_modulus_in_si(ya.young_modulus, ya.digits);
  ya.digits = 0;
  ya.rowe_subgrade_modulus = 0;
  ya.mmax_tie_correction = YaitaJkRecord::kAfterCorrosion;

  hk.young_modulus = young_modulus_in_si(hk.young_modulus, hk.digits);
  hk.digits = 0;
  // From kgf/cm3 to kN/m3, without rounding: 2 becomes 19600.
  hk.kh_direct = hk.kh_direct * 9.8 / 1000 * std::pow(100.0, 3);
  // The length exponent of the constant depends on the ground type: 1 becomes 980 for the C type
  // and 98000 for the S type. Under other methods it stays unconverted.
  if (hk.pile_embedment_method == HikaeJkRecord::kCGround) {
    hk.kc_direct = hk.kc_direct * 9.8 / 1000 * std::pow(100.0, 2.5);
  } else if (hk.pile_embedment_method == HikaeJkRecord::kSGround) {
    hk.kc_direct = hk.kc_direct * 9.8 / 1000 * std::pow(100.0, 3.5);
  }

  ds.replacement_soil_props[0] = marume(ds.replacement_soil_props[0] * 9.8, 0);
  ds.replacement_soil_props[1] = marume(ds.replacement_soil_props[1] * 9.8, 0);
  ds.replacement_surcharge[0] = marume(ds.replacement_surcharge[0] * 9.807, 3);
  ds.replacement_surcharge[1] = marume(ds.replacement_surcharge[1] * 9.807, 3);
  convert_layers(ds.active_layers);
  convert_layers(ds.passive_layers);
  convert_forces(d.GairyokuJk.persistent_forces);
  convert_forces(d.GairyokuJk.seismic_forces);

  for (const SelectionFlagsRef& list : refs.tie_lists) {
    // Flag 0 stands for "every entry", so the loop runs from 0 up to and including the count: 3
    // entries set flags 0 to 3. The limit keeps it within the array, and a negative count sets
    // flag 0 only.
    const int count = std::min<int>(std::max<int>(list.count, 0), kSelectionFlagSize - 1);
    for (int j = 0; j <= count; ++j) list.selected[j] = 1;
  }
  const int wales = std::min<int>(std::max<int>(refs.wale_count, 0), kWaleFlagSize - 1);
  for (int j = 0; j <= wales; ++j) d.TaiJk.wale_selected[j] = 1;
}

}  // namespace kpz
