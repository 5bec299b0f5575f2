#include "engines/anchorage/members.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::hke {

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr int kMaxTableEntries = 100;

double round_to(double x, int decimals) { return kit::round_to_decimals(x, decimals); }

// Truncation to 0.1; a value a float step below a tenth (75.3·2/3·10 = 501.99…)
// stays on that tenth.
double truncate_tenth(double x) { return std::floor(x * 10.0 + 1e-9) / 10.0; }

template <class... Args>
void put(std::string& out, const char* format, Args... args) {
  kit::check_result_values(args...);
  out += kit::cp932_line(c_format(format, args...));
}

// A line holding a member's name: the name is the table's CP932 bytes, written as
// they are (a round trip through UTF-8 would turn IBM-extension characters into
// their NEC-selected twins); head and tail are our own UTF-8 text.
void put_named(std::string& out, const std::string& head, const std::string& name, const std::string& tail) {
  out += to_cp932_lossy(head) + name + to_cp932_lossy(tail) + "\r\n";
}

// The tie force per tie of each case taken, with the traction share in case 2.
ByCase tie_forces(const MemberInputs& in) {
  const HkeConditions& c = *in.conditions;
  const double cosines = std::cos(c.tie_angle_section * kDegree) * std::cos(c.tie_angle_plan * kDegree);
  ByCase t{};
  t[0] = round_to(in.burden_width * in.reaction[0] / cosines, 3);
  t[1] = round_to(in.burden_width * in.reaction[1] / cosines, 3);
  if (c.traction_flag == 1)
    t[2] = round_to((in.burden_width * in.reaction[2] + c.tractive_force / static_cast<double>(c.sharing_ties)) /
                        cosines,
                    3);
  return t;
}

bool case_checked(const HkeConditions& c, int k) {
  return k == 0 || (k == 1 && c.situation_count == 2) || (k == 2 && c.traction_flag == 1);
}

struct TableEntry {
  std::string text;  // CP932 bytes of the table
  double value = 0;  // P (kN) for the other kinds
};

// Count on the first data line, then one entry per data line: token `field` is
// the entry's text, the token after it its value. A row no steel can have (a rod
// of diameter 0, a bar that yields at 0 kN) is refused by its line, used or not.
std::vector<TableEntry> load_tie_table(const char* file, int field, const std::string& missing) {
  auto lines = kit::LineReader::open(file);
  if (!lines) kit::stop_with_error(missing);
  std::string line, token;
  const std::string name(file);
  if (!kit::read_line_skipping_comments(*lines, line))
    kit::stop_with_error("(ERROR)-タイ材テーブル(" + name + ")のデータが不足しています.");
  kit::take_token(line, token);
  const int count = kit::file_integer(*lines, token);
  if (count < 0 || count > kMaxTableEntries)
    kit::stop_with_error("(ERROR)-タイ材テーブル(" + name + ")の件数が100を超えています.");
  std::vector<TableEntry> entries(count);
  for (TableEntry& entry : entries) {
    if (!kit::read_line_skipping_comments(*lines, line))
      kit::stop_with_error("(ERROR)-タイ材テーブル(" + name + ")のデータが不足しています.");
    kit::strip_newline(line);
    for (int i = 0; i <= field; ++i) kit::take_token(line, token);
    // A rod's text is its nominal diameter, taken as a number: "2S" is no 2.
    if (field > 0) kit::file_table_domain_real(*lines, token, field + 1, "tie_rod_diameter");
    entry.text = token;
    kit::take_token(line, token);
    // The rods' area column is not used: the area follows from the diameter.
    entry.value = field > 0 ? kit::file_table_real(*lines, token, field + 2)
                            : kit::file_table_domain_real(*lines, token, field + 2, "tie_yield_load");
  }
  return entries;
}

