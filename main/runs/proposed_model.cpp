/*
 * Holds the analysis conditions of the proposed model, moves them between memory and files, and
 * decides whether a project can be computed with it. The 34 conditions come from the project's
 * .ECJ file or, failing that, from defaults built on the design data; four more numbers come from
 * PARICAL.DAT. One numbering function, slot, serves both reading and writing of the .ECJ form.
 * Readers fill a copy and hand it over only when the whole file is good. The refusal functions
 * return the first reason against a run, or nullopt, and do not change the data.
 */
#include "main/runs/proposed_model.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/runs/seismic_trial.h"
#include "platform/basic_print.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/text_tools.h"

namespace kpz {
namespace {

// Line 1 of CECJDATA: PMTRIAL and PMBUILD read at most 255 bytes with the line end.
constexpr std::size_t kMaxResultPathBytes = 254;

// Value n (1 to 34) of the file form: an integer field or a real one.
struct Slot {
  // Exactly one of the two pointers is set, and callers test integer to learn the field's type.
  std::int16_t* integer = nullptr;
  double* real = nullptr;
};

// The case numbers are the order of the values in the file, so renumbering them changes the file
// form for reader and writer alike. The pointers refer into p and are valid only as long as it is.
// Callers must keep n within 1 to 34, because any other number lands on the last field.
Slot slot(ProposedModelParams& p, int n) {
  switch (n) {
    case 1:
      return {&p.wall_method};
    case 2:
      return {nullptr, &p.rowe_subgrade_modulus};
    case 3:
      return {&p.wall_kc_method};
    case 4:
      return {nullptr, &p.wall_kc_direct};
    case 5:
      return {nullptr, &p.wall_n_mean};
    case 6:
      return {nullptr, &p.wall_n_increase};
    case 7:
      return {&p.wall_k_reduction};
    case 8:
      return {&p.anchor_method};
    case 9:
      return {&p.anchor_kh_method};
    case 10:
      return {nullptr, &p.anchor_kh_direct};
    case 11:
      return {nullptr, &p.anchor_n_yokoyama};
    case 12:
      return {nullptr, &p.anchor_n_1500n};
    case 13:
      return {nullptr, &p.anchor_n_road_bridge};
    case 14:
      return {nullptr, &p.anchor_n_fukuoka_uto};
    case 15:
      return {nullptr, &p.anchor_n_correlation};
    case 16:
      return {nullptr, &p.anchor_cohesion};
    case 17:
      return {nullptr, &p.anchor_e0};
    case 18:
      return {nullptr, &p.anchor_loading_width};
    case 19:
      return {nullptr, &p.anchor_kh_alpha[0]};
    case 20:
      return {nullptr, &p.anchor_kh_alpha[1]};
    case 21:
      return {&p.anchor_kc_method};
    case 22:
      return {nullptr, &p.anchor_kc_direct};
    case 23:
      return {nullptr, &p.anchor_n_mean};
    case 24:
      return {nullptr, &p.anchor_n_increase};
    case 25:
      return {&p.anchor_k_reduction};
    case 26:
      return {nullptr, &p.slab_moment_of_inertia};
    case 27:
      return {nullptr, &p.tie_young_modulus};
    case 28:
      return {nullptr, &p.tie_area};
    case 29:
      return {&p.rowe_dr_method};
    case 30:
      return {&p.embedded_pressure_pattern};
    case 31:
      return {&p.seabed_pressure_choice};
    case 32:
      return {nullptr, &p.k0};
    case 33:
      return {&p.embedment_decision};
    default:
      return {&p.section_state};
  }
}

// The line's one number, blanks around it allowed; nullopt for any other text.
std::optional<double> whole_number(std::string_view line) {
  std::string_view text = trim_blanks(line, " \t");
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must reach the end of the text, so "12 mm" is refused while "1.5E3" gives 1500.
  // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An integer field takes the nearest integer, halves to the even one.
std::optional<std::int16_t> to_int16(double value) {
  // Rounding comes before the range test: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768
  // and is refused. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

bool blank_line(std::string_view line) { return trim_blanks(line, " \t").empty(); }

std::string line_not_a_number(int line) { return std::to_string(line) + " 行目が数値ではありません。"; }

std::string parical_box_text(const std::string& error) {
  return "PARICAL.DATを読み込めません。\n" + error + "\n解析条件は現在の値を使用します。";
}

}  // namespace

ProposedModelParams& proposed_model_params() {
  // One instance for the whole program, made at the first call; changes through the returned
  // reference are seen by all callers.
  static ProposedModelParams params;
  return params;
}

PariCalParams& pari_cal_params() {
  static PariCalParams params;
  return params;
}

// Sets values 29 to 34, the ones an older 28-value file lacks. Both the full defaults and the
// reader of such a file end with this call.
void set_later_defaults(ProposedModelParams& p) {
  p.rowe_dr_method = 2;
  p.embedded_pressure_pattern = 3;
  p.seabed_pressure_choice = 1;
  p.k0 = 0.5;
  p.embedment_decision = 2;
  p.section_state = 1;
}

// Copies values 8 to 25 of the file form from the anchorage page and leaves the wall, slab, tie
// and later values as they are.
void take_anchorage_page(ProposedModelParams& p, const HikaeJkRecord& h) {
  p.anchor_method = h.pile_embedment_method;
  p.anchor_kh_method = h.kh_method;
  p.anchor_kh_direct = h.kh_direct;
  p.anchor_n_yokoyama = h.n_yokoyama;
  p.anchor_n_1500n = h.n_1500n;
  p.anchor_n_road_bridge = h.n_road_bridge;
  p.anchor_n_fukuoka_uto = h.n_fukuoka_uto;
  p.anchor_n_correlation = h.n_correlation;
  p.anchor_cohesion = h.cohesion_for_kh;
  p.anchor_e0 = h.e0_for_kh;
  p.anchor_loading_width = h.loading_width;
  p.anchor_kh_alpha[0] = h.kh_alpha[0];
  p.anchor_kh_alpha[1] = h.kh_alpha[1];
  p.anchor_kc_method = h.kc_method;
  p.anchor_kc_direct = h.kc_direct;
  p.anchor_n_mean = h.n_mean;
  p.anchor_n_increase = h.n_increase;
  p.anchor_k_reduction = h.k_reduction;
}

// Assigns all 34 values on either branch, so nothing of an earlier project survives in p.
void set_proposed_model_defaults(ProposedModelParams& p, const DesignData& data) {
  p.wall_method = 2;
  p.rowe_subgrade_modulus = data.YaitaJk.rowe_subgrade_modulus;
  p.wall_kc_method = 0;
  p.wall_kc_direct = p.wall_n_mean = p.wall_n_increase = 0;
  p.wall_k_reduction = 0;
  // With tie_area at 0, a trial with a tie other than a tie rod is refused until an area is
  // entered.
  p.slab_moment_of_inertia = p.tie_young_modulus = p.tie_area = 0;
  // Coupled piles keep their horizontal reaction inputs in a record of their own. The loading
  // width and the kc values are not taken from it and are set to 0.
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles) {
    const HikaekumiJkRecord& k = data.HikaekumiJk;
    p.anchor_method = 2;
    p.anchor_kh_method = k.kh_method;
    p.anchor_kh_direct = k.kh_direct;
    p.anchor_n_yokoyama = k.n_yokoyama;
    p.anchor_n_1500n = k.n_1500n;
    p.anchor_n_road_bridge = k.n_road_bridge;
    p.anchor_n_fukuoka_uto = k.n_fukuoka_uto;
    p.anchor_n_correlation = k.n_correlation;
    p.anchor_cohesion = k.cohesion_for_kh;
    p.anchor_e0 = k.e0_for_kh;
    p.anchor_loading_width = 0;
    p.anchor_kh_alpha[0] = k.kh_alpha[0];
    p.anchor_kh_alpha[1] = k.kh_alpha[1];
    p.anchor_kc_method = 0;
    p.anchor_kc_direct = p.anchor_n_mean = p.anchor_n_increase = 0;
    p.anchor_k_reduction = 0;
  } else {
    take_anchorage_page(p, data.HikaeJk);
  }
  set_later_defaults(p);
}

std::vector<std::string> ecj_lines(std::string_view result_path, const ProposedModelParams& params) {
  // slot hands out pointers for writing, so it needs a copy that is not const.
  ProposedModelParams p = params;
  std::vector<std::string> lines{std::string(result_path)};
  // The path takes the first line, so value n stands on line n + 1 and the text has 35 lines.
  for (int n = 1; n <= kEcjValueCount; ++n) {
    const Slot s = slot(p, n);
    lines.push_back(s.integer ? basic_print(static_cast<long long>(*s.integer)) : basic_print(*s.real));
  }
  return lines;
}

std::string read_ecj_file(const std::filesystem::path& file, ProposedModelParams& params) {
  auto bytes = read_file_bytes(file);
  if (!bytes) return "ファイルを開けません。";
  // Blank lines at the end are dropped before counting, so extra line ends do not pass for values.
  std::vector<std::string> lines = split_lines(*bytes);
  while (!lines.empty() && blank_line(lines.back())) lines.pop_back();
  // The first line is the result path and does not count as a value: 29 lines hold 28 values. An
  // empty file gives 0 instead of -1.
  const int values = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
  if (values < kEcjOldValueCount)
    return "数値が" + std::to_string(kEcjOldValueCount) + "個に足りません（" + std::to_string(values) + "個）。";
  // Either the old form with 28 values or the full 34 is accepted. A file with 29 to 33 is taken
  // as cut off, because the missing ones could not be told from defaults.
  if (values > kEcjOldValueCount && values < kEcjValueCount)
    return "数値29から34が途中で終わっています（" + std::to_string(values) + "個）。";

  ProposedModelParams read = params;
  // Lines after value 34 are ignored, so a file with 40 values is read like one with 34.
  const int count = values == kEcjOldValueCount ? kEcjOldValueCount : kEcjValueCount;
  for (int n = 1; n <= count; ++n) {
    auto value = whole_number(lines[static_cast<std::size_t>(n)]);
    if (!value) return line_not_a_number(n + 1);
    const Slot s = slot(read, n);
    if (s.integer) {
      // A number outside the 16-bit range gets the same message as text that is no number.
      auto integer = to_int16(*value);
      if (!integer) return line_not_a_number(n + 1);
      *s.integer = *integer;
    } else {
      *s.real = *value;
    }
  }
  // Without this call an old file would keep values 29 to 34 from whatever params held before.
  if (count == kEcjOldValueCount) set_later_defaults(read);
  // The only assignment to params; each error return above leaves the caller's values untouched.
  params = read;
  return {};
}

std::string write_ecj_file(const std::filesystem::path& file, std::string_view result_path,
                           const ProposedModelParams& params, WriteKind kind) {
  return write_text_lines(file, ecj_lines(result_path, params), kind);
}

std::vector<std::string> parical_lines(std::int16_t flag, const PariCalParams& p) {
  return {"$提案モデル通常計算フラグ  0:OFF  1:ON",
          basic_print(static_cast<long long>(flag)),
          "$(DelDD)根入れ長の増分",
          basic_print(p.DelDD),
          "$(TLEM)最大曲げモーメントの収束許容値",
          basic_print(p.TLEM),
          "$(TLERF)rfおよびS型地盤バネの収束許容値",
          basic_print(p.TLERF),
          "$収束根入れ長の初期値（突出長に対する比で 0.0≦x＜1.0）",
          basic_print(p.initial_embedment_ratio),
          "※各項目の数字のみ変更し､フォーマットは変更しないこと｡"};
}

std::string read_parical_values(const std::filesystem::path& file, PariCalParams& params) {
  auto bytes = read_file_bytes(file);
  if (!bytes) return "ファイルを開けません。";
  const std::vector<std::string> lines = split_lines(*bytes);
  if (lines.size() < 10) return "行が10行に足りません（" + std::to_string(lines.size()) + "行）。";
  PariCalParams read;
  double* targets[] = {&read.DelDD, &read.TLEM, &read.TLERF, &read.initial_embedment_ratio};
  for (int i = 0; i < 4; ++i) {
    const int line = 4 + 2 * i;
    auto value = whole_number(lines[static_cast<std::size_t>(line - 1)]);
    if (!value) return line_not_a_number(line);
    *targets[i] = *value;
  }
  params = read;
  return {};
}

std::string write_parical_dat(const std::filesystem::path& file, std::int16_t flag, const PariCalParams& params) {
  return write_text_lines(file, parical_lines(flag, params), WriteKind::UserFile);
}

void load_pari_jk() {
  ProposedModelParams& params = proposed_model_params();
  const std::filesystem::path ecj = companion_path(AppState.project_folder, AppState.project_name, ".ECJ");
  std::error_code ec;
  // If the existence test itself fails, the file counts as absent and the defaults are set without
  // a message.
  if (std::filesystem::exists(ecj, ec)) {
    const std::string error = read_ecj_file(ecj, params);
    if (!error.empty()) {
      message_box("提案モデル計算",
                  "提案モデルの計算条件ファイルを読み込めません。\n" + ecj.string() + "\n" + error +
                      "\n計算条件は既定値を使用します。",
                  {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
      // The failed read left params unchanged, possibly with another project's conditions, so the
      // defaults must be set here.
      set_proposed_model_defaults(params, design_data());
    }
  } else {
    set_proposed_model_defaults(params, design_data());
  }
  // Here a failure keeps the current values, and a missing file is reported like a damaged one.
  const std::string error = read_parical_values(work_folder() / "PARICAL.DAT", pari_cal_params());
  if (!error.empty())
    message_box("提案モデル計算", parical_box_text(error), {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

// No separator is inserted, so the folder text has to end with one: "C:\q\" and "pier" give
// "C:\q\pier_pari.CSV".
std::string single_run_result_path() { return AppState.project_folder + AppState.project_name + "_pari.CSV"; }

namespace {

// The rows the single run and the trial share, from the embedment method on.
std::optional<std::string> method_and_soil_refusal(const DesignData& data, const ProposedModelParams& params,
                                                   bool single_run) {
  const SekkeiJkRecord& s = data.SekkeiJk;
  if (s.embedment_method == SekkeiJkRecord::kDeflectionCurve)
    return "本計算は、現在のところたわみ曲線法には対応していません。";
  if (s.embedment_method == SekkeiJkRecord::kFreeEarthSupport && data.YaitaJk.moment_range_end == 0)
    return "本計算は、フリーアースサポート法の場合、設計海底面を基準としてください。";
  // The trial skips these two tests; for ties other than tie rods it asks for an area instead, in
  // proposed_trial_refusal.
  if (single_run) {
    if (s.review_traction == 1) return "本計算は、現在のところけん引力作用時には対応していません。";
    if (data.TaiJk.tie_type != TaiJkRecord::kTieRod) return "本計算は、現在のところタイロッドのみ計算可能です。";
  }
  auto pc = [](std::int16_t mode) { return mode == 4 || mode == 5 || mode == 6; };
  // Both walls are tested, whatever the anchorage type is.
  if (pc(data.YaitaJk.section_mode) || pc(data.HikaeJk.section_mode)) return "PC矢板は現在のところ計算対象外です。";
  if (params.wall_method == 2 && params.rowe_dr_method == 1 && params.embedded_pressure_pattern != 1)
    return "Roweの方法でDRの取り方が港研推奨法の場合は、根入れ部土圧パターンを背面主働土圧-静止土圧に設定して下さい。";
  // The soil tests below matter only for pressure pattern 1 with an anchor pile; other
  // combinations are accepted at this point.
  if (params.embedded_pressure_pattern != 1 || s.anchorage_type != SekkeiJkRecord::kAnchorPile) return std::nullopt;

  const char* const kSandy =
      "前面矢板根入れ部土圧パターンが背面主働土圧-静止土圧の場合は、海底面以下の陸側土層は砂質土である必要があります。";
  // The last land-side row in use; rows out of use may stand between rows in use.
  const DosouRow* last = nullptr;
  for (int i = 0; i < kMaxLayers; ++i) {
    const DosouRow& row = data.DosouJk.active_layers[static_cast<std::size_t>(i)];
    if (row.gamma[0] > 0 && row.gamma[1] > 0) last = &row;
  }
  // With no layer in use there is no soil kind to test, so the project is refused as if the layer
  // were not sandy.
  if (!last) return kSandy;
  // Levels count upwards, so a seabed above the top of the last layer means that another layer
  // also lies below the seabed. With the last top at -8.00, a seabed at -5.00 is refused, while
  // -8.00 and -9.00 pass. Only a reviewed condition is tested, here and in the seismic case.
  if (s.review_persistent == 1 && s.seabed_level[0] > last->top_level)
    return "[常時]前面矢板根入れ部土圧パターンが背面主働土圧-"
           "静止土圧の場合は、海底面以下の陸側土層は単層である必要があります。";
  if (s.review_seismic == 1 && s.seabed_level[1] > last->top_level)
    return "[地震時]前面矢板根入れ部土圧パターンが背面主働土圧-"
           "静止土圧の場合は、海底面以下の陸側土層は単層である必要があります。";
  // The kind of the last layer speaks for all soil below the seabed only because the tests above
  // have ruled out a second layer there.
  if (last->soil_kind != DosouRow::kSandy) return kSandy;
  return std::nullopt;
}

// The engines compute the fourth anchorage type as an anchor slab.
bool slab_like(const SekkeiJkRecord& s) {
  return s.anchorage_type == SekkeiJkRecord::kAnchorSlab || s.anchorage_type == SekkeiJkRecord::kAnchorPileShort;
}

constexpr const char* kSlabRefused = "本計算は、現在のところ控え版には対応していません。";

}  // namespace

std::optional<std::string> proposed_model_refusal(const DesignData& data, const ProposedModelParams& params) {
  if (slab_like(data.SekkeiJk)) return kSlabRefused;
  return method_and_soil_refusal(data, params, true);
}

std::optional<std::string> proposed_trial_refusal(const DesignData& data, const ProposedModelParams& params) {
  // The missing seismic review is reported ahead of the other reasons.
  if (data.SekkeiJk.review_seismic != 1) return std::string(kSeismicReviewNeeded);
  if (slab_like(data.SekkeiJk)) return kSlabRefused;
  if (auto refusal = method_and_soil_refusal(data, params, false)) return refusal;
  // Without an area the frame would hold the wall by no tie at all.
  if (data.TaiJk.tie_type != TaiJkRecord::kTieRod && !(params.tie_area > 0))
    return "タイ材(タイロッド以外)の断面積(mm2)を0より大きい値で設定してください。";
  return std::nullopt;
}

std::string write_proposed_model_files(const std::filesystem::path& work, const std::string& companion,
                                       const std::string& result_path, const ProposedModelParams& params) {
  // The path is checked for encoding and length before any file is opened, so a refused path
  // leaves both files as they were.
  const auto encoded = to_cp932(result_path);
  if (!encoded) return "プロジェクトのパスにシフトJISで表せない文字があります。\n" + result_path;
  // The limit counts encoded bytes, not characters: a kanji takes two, so 130 of them make 260
  // bytes and are refused.
  if (encoded->size() > kMaxResultPathBytes)
    return "プロジェクトのパスが長すぎます（" + std::to_string(kMaxResultPathBytes) + "バイトまで）。\n" + result_path;
  // CECJDATA first: when it cannot be written, the project's companion stays as it was.
  for (const auto& [file, kind] : {std::pair<std::filesystem::path, WriteKind>{work / "CECJDATA", WriteKind::Exchange},
                                   {companion, WriteKind::UserFile}}) {
    // The loop ends at the first failure. If the companion is the one that fails, CECJDATA already
    // holds the new conditions.
    const std::string error = write_ecj_file(file, result_path, params, kind);
    if (!error.empty()) return "ファイルを書き込めません。\n" + file.string() + "\n" + error;
  }
  return {};
}

}  // namespace kpz
