/*
 * Steps the seismic coefficient through a range, runs the calculation programs for each value and
 * collects one CSV row per step. trial_range_refusal checks the range that trial_coefficients then
 * expands, and run_trial_loop calls the caller's hooks in turn: write conditions, run programs,
 * read a row. For the ordinary trial read_trial_results fills TrialReadings from the result files
 * and trial_data_row lays them out; for the proposed model read_proposed_sections and
 * read_frame_result fill ProposedTrialReadings, proposed_design_values computes from them and
 * proposed_data_row lays them out. The result readers named here return an error text, empty on
 * success.
 */
#include "main/runs/seismic_trial.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "main/model/helpers.h"
#include "platform/basic_print.h"
#include "platform/msgbox.h"
#include "platform/rounding.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

namespace kpz {
namespace {

constexpr long kCounterMin = std::numeric_limits<std::int16_t>::min();
constexpr long kCounterMax = std::numeric_limits<std::int16_t>::max();

bool is_pc(std::int16_t section_mode) { return section_mode >= 4 && section_mode <= 6; }

std::optional<double> strict_number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer has to be compared to turn down 1.5x; it also reads inf and nan, which isfinite turns
  // away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Empty fields are kept so that positions do not shift: A,,1 gives three fields. An empty line
// gives one empty field, so the result is never empty and read_trl_records can take its front.
std::vector<std::string> split_commas(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const auto comma = line.find(',');
    fields.emplace_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// The values of one key of a .TRL file, with the error texts a run shows.
class TrlFile {
 public:
  TrlFile(const std::filesystem::path& work, std::string name) : name_(std::move(name)) {
    auto records = read_trl_records(work / name_);
    if (records) {
      records_ = std::move(*records);
      readable_ = true;
    }
  }
  bool readable() const { return readable_; }
  std::string missing_file() const { return name_ + " を読み込めません。"; }

  // The records of a key in file order.
  std::vector<const TrlRecord*> all(std::string_view key) const {
    // The pointers refer into records_, so they must not outlive this object.
    std::vector<const TrlRecord*> found;
    for (const auto& record : records_)
      if (record.key == key) found.push_back(&record);
    return found;
  }
  const TrlRecord* last(std::string_view key) const {
    auto found = all(key);
    return found.empty() ? nullptr : found.back();
  }
  std::string missing(std::string_view key) const {
    return name_ + " に " + std::string(key) + " のレコードがありません。";
  }
  // Value n (1-based) of the record as a number; error text otherwise.
  std::string value(const TrlRecord& record, int n, double& out) const {
    // n counts from 1 after the key, as in the error text, so n = 1 reads values[0]. A short
    // record and a field that is no number end in the same message, and out is then left as it
    // was.
    const auto index = static_cast<std::size_t>(n - 1);
    if (index < record.values.size())
      if (auto number = strict_number(record.values[index])) {
        out = *number;
        return {};
      }
    return name_ + " の " + record.key + " のレコードに値" + std::to_string(n) + "がありません。";
  }

 private:
  std::string name_;
  std::vector<TrlRecord> records_;
  bool readable_ = false;
};

// The numbers of a plain result file, one field after another over its lines
// (blanks and line ends separate them).
std::optional<std::vector<double>> plain_numbers(const std::filesystem::path& file, std::string& error) {
  auto bytes = read_file_bytes(file);
  if (!bytes) {
    error = file.filename().string() + " を読み込めません。";
    return std::nullopt;
  }
  std::vector<double> numbers;
  std::size_t pos = 0;
  const std::string& text = *bytes;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n' ||
                                 text[pos] == ','))
      ++pos;
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n' &&
           text[end] != ',')
      ++end;
    // Separators at the end of the file leave nothing to read, which ends the loop without an
    // error. An empty file therefore gives an empty list, and callers check the count before they
    // index it.
    if (end == pos) break;
    auto number = strict_number(std::string_view(text).substr(pos, end - pos));
    if (!number) {
      error = file.filename().string() + " に数値でない値があります。";
      return std::nullopt;
    }
    numbers.push_back(*number);
    pos = end;
  }
  return numbers;
}