std::vector<bool> marked_entries(int table_size, int selection_count, const std::array<int, kMaxSelections>& list) {
  std::vector<bool> marked(table_size, selection_count < 0);
  for (int i = 0; i < selection_count; ++i)
    if (list[i] >= 0 && list[i] < table_size) marked[list[i]] = true;
  if (std::find(marked.begin(), marked.end(), true) == marked.end())
    kit::stop_with_error("(ERROR)-選択したタイ材がテーブルにありません.");
  return marked;
}

struct RodMaterial {
  const char* name;
  double small, large;  // default yield stress φ ≦ 40 mm, φ > 40 mm (0: one class only)
};
constexpr RodMaterial kRodMaterials[6] = {{"SS400", 235.0, 215.0},      {"SS490", 275.0, 255.0},
                                          {"高張力鋼490", 325.0, 0.0}, {"高張力鋼590", 390.0, 0.0},
                                          {"高張力鋼690", 440.0, 0.0}, {"高張力鋼740", 540.0, 0.0}};

// The rod's area after corrosion (mm2); 0 when the loss reaches the diameter,
// where (D - Δ)² would grow again.
double corroded_rod_area(double nominal, double loss) {
  const double net = nominal - loss;
  return net > 0.0 ? round_to(net * net * std::numbers::pi / 4.0, 2) : 0.0;
}

// The yield and design strengths of one diameter class.
void set_class_strengths(TieRodRecord& r, const HkeConditions& c, const RodMaterial& material, bool large_class) {
  const ByCase& input = large_class ? c.rod_yield_large : c.rod_yield_small;
  for (int k = 0; k < 3; ++k) {
    r.yield_stress[k] = input[k] > 0.0 ? input[k] : (large_class ? material.large : material.small);
    r.design_yield[k] = round_to(r.yield_factor[k] * r.yield_stress[k], 1);
    (large_class ? r.design_yield_large : r.design_yield_small)[k] = r.design_yield[k];
  }
}

// One pass over the rods with the yield stresses of one diameter class.
void rod_pass(std::string& taihara, TieRodRecord& r, const HkeConditions& c, const std::vector<TableEntry>& rods,
              const std::vector<bool>& marked, const RodMaterial& material, bool large_class) {
  set_class_strengths(r, c, material, large_class);
  put(taihara, "TIZAI,%d,%d,%d,\"%s\"", c.tie_kind, c.tie_material, r.traction_flag, material.name);
  r.required_diameter = {};
  r.diameter = 0.0;
  for (int k = 0; k < 3; ++k) {
    if (!case_checked(c, k)) continue;
    r.required_diameter[k] =
        round_to(2.0 * std::sqrt(std::fabs(r.tie_force[k]) * r.analysis_factor[k] * 1000.0 / std::numbers::pi /
                                 r.design_yield[k]) +
                     r.corrosion_loss,
                 2);
    if (r.required_diameter[k] > r.diameter) r.diameter = r.required_diameter[k];
  }
  double last = 0.0;
  bool adopted = false, tried = false;
  for (std::size_t e = 0; e < rods.size() && !adopted; ++e) {
    if (!marked[e]) continue;
    const double nominal = kit::token_to_double(rods[e].text);
    const double area = corroded_rod_area(nominal, r.corrosion_loss);
    // Corrosion through the whole diameter leaves no rod: no candidate, no lines.
    if (!(area > 0.0)) continue;
    put(taihara, "T_ELM,%1.0lf,%1.2lf", nominal, area);
    static constexpr const char* kKeys[3] = {"T_TA1", "T_TA2", "T_TA3"};
    for (int k = 0; k < 3; ++k) {
      if (!case_checked(c, k)) continue;
      const double stress = round_to(r.analysis_factor[k] * r.tie_force[k] * 1000.0 / area, 1);
      put(taihara, "%s,%1.3lf,%1.1lf,%1.1lf,%1.1lf,%1.1lf", kKeys[k], r.tie_force[k], stress, r.design_yield[k],
          r.design_yield_small[k], r.design_yield_large[k]);
    }
    last = nominal;
    tried = true;
    adopted = nominal > r.diameter;
  }
  if (!tried) kit::stop_with_error("(ERROR)-腐食が大きすぎて腐食後のタイロッドの断面性能が計算できません.");
  // A trial step goes on with the last rod; its T_TA lines show the stress.
  if (!adopted && c.trial_step != 1)
    kit::ask_to_continue("waring", "計算したタイロッド径が指定したタイロッド径を超えました.\n計算を続行しますか？");
  r.diameter = last;
}

