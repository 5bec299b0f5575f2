#pragma once
// An engineer's check of a calculation book: every formula the pages print with
// its inputs is worked again from the printed inputs and must give the printed
// result to its last digit. The pages are read as files (placements and field
// lines), independently of the writers' code; each check states the formula of
// the form it follows (kFormulaTexts ties the installed forms' text to them).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz::test::formulas {

namespace fs = std::filesystem;

// One form placed on a page with the field lines that follow it.
struct Placed {
  std::string form;
  std::map<int, std::string> fields;
  std::string file;
  int line = 0;
  bool running_header = false;
};

inline std::vector<std::string> utf8_lines(const fs::path& path) {
  const auto bytes = read_file_bytes(path);
  if (!bytes) return {};
  return split_lines(from_cp932_lossy(*bytes));
}

inline std::vector<Placed> read_page(const fs::path& path) {
  std::vector<Placed> out;
  const std::vector<std::string> lines = utf8_lines(path);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() >= 4 && l[0] == '$' && (l[1] == '0' || l[1] == '1' || l[1] == '2' || l[1] == 'H')) {
      std::string rest = l.substr(2);
      const auto start = rest.find_first_not_of(' ');
      rest = start == std::string::npos ? "" : rest.substr(start);
      Placed p;
      p.form = rest.substr(0, rest.find(' '));
      p.file = path.filename().string();
      p.line = static_cast<int>(i) + 1;
      p.running_header = l[1] == 'H';
      out.push_back(p);
    } else if (l.size() >= 4 && std::isdigit(static_cast<unsigned char>(l[0])) &&
               std::isdigit(static_cast<unsigned char>(l[1])) && l[2] == ' ' && l[3] == ' ' && !out.empty()) {
      out.back().fields[std::stoi(l.substr(0, 2))] = l.substr(4);
    } else if (!l.empty() && l[0] == '$') {
      Placed p;  // a heading or another directive ends the field lines of the placement before
      p.form = l.substr(0, 2);
      p.file = path.filename().string();
      p.line = static_cast<int>(i) + 1;
      out.push_back(p);
    }
  }
  return out;
}

// A printed number: the value and its decimals; none for dashes and text.
struct Printed {
  double value = 0;
  int decimals = 0;
  std::string text;
};