// Whether the last record of each situation's key (of one wale side when side is
// given, its first value) keeps its checked value within its limit: below it when
// the engine adopts only below its limit, else up to it.
std::string within_limits(const TrlFile& file, std::initializer_list<const char*> keys, int checked_at, int limit_at,
                          bool strictly_below, bool& passes, std::optional<double> side = std::nullopt) {
  // passes starts true and a single exceeded limit clears it; a key without a matching record
  // leaves it unchanged.
  passes = true;
  for (const char* key : keys) {
    const auto records = file.all(key);
    // Walking from the back finds the latest record, and with a side given the latest one of that
    // side, since the records of both sides share a key.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      double value = 0, checked = 0, limit = 0;
      if (side) {
        if (auto error = file.value(**it, 1, value); !error.empty()) return error;
        if (value != *side) continue;
      }
      if (auto error = file.value(**it, checked_at, checked); !error.empty()) return error;
      if (auto error = file.value(**it, limit_at, limit); !error.empty()) return error;
      // The sign of the checked value does not matter. At exactly the limit, say 180 against 180,
      // the strict form fails and the other passes.
      if (strictly_below ? !(std::fabs(checked) < limit) : std::fabs(checked) > limit) passes = false;
      break;
    }
  }
  return {};
}

// The verdict of the last section an engine tried: each situation's stress (or,
// for the sections of categories 2 and 4, checked by their moment, the moment)
// up to its limit, as printed.
std::string section_verdict(const TrlFile& file, const char* category_key, std::initializer_list<const char*> keys,
                            bool& passes) {
  passes = true;
  double category = 0;
  if (const TrlRecord* record = file.last(category_key))
    if (auto error = file.value(*record, 1, category); !error.empty()) return error;
  // Value 1 of the record is compared for the moment and value 2 for the stress; value 3 is the
  // limit either way.
  const bool by_moment = category == 2 || category == 4;
  return within_limits(file, keys, by_moment ? 1 : 2, 3, false, passes);
}

std::string too_short(const std::filesystem::path& file, std::size_t needed) {
  return file.filename().string() + " の値が足りません（" + std::to_string(needed) + "個必要です）。";
}

}  // namespace

// ---- range and steps ------------------------------------------------------

long thousandths(double value) {
  const double scaled = value * 1000.0;
  // lrint has no defined result for a value that does not fit long, so such input is clamped
  // first. The clamp lies far outside the counter range, and NaN, which also ends here, goes to
  // the upper bound, so trial_range_refusal turns both down.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9) return scaled < 0 ? -1000000000L : 1000000000L;
  return std::lrint(scaled);  // the default rounding mode sends halves to the even neighbour
}

// A range whose end lies on the wrong side of the start for the sign of the pitch is not refused
// here: it counts as 0 steps and trial_coefficients returns an empty list.
std::optional<std::string> trial_range_refusal(const TrialRange& range) {
  const long start = thousandths(range.start), end = thousandths(range.end), pitch = thousandths(range.pitch);
  const auto outside = [](long v) { return v < kCounterMin || v > kCounterMax; };
  if (outside(start) || outside(end) || outside(pitch))
    return "開始、終了、計算ピッチは -32.768 ～ 32.767 の範囲で設定してください。";
  // The pitch is tested after rounding to thousandths, so 0.0004 is refused as 0; the division
  // below relies on that.
  if (pitch == 0) return "計算ピッチが 0 です。0.001 以上の大きさで設定してください。";
  // The counter passes the end by less than one pitch after the last step.
  const long steps = pitch > 0 ? (end >= start ? (end - start) / pitch + 1 : 0)
                               : (end <= start ? (start - end) / -pitch + 1 : 0);
  // With 32.760 to 32.767 by 0.001 there are 8 steps and the counter would end at 32760 + 8 =
  // 32768, one past the limit, so the range is refused although its three values fit.
  if (steps > 0 && outside(start + steps * pitch))
    return "開始、終了、計算ピッチは -32.768 ～ 32.767 の範囲で設定してください。";
  return std::nullopt;
}

// The integer counter decides how many steps there are and the double carries the value: 0.05 to
// 0.15 by 0.05 counts 50, 100, 150 and gives three coefficients. Comparing doubles instead could
// lose or add the last step.
std::vector<double> trial_coefficients(const TrialRange& range) {
  std::vector<double> coefficients;
  const long end = thousandths(range.end), pitch = thousandths(range.pitch);
  if (pitch == 0) return coefficients;
  double coefficient = range.start;
  for (long i = thousandths(range.start); pitch > 0 ? i <= end : i >= end; i += pitch) {
    coefficients.push_back(coefficient);
    // Rounding to three decimals after each addition keeps binary remainders, such as the
    // 0.15000000000000002 that 0.1 + 0.05 gives, from piling up and showing in the table. The
    // first coefficient is range.start as given.
    coefficient = round_to_decimals(coefficient + range.pitch, 3, 0);
  }
  return coefficients;
}

// ---- cells ----------------------------------------------------------------