// The record's inputs: tie forces of the cases, factors and the corrosion loss.
TieRodRecord tie_rod_inputs(const MemberInputs& in) {
  const HkeConditions& c = *in.conditions;
  TieRodRecord r;
  r.situations = c.situation_count;
  r.traction_flag = c.traction_flag;
  r.tractive_force = c.tractive_force;
  r.sharing_ties = c.sharing_ties;
  r.reaction = in.reaction;
  r.burden_width = in.burden_width;
  r.angle_section = c.tie_angle_section;
  r.angle_plan = c.tie_angle_plan;
  r.tie_force = tie_forces(in);
  r.analysis_factor = c.tie_analysis_factor;
  r.yield_factor = c.tie_yield_factor;
  if (c.calc_mode == 0) {
    r.service_life = c.tie_service_life;
    r.corrosion_rate = c.tie_corrosion_rate;
    r.corrosion_loss = 2.0 * r.service_life * r.corrosion_rate;
  } else {
    r.corrosion_loss = 2.0 * c.tie_corrosion_allowance;
  }
  return r;
}

const RodMaterial& rod_material(const HkeConditions& c) {
  if (c.tie_material < 1 || c.tie_material > 6) kit::stop_with_error("(ERROR)-タイロッドの材質の指定が間違っています.");
  return kRodMaterials[c.tie_material - 1];
}

}  // namespace

TieRodRecord select_tie_rod(std::string& taihara, const MemberInputs& in) {
  const HkeConditions& c = *in.conditions;
  TieRodRecord r = tie_rod_inputs(in);
  const std::vector<TableEntry> rods =
      load_tie_table("TIRDD.DAT", 1, "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません.");
  const std::vector<bool> marked =
      marked_entries(static_cast<int>(rods.size()), c.tie_selection_count, c.tie_selection);
  const RodMaterial& material = rod_material(c);

  taihara.clear();
  rod_pass(taihara, r, c, rods, marked, material, false);
  if (material.large > 0.0 && r.diameter > 40.0) {
    taihara.clear();
    rod_pass(taihara, r, c, rods, marked, material, true);
  }
  r.area = corroded_rod_area(r.diameter, r.corrosion_loss);
  for (int k = 0; k < 3; ++k) r.stress[k] = round_to(r.analysis_factor[k] * r.tie_force[k] * 1000.0 / r.area, 1);
  return r;
}

TieRodRecord rate_tie_rod(const MemberInputs& in, double net_area) {
  const HkeConditions& c = *in.conditions;
  TieRodRecord r = tie_rod_inputs(in);
  const RodMaterial& material = rod_material(c);
  r.area = net_area;
  r.diameter = std::sqrt(net_area * 4.0 / std::numbers::pi) + r.corrosion_loss;
  // The class of the rod's nominal diameter, as the selection's second pass takes it.
  set_class_strengths(r, c, material, material.large > 0.0 && r.diameter > 40.01);
  for (int k = 0; k < 3; ++k) r.stress[k] = round_to(r.analysis_factor[k] * r.tie_force[k] * 1000.0 / r.area, 1);
  return r;
}