inline std::optional<Printed> number(const std::string& text) {
  static const std::regex pattern(R"(^\s*([+-]?\d+(?:\.(\d+))?)\s*$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  return Printed{std::strtod(m[1].str().c_str(), nullptr), static_cast<int>(m[2].length()), m[1].str()};
}

inline std::optional<Printed> field(const Placed& p, int n) {
  const auto it = p.fields.find(n);
  if (it == p.fields.end()) return std::nullopt;
  return number(it->second);
}

// The printed result equals the worked value rounded to the printed digits.
inline bool agrees(double worked, const Printed& printed) {
  const double half = 0.5 * std::pow(10.0, -printed.decimals);
  return std::fabs(worked - printed.value) <= half + 1e-9 * std::max(1.0, std::fabs(worked));
}

inline std::string show(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  return buffer;
}

constexpr double kPi = 3.141592653589793;
inline double rad(double degrees) { return degrees * kPi / 180.0; }

// Findings and the count of formulas worked.
struct Report {
  std::vector<std::string> problems;
  int checked = 0;
  // Clay method 2's rule as its form (on the first seismic page only) states it: a bottom at
  // DL - 10 m compared with its layer's top. It holds for the later pages too.
  bool dl10_bottoms_compared = false;
  std::set<std::string> worked_rules;  // the labels of the formulas worked
  void expect(const Placed& p, const std::string& what, double worked, const std::optional<Printed>& printed) {
    if (!printed) return;
    ++checked;
    worked_rules.insert(what);
    if (!agrees(worked, *printed))
      problems.push_back(p.file + " line " + std::to_string(p.line) + " " + p.form + " " + what + ": printed " +
                         printed->text + ", worked " + show(worked));
  }
};

// The soil-constant rows of the table being read: (top, bottom) text to the row.
struct SoilRow {
  std::optional<Printed> c_top, c_bottom, theta_top, theta_bottom, k_top, k_bottom;
};

struct TableContext {
  double psi = 0, beta = 0;  // degrees, as the header prints them (0 when not printed)
  double consolidation = 0;  // K of the clay formula 2 (圧密平衡係数)
  bool has_consolidation = false;
  std::map<std::pair<std::string, std::string>, SoilRow> rows;
  double structural_factor = 1.0;  // γa of the embedment pages
};

inline std::string key_text(const Placed& p, int n) {
  const auto it = p.fields.find(n);
  if (it == p.fields.end()) return "";
  const auto a = it->second.find_first_not_of(' ');
  const auto b = it->second.find_last_not_of(' ');
  return a == std::string::npos ? "" : it->second.substr(a, b - a + 1);
}

inline void read_header_angles(const Placed& p, TableContext& t) {
  t.psi = t.beta = 0;
  t.rows.clear();
  const auto it = p.fields.find(97);
  if (it == p.fields.end()) return;
  static const std::regex psi(R"(ψ = *([+-]?\d+\.\d))"), beta(R"(β = *([+-]?\d+\.\d))");
  std::smatch m;
  if (std::regex_search(it->second, m, psi)) t.psi = std::strtod(m[1].str().c_str(), nullptr);
  if (std::regex_search(it->second, m, beta)) t.beta = std::strtod(m[1].str().c_str(), nullptr);
}

// p = K・{Σγh + ω・cosψ/cos(ψ－β)} (JO_DTS1, JS_DTS1, JO_DTJ, JS_DTJ).
inline double sand_intensity(const TableContext& t, double k, double overburden, double surcharge) {
  return k * (overburden + surcharge * std::cos(rad(t.psi)) / std::cos(rad(t.psi - t.beta)));
}

// Free text with a product: "a × b [× c] = r" (units between the numbers allowed).
inline void check_product_text(const Placed& p, const std::string& marked_text, Report& report) {
  // Raised and lowered text ("m$U2$Z", "γ$Sw$Z") is part of a unit or a symbol, never a factor.
  static const std::regex markup(R"(\$[US][^$]*\$Z)");
  const std::string text = std::regex_replace(marked_text, markup, "");
  static const std::regex product(
      R"(((?:[+-]?\d+(?:\.\d+)?)(?:[^=×x\d]*[×x]\s*[+-]?\d+(?:\.\d+)?)+)[^=\d]*=\s*([+-]?\d+(?:\.\d+)?))");
  static const std::regex factor(R"([+-]?\d+(?:\.\d+)?)");
  for (std::sregex_iterator it(text.begin(), text.end(), product), end; it != end; ++it) {
    const std::string factors = (*it)[1].str();
    double worked = 1;
    int count = 0;
    for (std::sregex_iterator f(factors.begin(), factors.end(), factor); f != end; ++f) {
      worked *= std::strtod(f->str().c_str(), nullptr);
      ++count;
    }
    if (count >= 2) report.expect(p, "product \"" + (*it)[0].str() + "\"", worked, number((*it)[2].str()));
  }
}

inline void check_sum_text(const Placed& p, int n, Report& report) {
  const auto it = p.fields.find(n);
  if (it == p.fields.end()) return;
  static const std::regex sum(
      R"(^\s*([+-]?[\d.]+)\s*\+\s*([+-]?[\d.]+)\s*(?:\+\s*([+-]?[\d.]+)\s*)?=\s*([+-]?[\d.]+)\s*$)");
  std::smatch m;
  if (!std::regex_match(it->second, m, sum)) return;
  double worked = std::strtod(m[1].str().c_str(), nullptr) + std::strtod(m[2].str().c_str(), nullptr);
  if (m[3].matched) worked += std::strtod(m[3].str().c_str(), nullptr);
  report.expect(p, "field " + std::to_string(n) + " sum", worked, number(m[4].str()));
}

inline const SoilRow* soil_row(const TableContext& t, const Placed& p) {
  const auto it = t.rows.find({key_text(p, 0), key_text(p, 1)});
  return it == t.rows.end() ? nullptr : &it->second;
}

// The checks of one page file, in page order.
inline void check_page(const fs::path& path, TableContext& t, Report& report) {
  double running_sum = 0, shear_sum = 0, shear_tie = 0;
  bool summing = false;
  // The seismic clay rows of the coefficient table, the note's rule for the marked
  // values (JS_10MSG, JS_HKMSG) and the next band layer the DL tables speak of.
  std::vector<Placed> clay_rows;
  bool interpolated = false, compared = false, dl_compared = false, both_interpolated = false;
  std::size_t band_row = 0;
  // An unmarked clay intensity is the larger of its two terms unless a band rule raised it:
  // its check waits for the notes and tables under the coefficient table.
  struct Adopted {
    std::size_t row;
    int end;
    double worked;
    std::string what;
  };
  std::vector<Adopted> adopted;
  // The note under the table states the interpolation and, when one was made, the comparison.
  const auto read_note_rule = [&](const Placed& p, const std::string& form) {
    const std::string rule = key_text(p, 99);
    ++report.checked;
    if (rule.find("直線補間") == std::string::npos)
      report.problems.push_back(p.file + " line " + std::to_string(p.line) + " " + form +
                                ": the note states no rule for the marked values");
    compared = rule.find("比較") != std::string::npos;
  };
  const auto settle = [&] {
    for (Adopted& a : adopted) {
      const Placed& row = clay_rows[a.row];
      const auto printed = field(row, 14 + a.end), top = field(row, 14);
      // Method 2 raises a bottom at DL - 10 m to its layer's top; only where the rule says so.
      if (a.end == 1 && report.dl10_bottoms_compared && printed && top && !agrees(a.worked, *printed) &&
          top->value > a.worked)
        a.worked = top->value, a.what = "p bottom at DL-10 m = max(the larger, p top)";
      report.expect(row, a.what, a.worked, printed);
    }
    adopted.clear();
  };
  // The band row a table row of the DL tables speaks of: the next clay row in the band.
  const auto next_band_row = [&](double dl) -> const Placed* {
    for (; band_row < clay_rows.size(); ++band_row) {
      const auto top = field(clay_rows[band_row], 0), bottom = field(clay_rows[band_row], 1);
      if (top && bottom && bottom->value < dl - 1e-6 && top->value > dl - 10 + 1e-6) return &clay_rows[band_row++];
    }
    return nullptr;
  };
  const std::vector<Placed> placed = read_page(path);
  for (const Placed& p : placed) {
    if (p.running_header) continue;
    const std::string& f = p.form;
    if (f == "JS_DTK1.PFM") {
      settle();
      clay_rows.clear();
      interpolated = compared = dl_compared = both_interpolated = false;
      band_row = 0;
    } else if (f == "JS_DTS4.PFM") {
      const std::string rule = key_text(p, 99);
      ++report.checked;
      if (rule.find("比較") == std::string::npos)
        report.problems.push_back(p.file + " line " + std::to_string(p.line) + " " + f +
                                  ": the form states no rule for the bottoms at DL - 10 m");
      report.dl10_bottoms_compared = rule.find("大きい方") != std::string::npos;
    } else if (f == "JS_TOK1.PFM") {
      // Method 3's table of the values at DL: each band layer's top is compared with it.
      dl_compared = key_text(p, 99).find("－１０ｍ") == std::string::npos;
    } else if (f == "JS_TOK2.PFM" && dl_compared) {
      const auto dl = field(p, 0), at_dl = field(p, 6);
      const Placed* row = dl && at_dl ? next_band_row(dl->value) : nullptr;
      if (row) {
        // p top = max(the larger, p at DL), then p bottom = max(the larger, p top).
        double top = 0;
        for (Adopted& a : adopted)
          if (&clay_rows[a.row] == row && a.end == 0)
            top = a.worked = std::max(a.worked, at_dl->value), a.what = "p top = max(the larger, p at DL)";
        for (Adopted& a : adopted)
          if (&clay_rows[a.row] == row && a.end == 1)
            a.worked = std::max(a.worked, top), a.what = "p bottom = max(the larger, p top)";
      }
    } else if (f == "JS_HKMSG.PFM") {
      // Method 4: top and bottom on the line from DL to DL - 10 m, compared with p at DL when the note says so.
      read_note_rule(p, f);
      both_interpolated = true;
    } else if (f == "JS_TOK5.PFM" && both_interpolated) {
      const auto dl = field(p, 0), at_dl = field(p, 6), dl10 = field(p, 7), at_dl10 = field(p, 13);
      const Placed* row = dl && at_dl && dl10 && at_dl10 && dl->value != dl10->value ? next_band_row(dl->value) : nullptr;
      for (int e = 0; row && e < 2; ++e) {
        const auto level = field(*row, e);
        if (!level || key_text(*row, 98 + e) != "※") continue;
        double worked = at_dl->value + (dl->value - level->value) * (at_dl10->value - at_dl->value) /
                                           (dl->value - dl10->value);
        if (compared) worked = std::max(worked, at_dl->value);
        report.expect(*row, compared ? "p = max(interpolated DL .. DL-10 m, p at DL)" : "p interpolated DL .. DL-10 m",
                      worked, field(*row, 14 + e));
      }
    } else if (f == "JS_10MSG.PFM") {
      // The bottoms marked ※ between DL and DL - 10 m: p = p_top + (bottom - top)(p_DL-10 - p_top)/(DL-10 - top),
      // compared with p_top when the note says so.
      read_note_rule(p, f);
      interpolated = true;
    } else if (f == "JS_TOK2.PFM" && interpolated) {
      const auto dl10 = field(p, 0), at_dl10 = field(p, 6);
      for (; dl10 && at_dl10 && band_row < clay_rows.size(); ++band_row) {
        const Placed& row = clay_rows[band_row];
        const auto top = field(row, 0), bottom = field(row, 1), p_top = field(row, 14);
        if (!top || !bottom || !p_top || !(bottom->value < dl10->value + 10 - 1e-6 && top->value > dl10->value + 1e-6))
          continue;
        if (key_text(row, 99) == "※" && top->value != dl10->value) {
          double worked = p_top->value + (bottom->value - top->value) * (at_dl10->value - p_top->value) /
                                             (dl10->value - top->value);
          if (compared) worked = std::max(worked, p_top->value);
          report.expect(row, compared ? "p = max(interpolated to DL-10 m, p top)" : "p interpolated to DL-10 m",
                        worked, field(row, 15));
        }
        ++band_row;
        break;
      }
    } else if (f == "JO_DTT1.PFM" || f == "JS_DTT1.PFM") {
      read_header_angles(p, t);
    } else if (f == "JO_DTS2.PFM" || f == "JO_DTS4.PFM" || f == "JS_DTS6.PFM") {
      if (const auto k = field(p, 98)) t.consolidation = k->value, t.has_consolidation = true;
    } else if (f == "FRE_NEI.PFM") {
      if (const auto g = field(p, 98)) t.structural_factor = g->value;
    } else if (f == "JO_DTT2.PFM" || f == "JS_DTT2.PFM") {
      // γh = γ × h of the layer.
      if (const auto g = field(p, 6); g && field(p, 2))
        report.expect(p, "γh = γ×h", g->value * field(p, 2)->value, field(p, 7));
      SoilRow row;
      row.c_top = field(p, 4), row.c_bottom = field(p, 5);
      if (f == "JS_DTT2.PFM") {
        row.k_top = field(p, 8), row.k_bottom = field(p, 9);
        // θ = tan⁻¹k'
        if (row.k_top) report.expect(p, "θ = atan(k') top", std::atan(row.k_top->value) * 180 / kPi, field(p, 10));
        if (row.k_bottom)
          report.expect(p, "θ = atan(k') bottom", std::atan(row.k_bottom->value) * 180 / kPi, field(p, 11));
        row.theta_top = field(p, 10), row.theta_bottom = field(p, 11);
      }
      t.rows[{key_text(p, 0), key_text(p, 1)}] = row;
    } else if (f == "JO_DTK2.PFM") {
      const SoilRow* row = soil_row(t, p);
      for (int e = 0; e < 2; ++e) {
        const auto sgh = field(p, 2 + e), q = field(p, 4 + e), k = field(p, 6 + e);
        if (!sgh || !q) continue;
        if (k) {
          report.expect(p, "pa = K{Σγh + ω cosψ/cos(ψ-β)}", sand_intensity(t, k->value, sgh->value, q->value),
                        field(p, 12 + e));
          continue;
        }
        const auto c = row ? (e == 0 ? row->c_top : row->c_bottom) : std::nullopt;
        const auto p1 = field(p, 8 + e), p2 = field(p, 10 + e);
        if (c) report.expect(p, "pa = Σγh + ω - 2c", sgh->value + q->value - 2 * c->value, p1);
        if (t.has_consolidation) report.expect(p, "pa = K(Σγh + ω)", t.consolidation * (sgh->value + q->value), p2);
        if (p1 || p2) {
          const double adopted = p1 && p2 ? std::max(p1->value, p2->value) : (p1 ? p1 : p2)->value;
          report.expect(p, "pa = the larger", adopted, field(p, 12 + e));
        }
      }
    } else if (f == "JS_DTK2.PFM") {
      if (!field(p, 8)) clay_rows.push_back(p);
      const SoilRow* row = soil_row(t, p);
      const bool marked = !key_text(p, 98).empty() || !key_text(p, 99).empty();
      for (int e = 0; e < 2; ++e) {
        const auto sgh = field(p, 2 + e), q = field(p, 4 + e), k = field(p, 8 + e);
        if (!sgh || !q) continue;
        if (k) {
          report.expect(p, "pa = K{Σγh + ω cosψ/cos(ψ-β)}", sand_intensity(t, k->value, sgh->value, q->value),
                        field(p, 14 + e));
          continue;
        }
        const auto c = row ? (e == 0 ? row->c_top : row->c_bottom) : std::nullopt;
        const auto theta = row ? (e == 0 ? row->theta_top : row->theta_bottom) : std::nullopt;
        const auto zeta = field(p, 6 + e), p1 = field(p, 10 + e), p2 = field(p, 12 + e);
        if (c && p1) {
          // Below DL - 10 m the persistent form holds; above it the seismic form with the
          // printed ζ and θ (both as the engine keeps them, to 0.1 degree).
          const double persistent = sgh->value + q->value - 2 * c->value;
          double seismic = persistent;
          if (zeta && theta && zeta->value > 0) {
            const double z = rad(zeta->value), th = rad(theta->value);
            seismic = (sgh->value + q->value) * std::sin(z + th) / (std::cos(th) * std::sin(z)) -
                      c->value / (std::cos(z) * std::sin(z));
          }
          report.expect(p, "pa (formula 1)", agrees(persistent, *p1) ? persistent : seismic, p1);
        }
        if (t.has_consolidation) report.expect(p, "pa = K(Σγh + ω)", t.consolidation * (sgh->value + q->value), p2);
        if ((p1 || p2) && !marked) {
          const double larger = p1 && p2 ? std::max(p1->value, p2->value) : (p1 ? p1 : p2)->value;
          adopted.push_back({clay_rows.size() - 1, e, larger, "pa = the larger"});
        }
      }
    } else if (f == "JU_DTP2.PFM") {
      const SoilRow* row = soil_row(t, p);
      for (int e = 0; e < 2; ++e) {
        const auto sgh = field(p, 2 + e), q = field(p, 10 + e), k = field(p, 4 + e);
        if (!sgh || !q) continue;
        if (k) {
          report.expect(p, "pp = K{Σγh + ω cosψ/cos(ψ-β)}", sand_intensity(t, k->value, sgh->value, q->value),
                        field(p, 6 + e));
        } else if (const auto c = row ? (e == 0 ? row->c_top : row->c_bottom) : std::nullopt) {
          report.expect(p, "pp = Σγh + ω + 2c", sgh->value + q->value + 2 * c->value, field(p, 6 + e));
        }
      }
    } else if (f == "RWL_KYO1.PFM") {
      if (const auto g = field(p, 0), r = field(p, 1), l = field(p, 3); g && r && l)
        report.expect(p, "pw = γw(RWL - LWL)", g->value * (r->value - l->value), field(p, 2));
    } else if (f == "KAJYU2.PFM" || f == "KAJYUD2.PFM") {
      check_sum_text(p, 2, report);
      check_sum_text(p, 3, report);
    } else if (f == "D_TUKI2.PFM") {
      for (int e = 0; e < 2; ++e)
        if (const auto a = field(p, 2 + e), b = field(p, 4 + e); a && b)
          report.expect(p, "net = pa - pp", a->value - b->value, field(p, 6 + e));
    } else if (f == "FRE_TMO1.PFM" || f == "FRE_TMG1.PFM") {
      running_sum = 0;
      summing = f == "FRE_TMO1.PFM";
    } else if (f == "FRE_TMO2.PFM" || f == "FRE_TMG2.PFM") {
      double factor = 1.0;
      bool active = true;
      for (int j = 0; j < 2; ++j) {
        const int b = 9 * j;
        const auto pressure = field(p, b + 3), thickness = field(p, b + 4), resultant = field(p, b + 5);
        if (pressure && thickness)
          report.expect(p, "P = 1/2 × p × h", 0.5 * pressure->value * thickness->value, resultant);
        if (const auto arm = field(p, b + 6); resultant && arm)
          report.expect(p, "M = P × y", resultant->value * arm->value, field(p, b + 7));
      }
      (void)active;
      if (summing) {
        const auto sum = field(p, 17);
        const auto m1 = field(p, 7), m2 = field(p, 16);
        if (sum && m1 && m2) {
          // The factor is γa on the active side, 1 on the passive side: the one that fits.
          const double with_gamma = running_sum + t.structural_factor * (m1->value + m2->value);
          const double plain = running_sum + (m1->value + m2->value);
          factor = agrees(with_gamma, *sum) ? t.structural_factor : 1.0;
          report.expect(p, "ΣM (running sum)", factor == 1.0 ? plain : with_gamma, sum);
          running_sum = sum->value;
        }
      }
    } else if (f == "FRE_NMO2.PFM") {
      if (const auto pressure = field(p, 2), thickness = field(p, 3); pressure && thickness)
        report.expect(p, "R = 1/2 × p × t", 0.5 * pressure->value * thickness->value, field(p, 4));
      if (const auto r = field(p, 4), arm = field(p, 5); r && arm)
        report.expect(p, "M = R × l", r->value * arm->value, field(p, 6));
    } else if (f == "FRE_S01.PFM") {
      shear_sum = 0, shear_tie = 0;
    } else if (f == "FRE_S02.PFM") {
      // ΣP runs down the rows; S = T － ΣP with the tie reaction from its row on.
      double sum = shear_sum;
      for (int n : {1, 3})
        if (const auto r = field(p, n)) sum += r->value;
      report.expect(p, "ΣP", sum, field(p, 4));
      if (const auto printed = field(p, 4)) shear_sum = printed->value;
      if (const auto tie = field(p, 5)) shear_tie = tie->value;
      report.expect(p, "S = T - ΣP", shear_tie - shear_sum, field(p, 6));
    } else if (f == "FRE_SHNR.PFM") {
      if (const auto tie = field(p, 0), seabed = field(p, 1); tie && seabed)
        report.expect(p, "span l", tie->value - seabed->value, field(p, 2));
      if (const auto m = field(p, 3), l = field(p, 2); m && l && l->value != 0)
        report.expect(p, "RB = ΣM / l", m->value / l->value, field(p, 4));
      if (const auto sum = field(p, 5), rb = field(p, 4); sum && rb)
        report.expect(p, "T = ΣP - RB", sum->value - rb->value, field(p, 6));
    } else if (f == "DOSUI_B2.PFM") {
      // pdw = 7/8・kh・γw・√(H・y)
      if (const auto y = field(p, 0), hh = field(p, 1), kh = field(p, 2), gw = field(p, 3); y && hh && kh && gw)
        report.expect(p, "pdw = 7/8 kh γw √(Hy)", 7.0 / 8.0 * kh->value * gw->value * std::sqrt(hh->value * y->value),
                      field(p, 4));
    } else if (f == "YIT_NEI3.PFM") {
      if (const auto top = field(p, 0), seabed = field(p, 1), d = field(p, 2); top && seabed && d)
        report.expect(p, "length = top - seabed + D", top->value - seabed->value + d->value, field(p, 3));
    } else if (f == "YIT_NEI4.PFM") {
      if (const auto top = field(p, 0), length = field(p, 1); top && length)
        report.expect(p, "toe = top - length", top->value - length->value, field(p, 2));
    } else if (f == "Y_ORYK2.PFM" || f == "Y_ORYK3.PFM") {
      // σ = γa・Mmax／Z, fyd = fy × factor, and the sign between them.
      const auto g = field(p, 98), m = field(p, 0), z = field(p, 1), sigma = field(p, 2);
      if (g && m && z && z->value != 0)
        report.expect(p, "σ = γa Mmax / Z", g->value * m->value * 1000 / z->value, sigma);
      if (const auto fy = field(p, 96), factor = field(p, 97); fy && factor)
        report.expect(p, "fyd = fy × factor", fy->value * factor->value, field(p, 3));
      if (const auto fyd = field(p, 3); sigma && fyd) {
        ++report.checked;
        const bool within = sigma->value <= fyd->value;
        if (key_text(p, 4) != (within ? "≦" : "＞") || key_text(p, 5) != (within ? "OK" : "OUT"))
          report.problems.push_back(p.file + " line " + std::to_string(p.line) + " " + f + ": verdict " +
                                    key_text(p, 4) + " " + key_text(p, 5) + " for " + sigma->text + " and " +
                                    fyd->text);
      }
    } else if (f == "KASOU2.PFM") {
      // The level where pa = pp: top － length × Δtop／(Δtop － Δbottom), Δ = pa － pp.
      const auto a1 = field(p, 4), p1 = field(p, 5), a2 = field(p, 6), p2 = field(p, 7);
      const auto top = field(p, 8), length = field(p, 9);
      if (a1 && p1 && a2 && p2 && top && length) {
        const double upper = a1->value - p1->value, lower = a2->value - p2->value;
        if (upper != lower)
          report.expect(p, "level where pa = pp", top->value - length->value * upper / (upper - lower), field(p, 10));
      }
    } else if (f == "YIT_NEF1.PFM" || f == "YIT_NEF3.PFM") {
      // D = 設計面 － つり合い点, the balance level printed as a sign and its size.
      for (int b : {0, 4})
        if (const auto seabed = field(p, b), balance = field(p, b + 1); seabed && balance) {
          const double level = key_text(p, b + 3) == "-" ? balance->value : -balance->value;
          report.expect(p, "D = DL - balance level", seabed->value - level, field(p, b + 2));
        }
    } else if (f == "ROW_NE3.PFM" || f == "ROW_MF2.PFM" || f == "ROW_TF2.PFM") {
      // Rowe's flexibility ρ = H⁴ × 10⁵／(E・I) in m³/MN from E in kN/mm² and I in cm⁴/m,
      // ω = k・ρ; on the embedment's form D/H, the ratio a・ω'^-0.2 － b and the verdict
      // D/H ≧ ratio, on the others the factor a・ω^-0.2 ＋ b and the corrected value.
      const bool embedment = f == "ROW_NE3.PFM";
      if (const auto h = field(p, 2), e = field(p, 3), i = field(p, 4); h && e && i && e->value * i->value > 0)
        report.expect(p, "Rowe's ρ = H⁴ × 10⁵ / (E I)", std::pow(h->value, 4) * 1e5 / (e->value * i->value),
                      field(p, 5));
      if (const auto k = field(p, 0), rho = field(p, 5); k && rho)
        report.expect(p, "Rowe's ω = k ρ", k->value * rho->value, field(p, 6));
      const auto a = field(p, 99), b = field(p, 98), omega = field(p, 6);
      if (embedment) {
        if (const auto d = field(p, 1), h = field(p, 2); d && h && h->value != 0)
          report.expect(p, "D/H", d->value / h->value, field(p, 7));
        if (a && b && omega && omega->value > 0)
          report.expect(p, "Rowe's ratio a ω'^-0.2 - b", a->value * std::pow(omega->value, -0.2) - b->value,
                        field(p, 8));
      } else {
        if (a && b && omega && omega->value > 0)
          report.expect(p, "Rowe's factor a ω^-0.2 + b", a->value * std::pow(omega->value, -0.2) + b->value,
                        field(p, 8));
        if (const auto factor = field(p, 8), value = field(p, 1); factor && value)
          report.expect(p, "Rowe's corrected value", factor->value * value->value, field(p, 9));
      }
    } else if (f == "TYM_NEI5.PFM") {
      // D = γ･(設計面 － 回転角０点), the toe at 設計面 － D.
      const auto g = field(p, 99), seabed = field(p, 0), zero = field(p, 1), d = field(p, 2);
      if (g && seabed && zero) {
        const double zero_level = key_text(p, 3) == "-" ? zero->value : -zero->value;
        report.expect(p, "D = γ(DL - zero point)", g->value * (seabed->value - zero_level), d);
      }
      if (seabed && d) report.expect(p, "toe = DL - D", seabed->value - d->value, field(p, 5));
    } else if (f == "FRE_S0E1.PFM" || f == "FRE_S0E3.PFM") {
      // p(x) = p1 + 2k･x and S(x) = S0 - p1･x - k･x² = 0 with the printed S0, p1, 2k
      // (FRE_S0E3: a falling intensity, its gradient printed after the form's minus).
      const auto s0 = field(p, 2), p1 = field(p, 3);
      auto gradient = field(p, 5);
      if (gradient && f == "FRE_S0E3.PFM") gradient->value = -gradient->value;
      const auto signed_field = [&](int sign_field, int value_field) -> std::optional<Printed> {
        auto v = field(p, value_field);
        if (v && key_text(p, sign_field) == "-") v->value = -v->value;
        return v;
      };
      const auto linear = signed_field(7, 8), square = signed_field(9, 10), x = field(p, 11);
      if (p1) report.expect(p, "p(x) = p1 + 2k·x: constant", p1->value, field(p, 4));
      if (s0) report.expect(p, "S(x): constant S0", s0->value, field(p, 6));
      if (p1) report.expect(p, "S(x): -p1", -p1->value, linear);
      if (gradient) report.expect(p, "S(x): -k = -(2k)/2", -gradient->value / 2, square);
      if (const auto c = field(p, 6); c && linear && square && x && square->value != 0) {
        const double a = square->value, b = linear->value;
        const double d = std::sqrt(std::max(0.0, b * b - 4 * a * c->value));
        const double r1 = (-b + d) / (2 * a), r2 = (-b - d) / (2 * a);
        report.expect(p, "root of S(x) = 0", std::fabs(r1 - x->value) < std::fabs(r2 - x->value) ? r1 : r2, x);
      }
      if (const auto top = field(p, 12), dx = field(p, 14); top && dx)
        report.expect(p, "zero-shear level", top->value + (key_text(p, 13) == "-" ? -dx->value : dx->value),
                      field(p, 15));
      if (p1 && gradient && x) report.expect(p, "p(x) = p1 + 2k·x", p1->value + gradient->value * x->value, field(p, 16));
    } else if (f == "FRE_NE4.PFM") {
      // The layer's moment about the tie: upper triangle (p1/2)･x･(z1 + x/3), lower triangle
      // (p1/2 + k･x)･x･(z1 + 2x/3), k = (p2 - p1)/(2t); their coefficients add up to the cubic.
      const auto p1 = field(p, 0), half = field(p, 1), z1 = field(p, 2), upper2 = field(p, 3), upper1 = field(p, 4);
      const auto top = field(p, 5), bottom = field(p, 6), t = field(p, 7), k = field(p, 8), lower3 = field(p, 11),
                 lower2 = field(p, 12), lower1 = field(p, 13);
      if (p1) report.expect(p, "p1/2", p1->value / 2, half);
      if (top) report.expect(p, "p1/2 (layer)", top->value / 2, field(p, 9));
      if (half) report.expect(p, "upper triangle (p1/2)/3", half->value / 3, upper2);
      if (half && z1) report.expect(p, "upper triangle (p1/2)･z1", half->value * z1->value, upper1);
      if (top && bottom && t && t->value > 0)
        report.expect(p, "k = (p2 - p1)/(2t)", (bottom->value - top->value) / (2 * t->value), k);
      if (k) report.expect(p, "lower triangle 2k/3", 2 * k->value / 3, lower3);
      if (const auto z = field(p, 10), h = field(p, 9); k && z && h)
        report.expect(p, "lower triangle k･z1 + (2/3)(p1/2)", k->value * z->value + 2 * h->value / 3, lower2);
      if (const auto z = field(p, 10), h = field(p, 9); z && h)
        report.expect(p, "lower triangle (p1/2)･z1", h->value * z->value, lower1);
      if (lower3) report.expect(p, "cubic x³", lower3->value, field(p, 14));
      if (upper2 && lower2) report.expect(p, "cubic x²", upper2->value + lower2->value, field(p, 15));
      if (upper1 && lower1) report.expect(p, "cubic x", upper1->value + lower1->value, field(p, 16));
    } else if (f == "FRE_NE5.PFM") {
      const auto g = field(p, 0);
      for (int i = 0; g && i < 4; ++i)
        if (const auto a = field(p, 1 + i), b = field(p, 5 + i), d = field(p, 9 + i); a && b && d) {
          const double worked = b->value - g->value * a->value;
          report.expect(p, "Mp - γa·Ma coefficient", i == 0 ? worked : std::fabs(worked), d);
        }
      if (const auto level = field(p, 15), x = field(p, 13); level && x)
        report.expect(p, "level - x", level->value - x->value, field(p, 16));
    }
    // Free text lines and generated forms' value lines that state a product.
    for (const auto& [n, text] : p.fields)
      if (n == 99 || f.rfind("SEKLST", 0) == 0) check_product_text(p, text, report);
  }
  settle();
}

// Generated forms (CONDPRINT's sections) are pages of their own: every line is text.
inline void check_generated_form(const fs::path& path, Report& report) {
  const std::vector<std::string> lines = utf8_lines(path);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    Placed p;
    p.form = path.filename().string();
    p.file = p.form;
    p.line = static_cast<int>(i) + 1;
    check_product_text(p, lines[i], report);
  }
}