TrialCell text_cell(std::string text) { return TrialCell{true, std::move(text), 0}; }
TrialCell number_cell(double value) { return TrialCell{false, {}, value}; }

// basic_number_text may leave out the zero before the point, so .25 becomes 0.25 and -.5 becomes
// -0.5, with the zero put in after the sign.
std::string shortest_decimal(double value) {
  std::string text = basic_number_text(value);
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (text.compare(sign, 1, ".") == 0) text.insert(sign, "0");
  return text;
}

std::string csv_line(const TrialRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) line += ',';
    line += row[i].is_text ? "\"" + row[i].text + "\"" : shortest_decimal(row[i].number);
  }
  return line;
}

// ---- results of the engines -----------------------------------------------

std::optional<std::vector<TrlRecord>> read_trl_records(const std::filesystem::path& file) {
  auto bytes = read_file_bytes(file);
  if (!bytes) return std::nullopt;
  std::vector<TrlRecord> records;
  for (const std::string& line : split_lines(*bytes)) {
    auto fields = split_commas(line);
    TrlRecord record;
    record.key = std::move(fields.front());
    record.values.assign(std::make_move_iterator(fields.begin() + 1), std::make_move_iterator(fields.end()));
    records.push_back(std::move(record));
  }
  return records;
}

std::string read_trial_results(const std::filesystem::path& work, const DesignData& data, TrialReadings& out) {
  // Starting from defaults keeps a value of the step before from showing in this row where the
  // design leaves a reading out. After an error out may be partly filled.
  out = TrialReadings{};
  const auto& sekkei = data.SekkeiJk;
  const int type = sekkei.anchorage_type;
  std::string error;

  if (sekkei.embedment_method != SekkeiJkRecord::kDeflectionCurve) {
    auto numbers = plain_numbers(work / "KH_TFSDT.DAT", error);
    if (!numbers) return error;
    if (numbers->size() < 2) return too_short(work / "KH_TFSDT.DAT", 2);
    out.resistance_ratio = (*numbers)[1];
  }
  if (type == SekkeiJkRecord::kAnchorPile || type == SekkeiJkRecord::kCoupledPiles) {
    auto numbers = plain_numbers(work / "KH_HFSDT.DAT", error);
    if (!numbers) return error;
    // The layout of KH_HFSDT.DAT depends on the anchorage: an anchor pile uses numbers 1 and 2,
    // coupled piles numbers 5 and 6, so at least that many must be there before indexing.
    const std::size_t needed = type == SekkeiJkRecord::kAnchorPile ? 2 : 6;
    if (numbers->size() < needed) return too_short(work / "KH_HFSDT.DAT", needed);
    if (type == SekkeiJkRecord::kAnchorPile) {
      out.anchor_reference_level = (*numbers)[0];
      out.lm_half = (*numbers)[1];
    } else {
      out.front_pile_moment = (*numbers)[4];
      out.rear_pile_moment = (*numbers)[5];
    }
  }

  const TrlFile neire(work, "NEIRE.TRL");
  if (!neire.readable()) return neire.missing_file();
  const TrlRecord* zsgm = neire.last("ZSGM2");
  if (!zsgm) return neire.missing("ZSGM2");
  if (!(error = neire.value(*zsgm, 1, out.front_moment)).empty()) return error;
  if (!(error = neire.value(*zsgm, 2, out.front_stress)).empty()) return error;
  if (!(error = section_verdict(neire, "ZDNMN", {"ZSGM1", "ZSGM2"}, out.front_passes)).empty()) return error;

  const TrlFile hikae(work, "HIKAE.TRL");
  if (!hikae.readable()) return hikae.missing_file();
  auto read_values = [&](const TrlFile& file, std::string_view key, std::initializer_list<std::pair<int, double*>> wanted) {
    const TrlRecord* record = file.last(key);
    if (!record) return file.missing(key);
    for (auto [n, target] : wanted)
      if (auto e = file.value(*record, n, *target); !e.empty()) return e;
    return std::string();
  };
  if (type == SekkeiJkRecord::kAnchorPile || type == SekkeiJkRecord::kCoupledPiles) {
    auto hsgm = hikae.all("HSGM2");
    // Coupled piles need two records: moment_summary_lines shows the last but one for the front
    // pile and the last for the rear pile, so fewer than two is an error for them.
    const std::size_t needed = type == SekkeiJkRecord::kCoupledPiles ? 2 : 1;
    if (hsgm.size() < needed) return hikae.missing("HSGM2");
    if (hsgm.size() >= 2) {
      const TrlRecord& previous = *hsgm[hsgm.size() - 2];
      if (!(error = hikae.value(previous, 2, out.previous_anchor_stress)).empty()) return error;
      if (!(error = hikae.value(previous, 5, out.previous_anchor_horizontal)).empty()) return error;
    }
    const TrlRecord& current = *hsgm.back();
    for (auto [n, target] : {std::pair{1, &out.anchor_moment}, {2, &out.anchor_stress}, {4, &out.anchor_displacement},
                             {5, &out.anchor_horizontal}})
      if (!(error = hikae.value(current, n, *target)).empty()) return error;
  }
  if (type == SekkeiJkRecord::kAnchorPile) {
    if (!(error = section_verdict(hikae, "HDNMN", {"HSGM1", "HSGM2", "HSGM3"}, out.anchor_passes)).empty())
      return error;
    auto& e = out.anchor_embedment;
    if (!(error = read_values(hikae, "HNEIR", {{1, &e[0]}, {2, &e[1]}, {3, &e[2]}, {4, &e[3]}})).empty()) return error;
  } else if (type == SekkeiJkRecord::kCoupledPiles) {
    double flag = 0;
    if (!(error = read_values(hikae, "HSJSW", {{3, &flag}})).empty()) return error;
    out.negative_friction_switch = static_cast<int>(flag);
    auto& b = out.bearing;
    if (!(error = read_values(hikae, "HSIJ2", {{1, &b[0]}, {2, &b[1]}, {3, &b[2]}, {4, &b[3]}})).empty()) return error;
    // HNEGA is demanded only with the switch at 1; otherwise trial_data_row puts a blank cell in
    // its place.
    if (out.negative_friction_switch == 1) {
      auto& n = out.negative_friction;
      if (!(error = read_values(hikae, "HNEGA", {{1, &n[0]}, {2, &n[1]}, {3, &n[2]}, {4, &n[3]}})).empty())
        return error;
    }
  } else {
    if (!(error = read_values(hikae, "HBNF2", {{1, &out.slab[0]}, {2, &out.slab[1]}})).empty()) return error;
  }

  const TrlFile taihara(work, "TAIHARA.TRL");
  if (!taihara.readable()) return taihara.missing_file();
  if (!(error = read_values(taihara, "T_TA2", {{2, &out.tie_value}})).empty()) return error;
  // A tie member and a wale are adopted only below their limits.
  if (!(error = within_limits(taihara, {"T_TA1", "T_TA2", "T_TA3"}, 2, 3, true, out.tie_passes)).empty())
    return error;
  for (std::size_t side = 0; side < 2; ++side)
    if (!(error = within_limits(taihara, {"RSGM1", "RSGM2", "RSGM3"}, 3, 4, true, out.wale_passes[side],
                                static_cast<double>(side)))
             .empty())
      return error;
  // Side number 2 is accepted and stored as well, so the arrays need three places although the
  // table shows sides 0 and 1.
  std::array<bool, 3> side_found{};
  for (const TrlRecord* record : taihara.all("RSGM2")) {
    double side = 0, stress = 0;
    if (!(error = taihara.value(*record, 1, side)).empty()) return error;
    if (!(error = taihara.value(*record, 3, stress)).empty()) return error;
    // The number becomes an array index below, so anything else, 0.5 included, has to stop here.
    if (side != 0 && side != 1 && side != 2) return "TAIHARA.TRL の RSGM2 のレコードの側の番号が不正です。";
    out.wale_stress[static_cast<std::size_t>(side)] = stress;
    side_found[static_cast<std::size_t>(side)] = true;
  }
  for (std::size_t side = 0; side < 2; ++side)
    if (data.TaiJk.wale_present[side] == 1 && !side_found[side])
      return "TAIHARA.TRL に " + std::string(side == 0 ? "前面矢板側" : "控え工側") + "の RSGM2 のレコードがありません。";
  return {};
}