TieMemberRecord select_tie_member(std::string& taihara, const MemberInputs& in) {
  const HkeConditions& c = *in.conditions;
  struct Kind {
    const char* name;
    const char* file;
    const char* missing;
    const char* none_passes;
  };
  static constexpr Kind kKinds[3] = {
      {"タイブル", "TIBL.DAT", "(ERROR)-タイブル寸法ファイル[TIBL.DAT]が開けません.",
       "指定した最大のタイブルでも応力が入りません.\n計算を続行しますか？"},
      {"タイケーブル", "TIKBL.DAT", "(ERROR)-タイケーブル寸法ファイル[TIKBL.DAT]が開けません.",
       "指定した最大のタイケーブルでも応力が入りません.\n計算を続行しますか？"},
      {"タイロープ", "TIROP.DAT", "(ERROR)-タイロープ寸法ファイル[TIROP.DAT]が開けません.",
       "指定した最大のタイロープでも応力が入りません.\n計算を続行しますか？"}};
  if (c.tie_kind < 2 || c.tie_kind > 4)
    kit::stop_with_error("(ERROR)-指定したタイ材の種類は、システムに定義されていません.");
  const Kind& kind = kKinds[c.tie_kind - 2];

  TieMemberRecord r;
  r.situations = c.situation_count;
  r.traction_flag = c.traction_flag;
  r.tractive_force = c.tractive_force;
  r.sharing_ties = c.sharing_ties;
  r.reaction = in.reaction;
  r.burden_width = in.burden_width;
  r.angle_section = c.tie_angle_section;
  r.angle_plan = c.tie_angle_plan;
  r.tie_force = tie_forces(in);
  r.analysis_factor = c.tie_analysis_factor;
  r.yield_factor = c.tie_yield_factor;

  const std::vector<TableEntry> entries = load_tie_table(kind.file, 0, kind.missing);
  const std::vector<bool> marked = marked_entries(static_cast<int>(entries.size()), c.tie_selection_count,
                                                  c.tie_selection);
  taihara.clear();
  put(taihara, "TIZAI,%d,%d,%d,\"%s\"", c.tie_kind, c.tie_material, r.traction_flag, kind.name);
  bool adopted = false;
  for (std::size_t e = 0; e < entries.size() && !adopted; ++e) {
    if (!marked[e]) continue;
    r.name = entries[e].text;
    r.capacity = entries[e].value;
    r.allowable = truncate_tenth(2.0 * r.capacity / 3.0);
    adopted = true;
    for (int k = 0; k < 3; ++k) {
      r.design_resistance[k] = truncate_tenth(r.yield_factor[k] * r.allowable);
      r.design_tension[k] = round_to(r.analysis_factor[k] * r.tie_force[k], 3);
      if (case_checked(c, k) && !(r.design_tension[k] < r.design_resistance[k])) adopted = false;
    }
    put_named(taihara, "T_ELM,\"", r.name, "\"");
    static constexpr const char* kKeys[3] = {"T_TA1", "T_TA2", "T_TA3"};
    for (int k = 0; k < 3; ++k)
      if (case_checked(c, k))
        put(taihara, "%s,%1.3lf,%1.3lf,%1.1lf,0.0,0.0", kKeys[k], r.tie_force[k], r.design_tension[k],
            r.design_resistance[k]);
  }
  if (!adopted && c.trial_step != 1) kit::ask_to_continue("waring", kind.none_passes);
  return r;
}

