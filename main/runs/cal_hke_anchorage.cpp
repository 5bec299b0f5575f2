// Blocks 7 to 14 of CAL_HKE.DAT. Every block has the same number of lines
// whatever the anchorage type, since HIKAE reads by position.

#include "main/runs/cal_hke_blocks.h"

namespace kpz::hke {
namespace {

// Block 7: anchorage (21 lines; lines 2 to 8 and 18 by anchorage type).
void write_anchorage(CalInputFile& out, const DesignData& data) {
  // Each kind of anchorage keeps its input in its own record: slabs in HikaebanJk, coupled piles
  // in HikaekumiJk, the rest in HikaeJk. Lines without a choice below read HikaeJk for every type,
  // so its values reach the file even when a slab is designed.
  const auto& hikae = data.HikaeJk;
  const auto& slab = data.HikaebanJk;
  const auto& kumi = data.HikaekumiJk;
  const int type = data.SekkeiJk.anchorage_type;
  const bool is_slab = slab_variant(type);
  const bool is_kumi = type == SekkeiJkRecord::kCoupledPiles;
  out.integer(hikae.pile_embedment_method + 1, "$控え矢板計算SW");
  // Only "from the design sea bed" is told apart; HIKAE derives the other starts.
  const int plane_start = is_slab ? slab.active_plane_start : is_kumi ? kumi.active_plane_start : hikae.active_plane_start;
  // A stored 0 gives 1, and any other start gives 2.
  out.fixed(plane_start == 0 ? "1 " : "2 ", "$崩壊角立ち上げ位置SW");
  out.integer(is_slab ? slab.deflection_flag : is_kumi ? kumi.deflection_flag : hikae.deflection_flag,
              "$たわみ曲線法の場合のフラグ");
  const char* surcharge_keys[4] = {"$上載荷重考慮フラグ(主働土圧)", "$上載荷重考慮フラグ(受働土圧)",
                                   "$上載荷重考慮フラグ(主働崩壊角)", "$上載荷重考慮フラグ(受働崩壊角)"};
  // Only slabs have a choice about the surcharge. The other types send 1 for all four flags under
  // the same keys, so the block keeps its length. The keys are ordered pressure before angle and
  // active before passive, which the slab lines have to follow.
  if (is_slab) {
    out.integer(slab.surcharge_in_pressure[0], surcharge_keys[0]);
    out.integer(slab.surcharge_in_pressure[1], surcharge_keys[1]);
    out.integer(slab.surcharge_in_angle[0], surcharge_keys[2]);
    out.integer(slab.surcharge_in_angle[1], surcharge_keys[3]);
  } else {
    for (const char* key : surcharge_keys) out.fixed("1 ", key);
  }
  // A slab record has no setting for the intersection, so code 1 is sent in its place.
  out.integer(is_slab ? 1 : is_kumi ? kumi.plane_intersection : hikae.plane_intersection, "$崩壊面交点位置SW");
  // These three stored choices count from 0 and the file counts from 1, so the first option of
  // each list is written as 1.
  out.integer(hikae.section_mode + 1, "$控え矢板の指定方法");
  out.integer(hikae.u_pile_type + 1, "$Ｕ型矢板の指定方法");
  out.integer(hikae.grade + 1, "$許容応力SW");
  // Every state's line carries the persistent yield stress.
  out.raw_real(hikae.yield_stress[0], "$降伏応力度");
  out.raw_real(hikae.yield_stress[0], "$降伏応力度");
  out.raw_real(hikae.yield_stress[0], "$降伏応力度[けん引時]");
  out.formatted(hikae.allowable_disp[0], "###0.00 ", "$許容変位量(常時)");
  out.formatted(hikae.allowable_disp[1], "###0.00 ", "$許容変位量(地震時)");
  out.formatted(hikae.allowable_disp[2], "###0.00 ", "$許容変位量(けん引時)");
  // A slab has no pile stiffness to give, so its line carries zero. For piles the value comes from
  // the record of the chosen type.
  if (is_slab)
    out.raw_real(0.0, "$ヤング係数[実数部]");
  else
    out.formatted(is_kumi ? kumi.young_modulus : hikae.young_modulus, "###0.0 ", "$ヤング係数[実数部]");
  // The exponent is zero for every type, so the line above has to carry the whole modulus.
  out.raw_real(0.0, "$ヤング係数[指数部]");
  out.formatted(hikae.effective_width[0], "###0.000 ", "$地盤の有効幅");
  out.formatted(hikae.effective_width[1], "###0.000 ", "$控え工の有効幅");
}

// The kh methods' line 3 of block 8: the input of the chosen method and its key.
struct KhInputs {
  // Callers fill this by position, and since every member is a double, a changed order would
  // compile and send the wrong input. Both brace lists further down must be changed together with
  // it.
  double n_yokoyama, n_1500n, n_road_bridge, cohesion, e0, n_fukuoka_uto, n_correlation;
};

// Exactly one line is written whichever method is chosen. Cohesion and E0 bring their own key,
// because the line then no longer holds an N value, while the other cases use the caller's n_key.
// With a directly given kh the input is zero, since the coefficient itself has already gone out on
// the line before.
void write_kh_input(CalInputFile& out, int method, const KhInputs& in, const char* n_key) {
  switch (method) {
    case HikaeJkRecord::kKhGiven: out.raw_real(0.0, n_key); break;
    case HikaeJkRecord::kKhYokoyama: out.formatted(in.n_yokoyama, "###0.0 ", n_key); break;
    case HikaeJkRecord::kKh1500N: out.formatted(in.n_1500n, "###0.0 ", n_key); break;
    case HikaeJkRecord::kKhRoadBridge: out.formatted(in.n_road_bridge, "###0.0 ", n_key); break;
    case HikaeJkRecord::kKhFromCohesion: out.formatted(in.cohesion, "###0.000 ", "$粘着力"); break;
    case HikaeJkRecord::kKhFromE0: out.formatted(in.e0, "#####0.0 ", "$E0"); break;
    case HikaeJkRecord::kKhFukuokaUto: out.formatted(in.n_fukuoka_uto, "###0.0 ", n_key); break;
    // Takes the one method not named above. The range check made before the build keeps other
    // numbers from ending up here.
    default: out.formatted(in.n_correlation, "###0.0 ", n_key); break;
  }
}

// Block 8 of an anchor sheet pile or vertical pile (7 lines).
void write_pile_subgrade(CalInputFile& out, const HikaeJkRecord& hikae) {
  const char* switch_key = "$kh,ks,kc計算SW";
  const char* value_key = "$地盤反力係数･横抵抗定数SW";
  const char* n_key = "$Ｎ値･Ｎ値増加率";
  // Chang's method works with kh and the other pile methods with kc. Both branches write six lines
  // and share the last one, so the block has seven in either case.
  if (hikae.pile_embedment_method == HikaeJkRecord::kChang) {
    out.integer(hikae.kh_method + 1, switch_key);
    // The value line and the input line complement each other: a given kh is printed here and
    // followed by a zero input, while a derived kh is zero here and followed by the input of its
    // method.
    if (hikae.kh_method == HikaeJkRecord::kKhGiven)
      out.formatted(hikae.kh_direct, "#####0.0 ", value_key);
    else
      out.raw_real(0.0, value_key);
    write_kh_input(out, hikae.kh_method,
                   {hikae.n_yokoyama, hikae.n_1500n, hikae.n_road_bridge, hikae.cohesion_for_kh, hikae.e0_for_kh,
                    hikae.n_fukuoka_uto, hikae.n_correlation},
                   n_key);
    out.formatted(hikae.loading_width, "#####0.0 ", "$(道路橋)矢板壁の場合の換算載荷幅");
    out.formatted(hikae.kh_alpha[0], "#####0 ", "$(道路橋)常時のα");
    out.formatted(hikae.kh_alpha[1], "#####0 ", "$(道路橋)地震時のα");
  } else {
    // Code 1 means kc is given and code 2 that it is to be derived. Deriving it needs the mean N
    // value for C-type ground, and otherwise the increase of N, printed with two decimals instead
    // of one.
    if (hikae.kc_method == HikaeJkRecord::kKcGiven) {
      out.fixed("1 ", switch_key);
      out.formatted(hikae.kc_direct, "#####0.0 ", value_key);
      out.raw_real(0.0, n_key);
    } else {
      out.fixed("2 ", switch_key);
      out.raw_real(0.0, value_key);
      if (hikae.pile_embedment_method == HikaeJkRecord::kCGround)
        out.formatted(hikae.n_mean, "###0.0 ", n_key);
      else
        out.formatted(hikae.n_increase, "###0.00 ", n_key);
    }
    // The road-bridge inputs apply to Chang's method only. Zeros hold their three lines here.
    out.raw_real(0.0, "$(道路橋)矢板壁の場合の換算載荷幅(ダミー)");
    out.raw_real(0.0, "$(道路橋)常時のα(ダミー)");
    out.raw_real(0.0, "$(道路橋)地震時のα(ダミー)");
  }
  out.integer(hikae.k_reduction, "$Ｋ値の低減SW");
}

// Block 8 of the other anchorage types, from the coupled-pile record (7 lines).
void write_kumi_subgrade(CalInputFile& out, const HikaekumiJkRecord& kumi) {
  // Serves slabs as well as coupled piles, because every type other than the anchor pile comes
  // here. The kh method is therefore range-checked for slabs too.
  out.integer(kumi.kh_method + 1, "$kh計算SW");
  if (kumi.kh_method == HikaeJkRecord::kKhGiven)
    out.formatted(kumi.kh_direct, "#####0.0 ", "$地盤反力係数");
  else
    out.raw_real(0.0, "$地盤反力係数");
  write_kh_input(out, kumi.kh_method,
                 {kumi.n_yokoyama, kumi.n_1500n, kumi.n_road_bridge, kumi.cohesion_for_kh, kumi.e0_for_kh,
                  kumi.n_fukuoka_uto, kumi.n_correlation},
                 "$Ｎ値");
  // The converted loading width is for sheet pile walls only and is a placeholder here, but the
  // two α values are real input.
  out.raw_real(0.0, "$(道路橋)矢板壁の場合の換算載荷幅(ダミー)");
  out.formatted(kumi.kh_alpha[0], "#####0 ", "$(道路橋)常時のα");
  out.formatted(kumi.kh_alpha[1], "#####0 ", "$(道路橋)地震時のα");
  out.integer(kumi.k_reduction, "$Ｋ値の低減SW");
}

// Block 9: corrosion, embedment and replacement soil of the anchorage (25 lines).
void write_corrosion_embedment(CalInputFile& out, const DesignData& data) {
  const auto& hikae = data.HikaeJk;
  const auto& fusyoku = data.FusyokuJk;
  const auto& dosou = data.DosouJk;
  constexpr int anchor = FusyokuJkRecord::kMemberAnchor;
  out.raw_real(fusyoku.member_years[anchor], "$控え矢板耐用年数");
  out.formatted(fusyoku.member_rate[anchor], "###0.000 ", "$控え矢板腐食速度");
  out.formatted(fusyoku.member_allowance[anchor], "###0.0 ", "$控え矢板腐食しろ");
  out.integer(fusyoku.anchor_reduction, "$低減率");
  out.integer(fusyoku.digits, "$有効桁数");
  // Only coupled piles have their own protrusion lengths. Slabs share those of the sheet pile
  // record. The three entries are persistent, seismic and traction.
  const auto& protrusion = data.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles
                               ? data.HikaekumiJk.virtual_protrusion
                               : hikae.virtual_protrusion;
  out.formatted(protrusion[0], "###0.000 ", "$突出長(常時)");
  out.formatted(protrusion[1], "###0.000 ", "$突出長(地震時)");
  out.formatted(protrusion[2], "###0.000 ", "$突出長(けん引時)");
  out.integer(hikae.virtual_protrusion_ref, "$仮想突出長フラグ");
  out.formatted(data.SekkeiJk.anchor_top_to_tie, "###0.00 ", "$控え工天端からの長さ");
  // A factor of zero or less counts as not entered and is replaced by 3.00, while an entered 1.2
  // is printed as 1.20. The record keeps its own value, so the default appears only in the file.
  if (hikae.embedment_factor > 0)
    out.formatted(hikae.embedment_factor, "###0.00 ", "$根入れ長係数");
  else
    out.fixed("3.00 ", "$根入れ長係数");
  out.raw_real(hikae.embedment_rounding, "$根入れ長丸め単位");
  out.integer(hikae.embedment_depth_input, "$根入れ深度入力SW");
  out.raw_real(hikae.embedment_depth, "$根入れ深度(m)");
  // With any mode other than 1 the stored efficiencies are ignored and 1.00 is sent, which means
  // no reduction: a stored 0.80 has no effect until the mode is 1.
  const bool joints = hikae.joint_efficiency_mode == 1;
  const std::pair<double, const char*> efficiencies[3] = {
      {hikae.joint_efficiency_embedment, "$矢板の低減率[根入れ長(I)]"},
      {hikae.joint_efficiency_section_i, "$矢板の低減率[矢板断面(I)]"},
      {hikae.joint_efficiency_section_z, "$矢板の低減率[矢板断面(Z)]"},
  };
  // The array order is the line order: embedment I, section I, section Z.
  for (const auto& [value, key] : efficiencies) {
    if (joints)
      out.formatted(value, "###0.00 ", key);
    else
      out.fixed("1.00 ", key);
  }
  out.integer(hikae.position_mode, "$控え工位置設定フラグ");
  out.raw_real(hikae.tie_level, "$控え矢板・直杭タイ材取り付け位置");
  // The replacement soil values are written even if no replacement is chosen, so the switch alone
  // tells HIKAE whether they matter.
  out.integer(dosou.replacement_soil + 1, "$置き換え土SW");
  out.formatted(dosou.replacement_soil_props[0], "###0.000 ", "$土の単重[飽和]");
  out.formatted(dosou.replacement_soil_props[1], "###0.000 ", "$土の単重[湿潤]");
  out.formatted(dosou.replacement_soil_props[2], "###0.0 ", "$土の内部摩擦角");
  out.formatted(dosou.replacement_surcharge[0], "###0.000 ", "$上載荷重[常時]");
  out.formatted(dosou.replacement_surcharge[1], "###0.000 ", "$上載荷重[地震時]");
}

// Block 10: the anchorage's chosen sheet piles; the PC lists only for the free PC choice.
void write_anchor_picks(CalInputFile& out, const HikaeJkRecord& hikae) {
  // Two pairs of lists exist, but the file has room for one pair. Apart from the picked PC mode,
  // every mode sends the steel lists.
  const bool pc = hikae.section_mode == HikaeJkRecord::kPcPicked;
  const int count = pc ? hikae.pc_pick_count : hikae.steel_pick_count;
  const PickList& picks = pc ? hikae.pc_picks : hikae.steel_picks;
  // The count lets HIKAE find the end of the list, so a count of 0 is followed directly by the
  // next count. Three picks and no added ones give 1 + 3 + 1 lines.
  out.integer(count, "$任意矢板指定数");
  for (int i = 0; i < count; ++i) out.integer(picks[i], "$任意矢板指定番号");
  // Picks from the user's added sheet piles form a second list with its own count, as their
  // numbers refer to another table.
  const int user_count = pc ? hikae.pc_user_pick_count : hikae.steel_user_pick_count;
  const PickList& user_picks = pc ? hikae.pc_user_picks : hikae.steel_user_picks;
  out.integer(user_count, "$任意追加矢板指定数");
  for (int i = 0; i < user_count; ++i) out.integer(user_picks[i], "$任意追加矢板指定番号");
}

// Block 11: steel pipe piles; a row counts with its diameter or its thickness.
void write_pipe_piles(CalInputFile& out, const std::array<KokanKuiRow, kPileRowSize>& rows) {
  // Either dimension is enough, so a half-filled row with thickness 9 and diameter 0 is still
  // written and counted. Each row takes five lines.
  auto in_use = [](const KokanKuiRow& row) { return row.diameter > 0 || row.thickness > 0; };
  int count = 0;
  for (int i = 0; i < kPileRowsInUse; ++i) count += in_use(rows[i]) ? 1 : 0;
  out.integer(count, "$鋼管杭数");
  for (int i = 0; i < kPileRowsInUse; ++i) {
    const KokanKuiRow& row = rows[i];
    if (!in_use(row)) continue;
    out.formatted(row.diameter, "###0.0 ", "$鋼管杭外形");
    out.formatted(row.thickness, "###0.0 ", "$鋼管杭厚さ");
    out.formatted(row.i, "###0 ", "$鋼管杭 I");
    out.formatted(row.z, "###0 ", "$鋼管杭 Z");
    // A constant that closes every pipe row. Leaving it out would shift all the rows after it.
    out.fixed("9.0 ", "$鋼管杭の場合9.0");
  }
}

// Block 12: H-steel piles; a row counts with all four dimensions.
void write_h_piles(CalInputFile& out, const std::array<HKuiRow, kPileRowSize>& rows) {
  // Stricter than the pipe test: a row with 300, 300 and 10 but no flange thickness is left out.
  // Count and output share this test, so they stay in step.
  auto in_use = [](const HKuiRow& row) {
    return row.height > 0 && row.width > 0 && row.web > 0 && row.flange > 0;
  };
  int count = 0;
  for (int i = 0; i < kPileRowsInUse; ++i) count += in_use(rows[i]) ? 1 : 0;
  out.integer(count, "$Ｈ形鋼数");
  // The loop ends at kPileRowsInUse and not at the array size, as in the count above. Rows beyond
  // that limit never reach the file.
  for (int i = 0; i < kPileRowsInUse; ++i) {
    const HKuiRow& row = rows[i];
    if (!in_use(row)) continue;
    out.formatted(row.height, "###0.0 ", "$Ｈ形鋼 H");
    out.formatted(row.width, "###0.0 ", "$Ｈ形鋼 B");
    out.formatted(row.web, "###0.0 ", "$Ｈ形鋼 t1");
    out.formatted(row.flange, "###0.0 ", "$Ｈ形鋼 t2");
    out.formatted(row.i, "###0 ", "$Ｈ形鋼 I");
    out.formatted(row.z, "###0 ", "$Ｈ形鋼 Z");
  }
}

// Block 13: anchor slab (6 lines, every anchorage type).
void write_slab(CalInputFile& out, const HikaebanJkRecord& slab) {
  // Written even when no slab is designed, since coupled piles and anchor piles still need these
  // six lines in place.
  out.formatted(slab.slab_top, "###0.00 ", "$控え版天端高");
  out.formatted(slab.slab_bottom, "###0.00 ", "$控え版下端高");
  out.formatted(slab.tie_level, "###0.00 ", "$ﾀｲ材取付け高");
  out.formatted(slab.safety_factor[0], "###0.0 ", "$安全率[常時]");
  out.formatted(slab.safety_factor[1], "###0.0 ", "$安全率[地震時]");
  out.formatted(slab.safety_factor[2], "###0.0 ", "$安全率[けん引時]");
}

// Block 14: coupled raked piles (45 lines, every anchorage type).
void write_coupled_piles(CalInputFile& out, const HikaekumiJkRecord& kumi) {
  // The first 12 lines describe the cap and the calculation choices. Two pipe piles with 7 lines
  // each, two H piles with 9 lines each and the closing divisor bring the block to 45.
  out.formatted(kumi.cap_top, "###0.00 ", "$控え組杭上部工天端高");
  out.formatted(kumi.cap_bottom, "###0.00 ", "$控え組杭上部工下端高");
  out.formatted(kumi.cap_width, "###0.00 ", "$控え組杭上部工幅");
  out.formatted(kumi.tie_level, "###0.00 ", "$ﾀｲ材取付け高");
  out.formatted(kumi.top_to_tie, "###0.00 ", "$控え工天端からﾀｲ材取付け点までの長さ");
  out.integer(kumi.calc_method, "$控え組杭計算方法");
  out.integer(kumi.moment_method, "$控え組杭モーメント計算方法");
  out.integer(kumi.surcharge_flag, "$控え組杭上載荷重考慮フラグ");
  out.raw_real(kumi.concrete_unit_weight, "$コンクリートの単重");
  out.integer(kumi.head_spring_push, "$杭頭軸方向ばね係数フラグ(押し込み杭)");
  out.integer(kumi.head_spring_pull, "$杭頭軸方向ばね係数フラグ(引き抜き杭)");
  // The pile kind does not affect what is written below: both the pipe pair and the H pair go out,
  // and this flag is what tells them apart for the reader.
  out.integer(kumi.pile_kind, "$控え組杭杭フラグ    ");
  // The index runs over the two piles of the pair. All lines of one pile come before those of the
  // other, so the loop must not be split by property.
  for (int p = 0; p < 2; ++p) {
    out.formatted(kumi.pipe_bottom[p], "###0.00 ", "$杭の下端深度");
    out.formatted(kumi.pipe_diameter[p], "###0.0 ", "$鋼管杭外形");
    out.formatted(kumi.pipe_thickness[p], "###0.0 ", "$鋼管杭厚さ");
    out.formatted(kumi.pipe_i[p], "###0 ", "$鋼管杭 I");
    out.formatted(kumi.pipe_z[p], "###0 ", "$鋼管杭 Z");
    out.integer(kumi.pipe_grade[p], "$鋼管杭材質");
    out.formatted(kumi.pipe_angle[p], "###0.0 ", "$傾斜角");
  }
  // An H pile has nine lines against seven for a pipe, because four dimensions replace diameter
  // and thickness. A field added to one loop changes the total length of the block.
  for (int p = 0; p < 2; ++p) {
    out.formatted(kumi.h_bottom[p], "###0.00 ", "$杭の下端深度");
    out.formatted(kumi.h_height[p], "###0.0 ", "$H");
    out.formatted(kumi.h_width[p], "###0.0 ", "$B");
    out.formatted(kumi.h_web[p], "###0.0 ", "$t1");
    out.formatted(kumi.h_flange[p], "###0.0 ", "$t2");
    out.formatted(kumi.h_i[p], "###0 ", "$Ｈ形鋼 I");
    out.formatted(kumi.h_z[p], "###0 ", "$Ｈ形鋼 Z");
    out.integer(kumi.h_grade[p], "$鋼管杭材質");
    out.formatted(kumi.h_angle[p], "###0.0 ", "$傾斜角");
  }
  // The X in qu = N/X: with N = 20, a divisor of 40 gives qu = 0.5.
  out.formatted(kumi.qu_divisor, "###0.0 ", "$qu=N/X 計算時の分母の値（Ｘ）　通常 40.0～80.0");
}

}  // namespace

// Runs blocks 7 to 14 in file order. Only block 8 has two writers, and both give seven lines. The
// others are called for every anchorage type. Blocks 10 to 12 vary in length with their own
// counts, which is why each count is written before its rows.
void write_anchorage_blocks(CalInputFile& out, const DesignData& data) {
  write_anchorage(out, data);
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile)
    write_pile_subgrade(out, data.HikaeJk);
  else
    write_kumi_subgrade(out, data.HikaekumiJk);
  write_corrosion_embedment(out, data);
  write_anchor_picks(out, data.HikaeJk);
  write_pipe_piles(out, data.HikaeJk.pipe_piles);
  write_h_piles(out, data.HikaeJk.h_piles);
  write_slab(out, data.HikaebanJk);
  write_coupled_piles(out, data.HikaekumiJk);
}

}  // namespace kpz::hke