// The three rows must keep the column order of trial_data_row. With a resistance ratio, both wales
// and an anchor pile, row 3 has 3 + 1 + 2 + 4 + 7 = 17 cells, as does the data row; rows 1 and 2
// may end earlier.
std::array<TrialRow, 3> trial_header_rows(const DesignData& data) {
  const bool deflection = data.SekkeiJk.embedment_method == SekkeiJkRecord::kDeflectionCurve;
  const int type = data.SekkeiJk.anchorage_type;
  const bool wale0 = data.TaiJk.wale_present[0] == 1, wale1 = data.TaiJk.wale_present[1] == 1;
  auto texts = [](TrialRow& row, std::initializer_list<const char*> cells) {
    for (const char* cell : cells) row.push_back(text_cell(cell));
  };
  std::array<TrialRow, 3> rows;
  auto& [r1, r2, r3] = rows;
  // The verdict column stands beside the front stress, under the front pile's heading.
  // So does a verdict column beside the tie value, each wale's stress and the anchor pile's stress.
  if (!deflection)
    texts(r1, {"", "前面矢板", "", "", "タイ材", ""});
  else
    texts(r1, {"", "前面矢板", "", "タイ材", ""});
  // A wale takes two columns, stress and verdict. The heading stands over the first wale and two
  // blanks widen it over the second, so that the anchorage headings do not slip.
  if (wale0 || wale1) texts(r1, {"腹おこし材", ""});
  if (wale0 && wale1) texts(r1, {"", ""});
  if (type == 0) texts(r1, {"控え工（控え矢板・直杭）"});
  else if (type == 1 || type == 3) texts(r1, {"控え工（控え版）"});
  else if (type == 2) texts(r1, {"控え工（控え組杭）", "", "支持力", "", "", "", "負の周面摩擦力"});

  if (!deflection)
    texts(r2, {"", "", "", "", "", ""});
  else
    texts(r2, {"", "", "", "", ""});
  if (wale0) texts(r2, {"前面矢板側", ""});
  if (wale1) texts(r2, {"控え工側", ""});
  if (type == 0 || type == 1 || type == 3) texts(r2, {""});
  else if (type == 2) texts(r2, {"押し込み杭", "引き抜き杭", "押し込み杭", "", "引き抜き杭", ""});

  texts(r3, {"設計震度", is_pc(data.YaitaJk.section_mode) ? "Mmax" : "応力度", "判定"});
  if (!deflection) texts(r3, {"耐力作用比"});
  texts(r3, {data.TaiJk.tie_type == 0 ? "応力度" : "降伏荷重", "判定"});
  if (wale0) texts(r3, {"応力度", "判定"});
  if (wale1) texts(r3, {"応力度", "判定"});
  if (type == 0)
    texts(r3, {is_pc(data.HikaeJk.section_mode) ? "Mmax" : "応力度", "判定", "変位量", "計算根入れ長", "lm1/2", "決定根入れ長",
               "長杭判定"});
  else if (type == 1 || type == 3) texts(r3, {"EPd", "γa(APd+EAd)"});
  else if (type == 2)
    texts(r3, {"応力度", "応力度", "γaRtd", "軸力+杭自重", "γaRtd", "軸力", "Rad", "γRpＲpk - Ｒnf,maxd",
               "γσfσfkＡe - Ｒnf,maxd"});
  return rows;
}