namespace {

std::vector<WaleEntry> load_wales() {
  auto lines = kit::LineReader::open("HROKS.DAT");
  if (!lines) kit::stop_with_error("(ERROR)-腹起こしデータファイル(HROKS.DAT)が見つかりません.");
  const auto short_table = [] { kit::stop_with_error("(ERROR)-腹起こしデータファイル(HROKS.DAT)のデータが不足しています."); };
  std::string line, token;
  if (!kit::read_line_skipping_comments(*lines, line)) short_table();
  kit::take_token(line, token);
  const int count = kit::file_integer(*lines, token);
  if (count < 0 || count > kMaxTableEntries)
    kit::stop_with_error("(ERROR)-腹おこし材テーブルの件数が100を超えています.");
  std::vector<WaleEntry> table(count);
  for (int e = 0; e < count; ++e) {
    if (!kit::read_line_skipping_comments(*lines, line)) short_table();
    kit::strip_newline(line);
    WaleEntry& w = table[e];
    w.number = e;
    // A channel without steel (a size, I or Z not above 0) is refused by its line, used or not.
    int item = 0;
    for (double* value : {&w.h, &w.b, &w.t1, &w.t2, &w.inertia, &w.modulus}) {
      kit::take_token(line, token);
      ++item;
      *value = kit::file_table_domain_real(*lines, token, item,
                                           item <= 4   ? "size"
                                           : item == 5 ? "moment_of_inertia"
                                                       : "section_modulus");
    }
  }

  auto user = kit::LineReader::open("HROKS.APD");
  if (!user) return table;
  // The tag line, the count, then exactly that many rows, each read whole.
  std::vector<std::pair<std::string, int>> records;
  for (std::string text; user->next(text);) {
    kit::strip_newline(text);
    if (user->line_number() == 1 || text.empty() || text[0] == '#' ||
        text.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    records.emplace_back(text, user->line_number());
  }
  if (records.empty()) return table;
  const int user_count = kit::read_catalogue_record(records[0].first, "i", "HROKS.APD", records[0].second).integer(0);
  if (static_cast<int>(records.size()) - 1 != user_count)
    kit::stop_with_error("(ERROR)-HROKS.APDの腹おこし材の数が2行目の件数(" + std::to_string(user_count) +
                         ")と合いません.");
  int number = count;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const kit::CatalogueRecord row =
        kit::read_catalogue_record(records[r].first, "itnn", "HROKS.APD", records[r].second);
    if (static_cast<int>(table.size()) >= kMaxTableEntries)
      kit::stop_with_error("(ERROR)-腹おこし材テーブルの件数が100を超えています.");
    WaleEntry w;
    w.number = number++;
    w.user = true;
    w.name = row.texts.at(0);
    w.inertia = row.number(1);
    w.modulus = row.number(2);
    // Before the first entry of a larger effective modulus: a pair of channels counts 2·Z.
    auto at = std::find_if(table.begin(), table.end(), [&](const WaleEntry& e) {
      return (e.user ? e.modulus : 2.0 * e.modulus) > w.modulus;
    });
    table.insert(at, std::move(w));
  }
  return table;
}

// The section modulus with the corroded dimensions of a channel (cm, cm3).
double corroded_modulus(const WaleEntry& e, double loss_mm) {
  const double c = loss_mm / 10.0;
  if (c < 0.0001) return e.modulus;
  const double h = e.h / 10.0 - c, b = e.b / 10.0 - c, t1 = e.t1 / 10.0 - c, t2 = e.t2 / 10.0 - c;
  return round_to((h * h * h * b - (h - 2.0 * t2) * (h - 2.0 * t2) * (h - 2.0 * t2) * (b - t1)) / 6.0 / h, 1);
}

// Stress of one case in an entry (N/mm2): two channels share the moment.
double wale_stress(const WaleEntry& e, double factor, double moment) {
  const double shared = e.user ? 1.0 : 2.0;
  return round_to(factor * moment * 1e6 / e.modulus_used / 1000.0 / shared, 1);
}

}  // namespace