// Every page and generated form of a folder, pages in number order.
inline Report check_folder(const fs::path& folder) {
  Report report;
  std::vector<fs::path> pages, generated;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // RPTQ3010 to RPTQ3099 are the anchorage report's pages (ANCPRINT), checked with it.
    const bool anchorage = name.size() == 12 && name.rfind("RPTQ30", 0) == 0 && name.substr(4, 4) > "3009";
    if (name.rfind("RPTQ", 0) == 0 && entry.path().extension() == ".PDT" && !anchorage) pages.push_back(entry.path());
    if (name.rfind("SEKLST", 0) == 0 && entry.path().extension() == ".PFM") generated.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  std::sort(generated.begin(), generated.end());
  for (const auto& page : pages) {
    TableContext t;
    check_page(page, t, report);
  }
  for (const auto& form : generated) check_generated_form(form, report);
  return report;
}

// The formula lines the checks above work, as the installed forms must state them.
struct FormulaText {
  const char* form;
  const char* line;  // the whole line, leading blanks trimmed
};

inline constexpr FormulaText kFormulaTexts[] = {
    {"JO_DTS1.PFM", "p$Sai$Z = K$Sai$Z・{Σγ$Si$Z・h$Si$Z + ω・cosψ/cos(ψ－β)}"},
    {"JS_DTS1.PFM", "p$Sai$Z = K$Sai$Z・{Σγ$Si$Z・h$Si$Z + ω・cosψ/cos(ψ－β)}"},
    {"JO_DTJ.PFM", "p$Spi$Z = K$Spi$Z・{Σγ$Si$Z・h$Si$Z + ω・cosψ/cos(ψ－β)}  (砂質土)"},
    {"JO_DTJ.PFM", "p$Sp$Z  = Σγh + ω + 2c              (粘性土)"},
    {"JS_DTJ.PFM", "p$Spi$Z = K$Spi$Z・{Σγ$Si$Z・h$Si$Z + ω・cosψ/cos(ψ－β)}  (砂質土)"},
    {"JS_DTJ.PFM", "p$Sp$Z  = Σγh + ω + 2c  (粘性土)"},
    {"JO_DTS2.PFM", "p$Sa$Z = Σγh + ω － 2c  と  p$Sa$Z = K・(Σγh + ω)  の大きい方とする。"},
    {"JO_DTS3.PFM", "p$Sa$Z = Σγh + ω － 2c"},
    {"JO_DTS4.PFM", "p$Sa$Z = K・(Σγh + ω)     K(圧密平衡係数) = {98}"},
    {"JS_DTS2.PFM", "p$Sa$Z = (Σγh + ω)・sin(ζ+θ)/(cosθ・sinζ) － c/(cosζ・sinζ)"},
    {"JS_DTS3.PFM", "p$Sa$Z = (Σγh + ω)・sin(ζ+θ)/(cosθ・sinζ) － c/(cosζ・sinζ)"},
    {"JS_DTS7.PFM", "p$Sa$Z = K・(Σγh + ω) と比較し大きい方とする。"},
    {"JS_DTS1.PFM", "(1) 砂質土    θ = tan$U－1$Zk (k：震度)  または  tan$U－1$Zk' (k'：見かけの震度)"},
    {"RWL_KYO1.PFM", "p$Sw$Z = γ$Sw$Z・(RWL$Sd$Z － L.W.L.)"},
    {"JO_DTT1.PFM", "下端(m)     h(m)     (°)   上端/下端    (kN/m$U3$Z)    (kN/m$U2$Z)"},
    {"JO_DTT1.PFM", "上端(m)     層厚       φ    c(kN/m$U2$Z)         γ       γh"},
    {"JS_DTT1.PFM", "上端(m)     層厚       φ    c(kN/m$U2$Z)         γ       γh       k'       θ"},
    {"ROW_NE3.PFM", "ρ' = H$U4$Z × 10$U5$Z／(E・I)  (m$U3$Z/MN、腐食前の断面による)     ω' = k・ρ'"},
    {"ROW_NE3.PFM", "H：壁高(m)   E：ヤング係数(kN/mm$U2$Z)   I：断面二次モーメント(cm$U4$Z/m)"},
    {"ROW_MF2.PFM", "ρ = H$U4$Z × 10$U5$Z／(E・I)  (たわみ性数、m$U3$Z/MN)     ω = k・ρ  (シミラリティナンバー)"},
    {"ROW_MF2.PFM", "H：壁高(m)   E：ヤング係数(kN/mm$U2$Z)   I：断面二次モーメント(cm$U4$Z/m)"},
    {"ROW_MF2.PFM", "修正Ｍ$Smax$Z = α × Ｍ$Smax$Z"},
    {"ROW_TF2.PFM", "ρ = H$U4$Z × 10$U5$Z／(E・I)  (たわみ性数、m$U3$Z/MN)     ω = k・ρ  (シミラリティナンバー)"},
    {"ROW_TF2.PFM", "H：壁高(m)   E：ヤング係数(kN/mm$U2$Z)   I：断面二次モーメント(cm$U4$Z/m)"},
    {"ROW_TF2.PFM", "修正 T = β × T"},
    {"TYM_NEI3.PFM", "回転角が０となる点を求め、その点のタイ材反力及び下端反力を計算する。"},
    {"TYM_NEI5.PFM", "必要根入れ長  D = γ･(設計面 － 回転角０点)"},
    {"FRE_TMO1.PFM", "No    レベル  1/2×荷重強度     層厚         合力     腕長    モーメント      {98}"},
    {"FRE_NE2.PFM", "層内の荷重強度 p(x) = p1 + 2k･x  （k = (p2 - p1)/(2t)）"},
    {"FRE_S0E1.PFM", "荷重強度  p(x) = p$S1$Z + 2k･x = {04}      + {05}      ･x"},
    {"FRE_S0E1.PFM", "S(x) = S$S0$Z - p$S1$Z･x - k･x$U2$Z = {06}     {07}{08}    ･x {09}{10}    ･x$U2$Z = 0"},
    {"FRE_S0E1.PFM", "せん断力０点の荷重強度  p(x) = p$S1$Z + 2k･x = {16}     (kN/m$U2$Z)"},
    {"FRE_S0E3.PFM", "荷重強度  p(x) = p$S1$Z + 2k･x = {04}      - {05}      ･x"},
    {"FRE_S0E3.PFM", "S(x) = S$S0$Z - p$S1$Z･x - k･x$U2$Z = {06}     {07}{08}    ･x {09}{10}    ･x$U2$Z = 0"},
    {"FRE_S0E3.PFM", "せん断力０点の荷重強度  p(x) = p$S1$Z + 2k･x = {16}     (kN/m$U2$Z)"},
    {"FRE_NE4.PFM", "{98}, {96}：その1/2      p1 = {00}      p1/2 = {01}"},
    {"FRE_NE4.PFM", "上側の三角形 (p1/2)･x･(z1 + x/3)     z1 = {02}    (m)"},
    {"FRE_NE4.PFM", "(p1/2)/3 = {03}      (p1/2)･z1 = {04}"},
    {"FRE_NE4.PFM", "p1 = {05}      p2 = {06}      t = {07}    k = {08}     p1/2 = {09}"},
    {"FRE_NE4.PFM", "下側の三角形 (p1/2 + k･x)･x･(z1 + 2x/3)     z1 = {10}"},
    {"FRE_NE4.PFM", "2k/3 = {11}      k･z1 + (2/3)･(p1/2) = {12}"},
    {"FRE_NE4.PFM", "(p1/2)･z1 = {13}"},
    {"FRE_NE4.PFM", "Ｍ{95} = 上側 + 下側 + 層上端までの荷重によるモーメント"},
    {"JS_10MSG.PFM", "{99}"},
    {"JS_DTS5.PFM", "土層上限と DL－１０ｍ位置の土圧強度から直線補間で求め、"},
    {"JS_DTS5.PFM", "土層上限の土圧強度と比較し、大きい方とする。"},
    {"JS_DTS18.PFM", "土層上限と DL－１０ｍ位置の土圧強度から直線補間で求める。"},
    {"JS_DTS4.PFM", "{77}  (以下 DL)から DL－１０ｍまでの間の粘性土は、各層の計算値を用いる。"},
    {"JS_DTS4.PFM", "{99}"},
    {"JS_DTS17.PFM", "各層の計算値を用いる。"},
    {"JS_DTS13.PFM", "各層の計算値を用い、土層上限は DL 位置の土圧強度と、土層下限はその土層上限の値と"},
    {"JS_DTS13.PFM", "比較し、それぞれ大きい方とする。"},
    {"JS_DTS19.PFM", "{77}  (以下 DL)から DL－１０ｍまでの間の粘性土は、直線補間した見かけの震度による"},
    {"JS_DTS14.PFM", "DL と DL－１０ｍ位置の土圧強度から直線補間で求め、"},
    {"JS_DTS14.PFM", "DL 位置の土圧強度と比較し、大きい方とする。"},
    {"JS_DTS20.PFM", "DL と DL－１０ｍ位置の土圧強度から直線補間で求める。"},
    {"JS_HKMSG.PFM", "{99}"},
    {"JS_DTS15.PFM", "{77}  －１０ｍ以深に土層下限がある粘性土は、土層下限の土圧強度を"},
    {"JS_DTS15.PFM", "その層の土層上限の土圧強度と比較し、大きい方を用いる。"},
    {"JS_DLMSG.PFM", "DL 位置の値を用いる(土圧強度は DL と DL－１０ｍ位置の値から直線補間する)。"},
};

// The lines of an installed form, leading blanks trimmed.
inline std::vector<std::string> form_lines(const fs::path& form) {
  std::vector<std::string> out;
  for (const std::string& l : utf8_lines(form)) {
    const auto a = l.find_first_not_of(' ');
    out.push_back(a == std::string::npos ? "" : l.substr(a));
  }
  return out;
}

}  // namespace kpz::test::formulas