TrialRow trial_data_row(const DesignData& data, double coefficient, const TrialReadings& r) {
  const int type = data.SekkeiJk.anchorage_type;
  TrialRow row{number_cell(coefficient),
               number_cell(is_pc(data.YaitaJk.section_mode) ? r.front_moment : r.front_stress),
               text_cell(r.front_passes ? "OK" : "OUT")};
  if (data.SekkeiJk.embedment_method != SekkeiJkRecord::kDeflectionCurve) row.push_back(number_cell(r.resistance_ratio));
  auto verdict = [&row](bool passes) { row.push_back(text_cell(passes ? "OK" : "OUT")); };
  row.push_back(number_cell(r.tie_value));
  verdict(r.tie_passes);
  for (std::size_t side = 0; side < 2; ++side)
    if (data.TaiJk.wale_present[side] == 1) {
      row.push_back(number_cell(r.wale_stress[side]));
      verdict(r.wale_passes[side]);
    }
  if (type == 0) {
    // The second HNEIR value is taken as a level, and its distance below the reference level gives
    // the computed embedment: 2.0 - (-8.5) = 10.5.
    const double computed = r.anchor_reference_level - r.anchor_embedment[1];
    // HIKAE's fourth HNEIR value is the decided pile's whole length from its top, not a level:
    // the embedment below the tie point is that length less the top-to-tie length.
    const double decided = r.anchor_embedment[3] - data.SekkeiJk.anchor_top_to_tie;
    row.push_back(number_cell(is_pc(data.HikaeJk.section_mode) ? r.anchor_moment : r.anchor_stress));
    verdict(r.anchor_passes);
    for (double v : {r.anchor_displacement, computed, r.lm_half, decided}) row.push_back(number_cell(v));
    // With a whole length of 12.0 and 1.5 from top to tie, decided is 10.5; against an lm_half of
    // 9.8 the pile counts as long. Equal values count as long too.
    row.push_back(text_cell(decided >= r.lm_half ? "みなし得る" : "みなし得ない"));
  } else if (type == 1 || type == 3) {
    row.push_back(number_cell(r.slab[0]));
    row.push_back(number_cell(r.slab[1]));
  } else if (type == 2) {
    // In each bearing pair the second value goes first, because the headings put the resistance
    // γaRtd before the axial force while the record holds them the other way round.
    for (double v : {r.previous_anchor_stress, r.anchor_stress, r.bearing[1], r.bearing[0], r.bearing[3], r.bearing[2]})
      row.push_back(number_cell(v));
    // Three cells are added with negative friction, the third HNEGA value being left out, and one
    // blank cell without it.
    if (r.negative_friction_switch == 1)
      for (double v : {r.negative_friction[0], r.negative_friction[1], r.negative_friction[3]}) row.push_back(number_cell(v));
    else
      row.push_back(text_cell(""));
  }
  return row;
}