WaleRecord select_wale(std::string& taihara, const MemberInputs& in, int side) {
  const HkeConditions& c = *in.conditions;
  WaleRecord r;
  r.situations = c.situation_count;
  r.traction_flag = c.traction_flag;
  r.tractive_force = c.tractive_force;
  r.sharing_ties = c.sharing_ties;
  r.burden_width = in.burden_width;
  r.present = c.wale_present[side];
  r.divisor = c.wale_divisor[side];
  r.analysis_factor = c.wale_analysis_factor;
  r.yield_factor = c.wale_yield_factor;
  r.tie_force[0] = round_to(in.burden_width * in.reaction[0], 3);
  r.tie_force[1] = round_to(in.burden_width * in.reaction[1], 3);
  if (c.traction_flag == 1)
    r.tie_force[2] =
        round_to(in.burden_width * in.reaction[2] + c.tractive_force / static_cast<double>(c.sharing_ties), 3);

  for (int k = 0; k < 3; ++k) {
    r.yield_stress[k] = c.wale_yield[k] > 0.0 ? c.wale_yield[k] : 235.0;
    r.design_yield[k] = round_to(r.yield_factor[k] * r.yield_stress[k], 1);
  }
  if (c.calc_mode == 0) {
    r.service_life = c.wale_service_life[side];
    r.corrosion_rate = c.wale_corrosion_rate[side];
    r.corrosion_loss = r.service_life * r.corrosion_rate * 2.0;
  } else {
    r.corrosion_loss = 2.0 * c.wale_corrosion_allowance[side];
  }
  ByCase required{};
  for (int k = 0; k < 3; ++k) {
    r.moment[k] = round_to(r.burden_width * r.tie_force[k] / r.divisor, 3);
    required[k] = r.analysis_factor[k] * r.moment[k] * 1000.0 / 2.0 / r.design_yield[k];
  }
  int governing = required[0] > required[1] ? 0 : 1;
  if (c.traction_flag == 1 && required[2] > required[governing]) governing = 2;
  r.governing_moment = r.moment[governing];
  r.governing_factor = r.analysis_factor[governing];
  r.governing_yield = r.design_yield[governing];

  r.entries = load_wales();
  std::vector<bool> marked(r.entries.size(), c.wale_selection_count < 0);
  for (std::size_t e = 0; e < r.entries.size(); ++e)
    for (int i = 0; i < c.wale_selection_count; ++i)
      if (c.wale_selection[i] == r.entries[e].number) marked[e] = true;
  for (std::size_t e = 0; e < r.entries.size(); ++e) r.entries[e].selected = marked[e];

  int last = -1, last_marked = -1;
  bool adopted = false;
  for (std::size_t w = 0; w < r.entries.size() && !adopted; ++w) {
    if (!marked[w]) continue;
    last_marked = static_cast<int>(w);
    WaleEntry& e = r.entries[w];
    e.modulus_used = e.user ? e.modulus : corroded_modulus(e, r.corrosion_loss);
    if (!e.user) e.name = to_cp932_lossy(c_format("2[%1.0lf×%1.0lf×%1.1lf×%1.1lf", e.h, e.b, e.t1, e.t2));
    // Nothing left to carry the moment (0, negative or no number): the next, larger entry is tried.
    if (!(e.modulus_used > 0.0)) continue;
    e.governing_stress = wale_stress(e, r.governing_factor, r.governing_moment);
    put_named(taihara, c_format("HROKS,%d,%1.1lf,\"", side, e.modulus_used), e.name, c_format("\",%d", r.present));
    static constexpr const char* kKeys[3] = {"RSGM1", "RSGM2", "RSGM3"};
    for (int k = 0; k < 3; ++k)
      if (case_checked(c, k))
        put(taihara, "%s,%d,%1.3lf,%1.1lf,%1.1lf", kKeys[k], side, r.moment[k],
            wale_stress(e, r.analysis_factor[k], r.moment[k]), r.design_yield[k]);
    last = static_cast<int>(w);
    adopted = e.governing_stress < r.governing_yield;
  }
  if (last_marked < 0) kit::stop_with_error("(ERROR)-選択した腹おこし材がテーブルにありません.");
  if (!adopted && r.present == 1 && c.trial_step != 1)
    kit::ask_to_continue("waring", "指定した最大の腹起こし材でも応力が入りません.\n計算を続行しますか？");
  if (last < 0) {
    // A wale that is fitted cannot go on without a section to check.
    if (r.present == 1) kit::stop_with_error("(ERROR)-腐食が大きすぎて腐食後の腹おこし材の断面性能が計算できません.");
    // No wale on this side: nothing is checked; the record names the last entry looked at.
    r.adopted_position = last_marked + 1;
    r.adopted = r.entries[last_marked];
    r.adopted.modulus_used = 0.0;
    r.adopted_name = r.adopted.name;
    return r;
  }
  r.adopted_position = last + 1;
  r.adopted = r.entries[last];
  r.adopted_name = r.adopted.name;
  for (int k = 0; k < 3; ++k) r.stress[k] = wale_stress(r.adopted, r.analysis_factor[k], r.moment[k]);
  return r;
}

}  // namespace kpz::hke