std::vector<std::string> moment_summary_lines(const DesignData& data, const TrialReadings& r) {
  auto wide = [](double v) {
    const std::string text = shortest_decimal(v);
    return text.size() >= 12 ? text : std::string(12 - text.size(), ' ') + text;
  };
  auto narrow = [](double v) {
    const std::string text = shortest_decimal(v);
    return " " + (text.size() >= 6 ? text : std::string(6 - text.size(), ' ') + text);
  };
  std::vector<std::string> lines{"Mmax(kN･m/m)", wide(r.front_moment)};
  const int type = data.SekkeiJk.anchorage_type;
  if (type == 0) {
    const bool piles = data.HikaeJk.section_mode == 7 || data.HikaeJk.section_mode == 8;
    lines.push_back(piles ? " Mmax(kN･m)  δ(cm)" : "Mmax(kN･m/m) δ(cm)");
    lines.push_back(wide(r.anchor_moment) + narrow(r.anchor_displacement));
  } else if (type == 2) {
    lines.push_back("(前)Mmax(kN･m) δH(cm)");
    lines.push_back(wide(r.front_pile_moment) + narrow(r.previous_anchor_horizontal));
    lines.push_back("(後)Mmax(kN･m) δH(cm)");
    lines.push_back(wide(r.rear_pile_moment) + narrow(r.anchor_horizontal));
  }
  return lines;
}

// ---- proposed model --------------------------------------------------------

std::string read_proposed_sections(const std::filesystem::path& work, const DesignData& data,
                                   ProposedTrialReadings& out) {
  std::string error;
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles) {
    auto numbers = plain_numbers(work / "KH_HFSDT.DAT", error);
    if (!numbers) return error;
    if (numbers->size() < 4) return too_short(work / "KH_HFSDT.DAT", 4);
    for (std::size_t i = 0; i < 4; ++i) out.piles[i] = (*numbers)[i];
  }
  // Each call loads its file anew and takes value 2 of the key's last record, so the section tried
  // last is the one used.
  auto second_value = [&](std::string_view name, std::string_view key, double& target) {
    const TrlFile file(work, std::string(name));
    if (!file.readable()) return file.missing_file();
    const TrlRecord* record = file.last(key);
    if (!record) return file.missing(key);
    return file.value(*record, 2, target);
  };
  if (!(error = second_value("NEIRE.TRL", "ZDNMN", out.front_modulus)).empty()) return error;
  // Anchor slabs and coupled piles leave no single anchorage section.
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile)
    if (!(error = second_value("HIKAE.TRL", "HDNMN", out.anchor_modulus)).empty()) return error;
  if (data.TaiJk.tie_type == TaiJkRecord::kTieRod)
    if (!(error = second_value("TAIHARA.TRL", "T_ELM", out.tie_area)).empty()) return error;
  return {};
}

std::string read_frame_result(const std::filesystem::path& result, const std::filesystem::path& error_file,
                              const DesignData& data, std::int16_t embedment_decision, ProposedTrialReadings& out) {
  const std::size_t count = data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile ? 6 : 9;
  // With embedment_decision 1 the file opens with one more value, which is passed over: an anchor
  // pile then needs 7 numbers and r[0] is the second line.
  const std::size_t skip = embedment_decision == 1 ? 1 : 0;
  // The values open the file, one per line; the solver's tables follow them.
  std::string error;
  std::vector<double> numbers;
  if (auto bytes = read_file_bytes(result)) {
    for (const std::string& line : split_lines(*bytes)) {
      // Stopping at the needed count keeps the solver's tables from being read as values; a line
      // that is no number ends the reading early, and the count check below reports it.
      if (numbers.size() == count + skip) break;
      auto number = strict_number(line);
      if (!number) break;
      numbers.push_back(*number);
    }
    if (numbers.size() < count + skip) error = too_short(result, count + skip);
  } else {
    error = result.filename().string() + " がありません。";
  }
  if (!error.empty()) {
    if (auto lines = read_text_lines(error_file); lines && !lines->empty())
      error += "\nERROR.txt: " + lines->front();
    return error;
  }
  // For an anchor pile r[6] to r[8] keep what they held, and proposed_design_values does not read
  // them for that type.
  for (std::size_t i = 0; i < count; ++i) out.r[i] = numbers[skip + i];
  // When the result is complete, a line in the error file is a warning instead of a failure.
  // Clearing first drops the warning of an earlier step.
  out.solver_warning.clear();
  if (auto lines = read_text_lines(error_file); lines && !lines->empty()) out.solver_warning = lines->front();
  return {};
}

std::string proposed_design_values(const DesignData& data, const GammaJkRecord& gamma,
                                   const ProposedTrialReadings& in, ProposedTrialValues& out) {
  out = ProposedTrialValues{};
  out.solver_warning = in.solver_warning;
  const auto& r = in.r;
  auto zero = [](const char* what) { return std::string(what) + "が 0 のため、設計値を計算できません。"; };
  const double gs = gamma.stress.structural_analysis[2];
  const double gt = gamma.tie_member.structural_analysis[2];
  const double gp = gamma.anchor_pile.structural_analysis[1];

  if (in.front_modulus == 0) return zero("前面矢板の断面係数");
  double front_max = std::fabs(r[0]);
  if (std::fabs(r[1]) > front_max) front_max = std::fabs(r[1]);
  // The factor 1000000 turns kN･m into N･mm and the 1000 turns cm3 into mm3: a moment of 200 with
  // a factor of 1 and a modulus of 2000 gives 200 * 1000000 / 2000 / 1000 = 100 N/mm2.
  out.front_stress = marume(front_max * gs * 1000000.0 / in.front_modulus / 1000.0, 1);
  out.front_displacement = marume(r[2] * 100.0, 3);
  if (data.TaiJk.tie_type == TaiJkRecord::kTieRod) {
    if (in.tie_area == 0) return zero("タイ材の断面積");
    // Here 1000 turns kN into N: 150 kN on 1000 mm2 gives 150 N/mm2 with a factor of 1.
    out.tie_value = marume(r[3] * gt * 1000.0 / in.tie_area, 1);
  } else {
    out.tie_value = marume(r[3] * gt, 3);
  }
  const int type = data.SekkeiJk.anchorage_type;
  if (type == SekkeiJkRecord::kAnchorPile) {
    if (in.anchor_modulus == 0) return zero("控え工の断面係数");
    out.anchor_stress = marume(std::fabs(r[4]) * gp * 1000000.0 / in.anchor_modulus / 1000.0, 1);
    out.anchor_displacement = marume(r[5] * 100.0, 3);
  } else if (type == SekkeiJkRecord::kCoupledPiles) {
    const auto& p = in.piles;  // front, rear modulus; front, rear area
    if (p[0] == 0) return zero("前杭の断面係数");
    if (p[1] == 0) return zero("後杭の断面係数");
    if (p[2] == 0) return zero("前杭の断面積");
    if (p[3] == 0) return zero("後杭の断面積");
    // Axial and bending stress are added before the factor is applied. The area counts as m2: 500
    // kN on 0.01 gives 50, and a moment of 100 with a modulus of 1000 gives 100, so the stress is
    // 150 with a factor of 1.
    out.front_pile_stress = marume((r[7] * 1000.0 / p[2] / 1000000.0 + r[4] * 1000000.0 / p[0] / 1000.0) * gp, 1);
    out.rear_pile_stress = marume((r[8] * 1000.0 / p[3] / 1000000.0 + r[5] * 1000000.0 / p[1] / 1000.0) * gp, 1);
    out.pile_displacement = marume(r[6] * 100.0, 3);
  }
  return {};
}

// This table has no verdict columns, so it has its own layout: four fixed columns, then two for an
// anchor pile or three for coupled piles, in the order of proposed_data_row.
std::array<TrialRow, 3> proposed_header_rows(const DesignData& data) {
  const int type = data.SekkeiJk.anchorage_type;
  auto texts = [](TrialRow& row, std::initializer_list<const char*> cells) {
    for (const char* cell : cells) row.push_back(text_cell(cell));
  };
  std::array<TrialRow, 3> rows;
  auto& [r1, r2, r3] = rows;
  texts(r1, {"", "前面矢板", "", "タイ材"});
  if (type == 0) texts(r1, {"控え工（控え矢板・直杭）"});
  else if (type == 3) texts(r1, {"控え工（控え版）"});
  else if (type == 2) texts(r1, {"控え工（控え組杭）"});
  texts(r2, {"", "", "", ""});
  if (type == 0 || type == 3) texts(r2, {""});
  else if (type == 2) texts(r2, {"前杭", "後杭"});
  texts(r3, {"設計震度", "応力度", "天端変位量", data.TaiJk.tie_type == 0 ? "応力度" : "降伏荷重"});
  if (type == 0) texts(r3, {"応力度", "天端変位量"});
  else if (type == 3) texts(r3, {"EPd", "γa(APd+EAd)"});
  else if (type == 2) texts(r3, {"応力度", "応力度", "変位量"});
  return rows;
}

TrialRow proposed_data_row(const DesignData& data, double coefficient, const ProposedTrialValues& v) {
  TrialRow row;
  for (double x : {coefficient, v.front_stress, v.front_displacement, v.tie_value}) row.push_back(number_cell(x));
  const int type = data.SekkeiJk.anchorage_type;
  if (type == 0)
    for (double x : {v.anchor_stress, v.anchor_displacement}) row.push_back(number_cell(x));
  else if (type == 2)
    for (double x : {v.front_pile_stress, v.rear_pile_stress, v.pile_displacement}) row.push_back(number_cell(x));
  // Values of an analysis that did not settle say so on their own row.
  if (!v.solver_warning.empty()) row.push_back(text_cell(v.solver_warning));
  return row;
}

// ---- the loop --------------------------------------------------------------

DesignData step_design_data(const DesignData& data, double coefficient) {
  // The copy leaves the caller's design untouched. Switching to direct input makes design_kh the
  // coefficient in force, whatever way the design itself obtains it.
  DesignData step = data;
  step.SindoJk.kh_input_mode = SindoJkRecord::kKhDirect;
  step.SindoJk.design_kh = coefficient;
  return step;
}

TrialOutcome run_trial_loop(const std::filesystem::path& table, const std::array<TrialRow, 3>& headers,
                            const DesignData& data, std::span<const double> coefficients,
                            const TrialStepHooks& hooks) {
  TrialOutcome outcome;
  std::vector<std::string> lines;
  for (const auto& header : headers) lines.push_back(csv_line(header));
  // The whole table is written again each time, so the rows finished before a stop or failure are
  // already in the file.
  auto write_table = [&]() { return write_text_lines(table, lines); };
  // Writing the headings first shows an unwritable table before any program has run, and with no
  // coefficients the table holds just these three rows.
  if (auto error = write_table(); !error.empty()) {
    outcome.end = TrialOutcome::End::Failed;
    outcome.message = "トライアル結果のファイルを書き込めません。\n" + table.string() + "\n" + error;
    return outcome;
  }
  for (double coefficient : coefficients) {
    const DesignData step = step_design_data(data, coefficient);
    auto fail = [&](const std::string& message) {
      outcome.end = TrialOutcome::End::Failed;
      outcome.message = "設計震度 " + shortest_decimal(coefficient) + " の計算で中止しました。\n" + message;
      return outcome;
    };
    // The programs work from these files, so they have to hold this step's coefficient before the
    // first program starts.
    if (auto error = hooks.write_conditions(step); !error.empty()) return fail(error);
    {
      // Every question the step's programs ask names the coefficient it is asked for.
      const TrialStepNaming naming(shortest_decimal(coefficient));
      for (std::string_view program : hooks.programs) {
        if (hooks.before_program) hooks.before_program(program);
        const RunResult result = hooks.runner(program);
        if (result.exited_with(0)) continue;
        // Exit code 1 is a stop and not a failure: the outcome names the program and carries no
        // message. Other ends, such as further exit codes, are failures with a description.
        if (!result.exited_with(1)) return fail(describe_failure(program, result));
        outcome.end = TrialOutcome::End::Stopped;
        outcome.program = std::string(program);
        outcome.show_page_again = program != "NEIRE.EXE";
        return outcome;
      }
    }
    TrialRow row;
    if (auto error = hooks.read_row(step, row); !error.empty()) return fail(error);
    lines.push_back(csv_line(row));
    if (auto error = write_table(); !error.empty())
      return fail("トライアル結果のファイルを書き込めません。\n" + table.string() + "\n" + error);
    // Counted after the write, so rows matches the data rows in the file, also when after_row
    // fails next.
    ++outcome.rows;
    if (hooks.after_row)
      if (auto error = hooks.after_row(step); !error.empty()) return fail(error);
  }
  return outcome;
}

}  // namespace kpz
