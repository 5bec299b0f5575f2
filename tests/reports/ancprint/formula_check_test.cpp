// Every printed formula of the anchorage report, recomputed from the numbers the
// page itself prints. The pages are the recorded outputs of the golden cases that
// run ANCPRINT (the examples among them); each row of the table names a form, the
// field holding the result and the formula in the page's own printed inputs. The
// numbers are read from the page text, never from the writer's records, and the
// result must agree to its last printed digit. A row that no case exercises fails
// too, so the table cannot rot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace {

namespace fs = std::filesystem;

// Parses recorded page files into Blocks and runs a table of formulas over them as parameterized
// tests. anchorage_pages picks the files, read_page turns each into Blocks that carry their fields
// and what stood above them (table header, rows so far, pile angles), and all_blocks keeps the
// result for the whole run. The test wraps each matching Block in Fields, lets the Formula read
// its inputs through it, and compares the outcome with the printed result field. Some formulas
// take a factor from the wording of the form template, so editing a template can change the
// expected value. The last test checks template text without any page.
const fs::path kCases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
// The form templates. form_text reads them because several factors (3/4, 2 ×, both faces, the
// table columns) stand in a form's fixed wording and not in a page field.
const fs::path kForms = fs::path(KPZ_SOURCE_DIR) / "data/forms";

// One placed form with its field lines; context is what the page printed before it.
struct Block {
  // page is "case/file" and serves the failure messages; form is the template's file name and is
  // what a Formula is matched on.
  std::string form, page;
  // Keyed by the two-digit number at the start of the field line; the value is the raw text, units
  // and markup included. If a number occurs twice under one form, the later line wins.
  std::map<int, std::string> fields;
  std::string row_header;                     // the last table header form above a row form
  // Non-owning: the pointers refer to Blocks held by unique_ptr in the same page's list, so that
  // list must outlive any use of rows.
  std::vector<const Block*> rows;             // the row blocks since that header (for sums)
  // NAN until a pile block has printed the angle. A formula that uses an unset angle yields NaN,
  // which fails the comparison instead of passing by chance.
  double push_angle = NAN, pull_angle = NAN;  // the piles' inclinations printed above
};

// Binary mode keeps the CP932 bytes untouched until they are converted. A file that cannot be
// opened gives an empty text, and so a page without blocks.
std::string read_utf8(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return kpz::from_cp932_lossy(s.str());
}

// Splits at line feeds and drops one trailing carriage return, so CRLF and LF files give the same
// lines. Blank lines are kept, because the callers skip leading lines by index; a final line feed
// adds no extra empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The forms that row_sum adds up. A table row form that is not named here still gets its own
// Block, but its values are left out of the sum printed below the table.
bool is_row_form(const std::string& f) { return f == "CW_SIJ05.PFM" || f == "CW_SYM08.PFM" || f == "TLEN2.PFM"; }
// A form named here starts a new table: it clears the collected rows and becomes the wording
// row_factors looks at. If a table's header were missing from this list, its rows would be added
// to those of the table before and judged by that table's factors.
bool is_header_form(const std::string& f) {
  for (const char* h :
       {"CW_SIJ04.PFM", "CW_SIJ19.PFM", "CW_SIJ71.PFM", "CW_SIJ23.PFM", "CW_SIJ31.PFM", "CW_SIJ41.PFM", "CW_SYM0A.PFM",
        "CW_SYM0C.PFM", "CW_SYM6A.PFM", "CW_SYM0D.PFM", "CW_SYM31.PFM", "CW_SYM41.PFM", "TLEN1.PFM"})
    if (f == h) return true;
  return false;
}

// The blocks of one page file in order.
std::vector<std::unique_ptr<Block>> read_page(const fs::path& file) {
  // Blocks live on the heap behind unique_ptr so that the raw pointers in current and rows stay
  // valid while this vector grows.
  std::vector<std::unique_ptr<Block>> blocks;
  std::string header;
  std::vector<const Block*> rows;
  // Running values while the page is read from top to bottom; each new Block takes a copy, so a
  // form sees the angles printed above it and not those that follow.
  double push = NAN, pull = NAN;
  Block* current = nullptr;
  const std::vector<std::string> lines = lines_of(read_utf8(file));
  // The first two lines of a page are skipped, whatever they hold.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.starts_with("$")) {
      // Any "$" line ends the current form, even one that places no form. Without this, the number
      // lines after a figure record such as "$0 ... TAI_ZIT0.PZK" would land in the fields of the
      // form above it.
      current = nullptr;
      if (l.size() < 4 || (l[1] != '0' && l[1] != '1' && l[1] != '2')) continue;
      // The form name is the first word after the two-character code, so the number of blanks
      // between them does not matter.
      std::istringstream words(l.substr(2));
      std::string form;
      words >> form;
      // Records that name something other than a .PFM file make no Block, and current stays null
      // until the next form.
      if (form.empty() || !form.ends_with(".PFM")) continue;
      auto b = std::make_unique<Block>();
      b->form = form;
      // Goes up from the file past its "out" folder to the case: "cases/x/out/RPTQ3001.PDT"
      // becomes "x/RPTQ3001.PDT".
      b->page = file.parent_path().parent_path().filename().string() + "/" + file.filename().string();
      // Done before the Block takes its copies, so a header form counts itself as its own
      // row_header and starts with no rows.
      if (is_header_form(form)) {
        header = form;
        rows.clear();
      }
      b->row_header = header;
      // A copy of the rows placed so far. A sum form therefore holds the whole table above it,
      // while a row holds the rows before it and not itself. The rows are not cleared after a sum,
      // so a second sum form under the same header sees them again.
      b->rows = rows;
      b->push_angle = push;
      b->pull_angle = pull;
      // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the
      // Block at the same address, so the pointer remains good.
      current = b.get();
      if (is_row_form(form)) rows.push_back(current);
      blocks.push_back(std::move(b));
      continue;
    }
    // Field lines begin with two digits; others are passed over. The casts matter because isdigit
    // is undefined for negative values, which the bytes of Japanese text can give where char is
    // signed.
    if (!current || l.size() < 2 || !std::isdigit(static_cast<unsigned char>(l[0])) ||
        !std::isdigit(static_cast<unsigned char>(l[1])))
      continue;
    // Characters 0 and 1 are the number, 2 and 3 are skipped and the value starts at 4: "07
    // 12.50" stores "12.50" under 7. A line with nothing after the fourth character stores an
    // empty text, which number_of later treats as no number.
    current->fields[std::stoi(l.substr(0, 2))] = l.size() > 4 ? l.substr(4) : "";
    // Field 07 of these two forms is the pile's inclination. It is kept outside the Block because
    // the formulas that need it belong to forms placed further down the page.
    if ((current->form == "KU_DMN2.PFM" || current->form == "KU_DMN5.PFM") && l.starts_with("07")) {
      // The pile line "00" comes first: push-in, then pull-out.
      const std::string& pile = current->fields[0];
      // from_chars does not skip leading blanks, hence the loop below, and it leaves angle at 0
      // when the text holds no number.
      double angle = 0;
      const std::string v = l.substr(4);
      const char* p = v.c_str();
      while (*p == ' ') ++p;
      std::from_chars(p, v.c_str() + v.size(), angle);
      (pile.find("押込") != std::string::npos ? push : pull) = angle;
    }
  }
  return blocks;
}

// The number a field prints: the first number in its text ("× 1.20" gives 1.20,
// "10$U6$Z" gives 1e6); none for dashes and words.
struct Number {
  // decimals is the count of digits printed after the point; the test derives its tolerance from
  // it, so it matters as much as the value.
  double value = 0;
  int decimals = 0;
};
std::optional<Number> number_of(const std::string& text) {
  // Stops at the first digit, or at a minus sign directly followed by a digit. A lone "-" or a row
  // of dashes is thus not taken for a number, while "-0.3224" keeps its sign.
  std::size_t i = 0;
  while (i < text.size() &&
         !(std::isdigit(static_cast<unsigned char>(text[i])) ||
           (text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))))
    ++i;
  if (i == text.size()) return std::nullopt;
  Number n;
  const char* first = text.c_str() + i;
  const char* last = text.c_str() + text.size();
  // Reads as far as the number goes, whatever unit or markup follows, and does not depend on the
  // locale's decimal sign.
  auto [end, ec] = std::from_chars(first, last, n.value);
  if (ec != std::errc()) return std::nullopt;
  const std::string digits(first, end);
  const std::size_t dot = digits.find('.');
  // "12.30" has 5 characters with the point at index 2, so 5 - 2 - 1 = 2 decimals. Trailing zeros
  // count, since they show the precision the page claims.
  n.decimals = dot == std::string::npos ? 0 : static_cast<int>(digits.size() - dot - 1);
  // "$U" directly after the number opens a superscript. For "10$U6$Z" the base 10 is raised to the
  // 6 that follows, and parsing stops at "$Z". decimals stays that of the base.
  if (std::string_view(end, static_cast<std::size_t>(last - end)).starts_with("$U")) {
    int exponent = 0;
    std::from_chars(end + 2, last, exponent);
    n.value = std::pow(n.value, exponent);
  }
  return n;
}

// Field values by number; a missing or non-numeric input makes the row not apply.
struct Fields {
  // Refers to the Block without copying it; the test makes a new Fields for each Block, so usable
  // starts out true every time.
  const Block& b;
  // Once cleared it stays cleared for this Block. Formulas clear it themselves when a factor they
  // need cannot be read from a template.
  bool usable = true;
  double operator()(int field) {
    const auto it = b.fields.find(field);
    // The 0 returned here merely lets the formula run to its end. A division by it gives an
    // infinity or NaN in floating point, which the test discards because usable is false.
    if (it == b.fields.end()) {
      usable = false;
      return 0;
    }
    const auto n = number_of(it->second);
    if (!n) usable = false;
    return n ? n->value : 0;
  }
};

// The pages print angles in degrees, while the standard trigonometric functions take radians.
double radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

// The inclination correction of kh for a raked pile: θ > 0 leaning away from the
// load (the push-in pile), θ < 0 towards it (the pull-out pile).
double inclination_factor(double theta) {
  // The pieces meet at their borders. For a positive angle, 10° gives 1 - 0.26 = 0.74 = 0.98 -
  // 0.24 and 20° gives 0.98 - 0.48 = 0.50 = 0.84 - 0.34; for a negative one the values there are
  // 1.34 and 1.73. Change a coefficient and its neighbour must move too, or the factor jumps. An
  // angle of 0 gives 1 and NaN stays NaN.
  const double a = std::fabs(theta);
  if (theta >= 0) return a <= 10 ? 1.0 - 0.026 * a : a <= 20 ? 0.98 - 0.024 * a : 0.84 - 0.017 * a;
  return a <= 10 ? 1.0 + 0.034 * a : a <= 20 ? 0.95 + 0.039 * a : 0.71 + 0.051 * a;
}

// Returns the template's bytes as they are, without the conversion read_utf8 applies, so the
// Japanese search strings match only if the file holds the same bytes as the literals here. Each
// file is read once and then served from the cache. A file that cannot be opened yields an empty
// text, in which every search fails.
std::string form_text(const std::string& form) {
  static std::map<std::string, std::string> cache;
  auto it = cache.find(form);
  if (it != cache.end()) return it->second;
  std::ifstream in(kForms / form, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return cache[form] = s.str();
}

// The factors of N·l and c·l in the friction tables, from their header's wording.
struct RowFactors {
  // Multipliers for the products in a table row. row_factors sets both before it returns a value,
  // so the zeros do not reach a formula.
  double sand = 0, clay = 0;
  // With these defaults std::clamp leaves a non-negative value unchanged; a limit takes effect
  // when the header text states one.
  double clay_min = 0, clay_max = 1e300;  // the limits the header states for the clay value
};
// Returns nothing when there is no header above the row, when the template has no column line, or
// when its clay column has an unknown wording. The formulas then mark the Block unusable, so it is
// skipped and not compared with a guessed factor.
std::optional<RowFactors> row_factors(const std::string& header) {
  if (header.empty()) return std::nullopt;
  const std::string text = form_text(header);
  const std::vector<std::string> lines = lines_of(text);
  // The column line holds "N・l" or "2N・l" and "c・l", "0.5c・l", "0.8c・l" or "10N…".
  for (const std::string& l : lines) {
    // The column line is recognised by its "No." heading, and the first such line decides.
    if (l.find("No.") == std::string::npos) continue;
    RowFactors f;
    f.sand = l.find("2N") != std::string::npos ? 2.0 : 1.0;
    // The order of these tests matters: "0.5c・l" and "0.8c・l" also contain "c・l", so the plain
    // form must come after them or their factors would turn into 1. For the f-subscript-c wording
    // the factor comes from elsewhere in the template, where "c・l/2" means one half.
    if (l.find("0.5c") != std::string::npos)
      f.clay = 0.5;
    else if (l.find("0.8c") != std::string::npos)
      f.clay = 0.8;
    else if (l.find("10N") != std::string::npos)
      f.clay = 10.0;
    else if (l.find("c・l") != std::string::npos)
      f.clay = 1.0;
    else if (l.find("f$Sc$Z") != std::string::npos)
      f.clay = text.find("c・l/2") != std::string::npos ? 0.5 : 1.0;
    else
      return std::nullopt;
    // The limits are looked for in the whole template, because they may stand outside the column
    // line. They bound the clay value before it is multiplied: with a factor of 1, a limit of 200,
    // a length of 4 and a printed c of 250, the product is 4 · 200 = 800, not 1000.
    if (text.find("0.5 ≦ N$Sci$Z ≦ 4.0") != std::string::npos) f.clay_min = 0.5, f.clay_max = 4.0;
    if (text.find("c ≦ 200") != std::string::npos) f.clay_max = 200;
    if (text.find("c ≦ 125") != std::string::npos) f.clay_max = 125;
    return f;
  }
  return std::nullopt;
}

struct Formula {
  const char* name;  // the test's name
  const char* form;
  int result;  // field printing the result
  std::function<double(Fields&)> compute;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to describe the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const Formula& f, std::ostream* out) { *out << f.name << " (" << f.form << " field " << f.result << ")"; }

// Adds one field over the rows that stood above the Block since the last table header. Rows that
// lack the field or print dashes add nothing and do not make the Block unusable: rows of 12.0, "-"
// and 30.5 sum to 42.5. With no rows the result is 0, which is still compared with the printed
// sum.
double row_sum(const Block& b, int field) {
  double s = 0;
  for (const Block* r : b.rows) {
    const auto it = r->fields.find(field);
    if (it == r->fields.end()) continue;
    if (const auto n = number_of(it->second)) s += n->value;
  }
  return s;
}

// To cover another formula, add a row here. The name becomes part of the test's name, so it must
// be unique and consist of letters, digits and underscores. Numbers passed to f are field numbers
// of the form named in the same row.
const std::vector<Formula>& formulas() {
  static const std::vector<Formula> table = {
      // Distance between the front wall and the anchorage.
      {"DistanceIsActivePlusPassive", "TIZICAL.PFM", 2, [](Fields& f) { return f(0) + f(1); }},
      {"DistanceIsActivePlusPassivePlusPileOffset", "TIZICAL2.PFM", 2,
       [](Fields& f) { return f(0) + f(1) + f(3); }},
      {"CutPassivePlaneSumOfLengths", "TIZICAL3.PFM", 3, [](Fields& f) { return f(0) + f(1); }},
      // Coupled piles: loads and forces.
      {"CoverOrCapWeightIsUnitWeightTimesThickness", "HKMV3.PFM", 3, [](Fields& f) { return f(1) * f(2); }},
      {"FactoredWeightIsWeightTimesFactor", "HKMV3.PFM", 5, [](Fields& f) { return f(3) * f(4); }},
      {"VerticalForceIsWidthSpacingAndLoad", "HKMV5.PFM", 4, [](Fields& f) { return f(0) * f(1) * f(2); }},
      {"HorizontalForceOfThePersistentState", "HKMH2.PFM", 2,
       [](Fields& f) { return f(0) * f(1) / std::cos(radians(f(3))); }},
      {"HorizontalForceWithTheTractiveForce", "HKMH4.PFM", 2,
       [](Fields& f) { return (f(4) / f(5) + f(0) * f(1)) / std::cos(radians(f(3))); }},
      {"HorizontalForceWithTheCapsInertia", "HKMH3.PFM", 6,
       [](Fields& f) { return f(0) * f(1) / std::cos(radians(f(7))) + f(2) * f(1) * f(3) * f(5); }},
      {"PushInLateralSpring", "HKMHVC9.PFM", 2, [](Fields& f) { return f(99) * f(0) / (2 * f(1)); }},
      {"PullOutLateralSpring", "HKMHVC9.PFM", 5, [](Fields& f) { return f(98) * f(3) / (2 * f(4)); }},
      {"SettlementInCentimetres", "HKMHVC11.PFM", 1, [](Fields& f) { return f(0) * 100; }},
      {"DisplacementInCentimetres", "HKMHVC11.PFM", 3, [](Fields& f) { return f(2) * 100; }},
      {"PileCharacteristicValueBeta", "CYAN2.PFM", 2,
       [](Fields& f) { return std::pow(f(0) * f(96) / (4 * f(98) * f(97) * f(1) * f(95)), 0.25); }},
      {"PileStressWithBending", "HKMORYK1.PFM", 2,
       [](Fields& f) { return f(98) * (f(0) * 10 / f(1) + f(95) * 1000 / f(94)); }},
      {"DesignYieldStressWithBending", "HKMORYK1.PFM", 3, [](Fields& f) { return f(97) * f(96); }},
      {"PileStressAxialOnly", "HKMORYK3.PFM", 2, [](Fields& f) { return f(98) * f(0) * 10 / f(1); }},
      {"DesignYieldStressAxialOnly", "HKMORYK3.PFM", 3, [](Fields& f) { return f(97) * f(96); }},
      // The corrected kh as its label states it.
      {"PushInKhAsLabelled", "KHKSKC3.PFM", 2,
       [](Fields& f) {
         // The template's label picks the rule. If it states 3/4, a kh of 20000 must print as
         // 15000; otherwise the push-in angle printed above applies, and 15° gives 0.98 - 0.36 =
         // 0.62, hence 12400. The search includes the placeholder {02}, so the pull-out side of
         // the same form is judged separately.
         const bool quarter = form_text("KHKSKC3.PFM").find("3/4 = {02}") != std::string::npos;
         return f(1) * (quarter ? 0.75 : inclination_factor(f.b.push_angle));
       }},
      {"PullOutKhAsLabelled", "KHKSKC3.PFM", 4,
       [](Fields& f) {
         const bool quarter = form_text("KHKSKC3.PFM").find("3/4 = {04}") != std::string::npos;
         // The sign is turned so that a positive printed angle reaches the branch that raises kh:
         // 15° becomes -15 and gives 0.95 + 0.585 = 1.535.
         return f(3) * (quarter ? 0.75 : inclination_factor(-f.b.pull_angle));
       }},
      {"PushInKhAsLabelledInTheFormulaSection", "CYANKH16.PFM", 3,
       [](Fields& f) {
         // This form's label is searched without a placeholder, so one wording settles the push-in
         // result here and the pull-out result in the next row together.
         const bool quarter = form_text("CYANKH16.PFM").find("･3/4") != std::string::npos;
         return f(2) * (quarter ? 0.75 : inclination_factor(f.b.push_angle));
       }},
      {"PullOutKhAsLabelledInTheFormulaSection", "CYANKH16.PFM", 6,
       [](Fields& f) {
         const bool quarter = form_text("CYANKH16.PFM").find("･3/4") != std::string::npos;
         // Negated for the same reason as in the KHKSKC3 row: the pull-out pile takes the rising
         // branch of inclination_factor.
         return f(5) * (quarter ? 0.75 : inclination_factor(-f.b.pull_angle));
       }},
      // Friction tables: each row's products and the sums below them.
      {"FrictionRowSandyProduct", "CW_SIJ05.PFM", 3,
       [](Fields& f) {
         // The factor belongs to the table, not to the row: the same row form stands under several
         // headers, so it must be looked up through row_header.
         const auto k = row_factors(f.b.row_header);
         if (!k) f.usable = false;
         return (k ? k->sand : 0) * f(1) * f(2);
       }},
      {"FrictionRowClayeyProduct", "CW_SIJ05.PFM", 5,
       [](Fields& f) {
         const auto k = row_factors(f.b.row_header);
         if (!k) f.usable = false;
         // Field 4 is clamped and not the product, as the header states its limits for the soil
         // value.
         return k ? k->clay * f(1) * std::clamp(f(4), k->clay_min, k->clay_max) : 0;
       }},
      {"NegativeFrictionRowClayeyProduct", "CW_SYM08.PFM", 5,
       [](Fields& f) {
         // Same rule as for CW_SIJ05, applied to the rows of the negative friction tables.
         const auto k = row_factors(f.b.row_header);
         if (!k) f.usable = false;
         return k ? k->clay * f(1) * std::clamp(f(4), k->clay_min, k->clay_max) : 0;
       }},
      {"NegativeFrictionTipRowSandyProduct", "CW_SYM0B.PFM", 3,
       [](Fields& f) {
         // CW_SYM0B takes its factor from the header above like a row, but is_row_form does not
         // name it, so its product is not part of what row_sum adds.
         const auto k = row_factors(f.b.row_header);
         if (!k) f.usable = false;
         return (k ? k->sand : 0) * f(1) * f(2);
       }},
      {"FrictionSandySum", "CW_SIJ06.PFM", 0, [](Fields& f) { return row_sum(f.b, 3); }},
      {"FrictionClayeySum", "CW_SIJ06.PFM", 1, [](Fields& f) { return row_sum(f.b, 5); }},
      {"NegativeFrictionSandySum", "CW_SYM09.PFM", 0, [](Fields& f) { return row_sum(f.b, 3); }},
      {"NegativeFrictionClayeySum", "CW_SYM09.PFM", 1, [](Fields& f) { return row_sum(f.b, 5); }},
      // Driven piles: bearing and negative skin friction.
      {"DrivenMeanTipN", "CW_SIJ07.PFM", 4, [](Fields& f) { return (f(2) + f(3)) / 2; }},
      {"DrivenUltimateBearing", "CW_SIJ07.PFM", 8,
       [](Fields& f) { return f(99) * f(4) * f(95) * f(1) + f(5) * (f(6) + f(7)); }},
      {"DrivenDesignBearing", "CW_SIJ07.PFM", 10, [](Fields& f) { return f(9) * f(8); }},
      {"DrivenPullOutResistance", "CW_SIJ09.PFM", 4, [](Fields& f) { return f(1) * (f(2) + f(3)); }},
      {"PullOutDesignResistance", "CW_SIJ52.PFM", 12, [](Fields& f) { return f(11) * f(4) + f(10); }},
      {"PushInLoadWithPileWeight", "CW_SIJ24.PFM", 3, [](Fields& f) { return f(1) + f(2); }},
      {"NegativeFrictionForce", "CW_SYM10.PFM", 10, [](Fields& f) { return f(7) * (f(8) + f(9)); }},
      {"FactoredNegativeFrictionForce", "CW_SYM10.PFM", 12, [](Fields& f) { return f(99) * f(10); }},
      {"NegativeFrictionForceHPile", "CH_SYM10.PFM", 10, [](Fields& f) { return f(7) * (f(8) + f(9)); }},
      {"DrivenTipMeanN", "CW_SYM13.PFM", 3, [](Fields& f) { return (f(1) + f(2)) / 2; }},
      {"DrivenTipResistance", "CW_SYM13.PFM", 8,
       [](Fields& f) { return f(98) * f(94) * f(3) * f(5) + f(7) * f(6); }},
      {"TipResistanceOfBoredPiles", "CW_SYM20.PFM", 5, [](Fields& f) { return f(2) * f(1) + f(4) * f(3); }},
      {"TipCheckLimit", "CW_SYM24.PFM", 3, [](Fields& f) { return f(94) * f(1) - f(2); }},
      {"CompressiveStrengthInKiloNewton", "CW_SYM24.PFM", 6, [](Fields& f) { return f(5) * 1000; }},
      {"CompressiveStrength", "CW_SYM24.PFM", 5, [](Fields& f) { return f(93) * f(4); }},
      {"PipeArea", "CW_SYM24.PFM", 9,
       [](Fields& f) { return 3.14159265358979323846 * (f(7) * f(7) - f(8) * f(8)) / 4; }},
      {"CompressionLimit", "CW_SYM24.PFM", 10, [](Fields& f) { return f(6) * f(9) - f(2); }},
      {"AxialSpringEA", "HKMHVC6.PFM", 2, [](Fields& f) { return f(0) * 1e-4 * f(99) * 1e6 / f(1); }},
      {"AxialSpringThreeHalvesEA", "HKMHVC8.PFM", 2,
       [](Fields& f) { return 3 * f(0) * 1e-4 * f(99) * 1e6 / (2 * f(1)); }},
      {"PushInAxialForce", "HKMVC2.PFM", 4,
       [](Fields& f) {
         // Forces resolved along two raked piles. With 1000 and 500 in fields 0 and 1 and both
         // angles 15°, this gives (258.8 + 483.0) / sin 30° = 1483.6. The numerator uses the angle
         // in field 3, whereas the pull-out row uses field 2; swapping them goes unnoticed while
         // the two angles are equal.
         return (f(0) * std::sin(radians(f(3))) + f(1) * std::cos(radians(f(3)))) / std::sin(radians(f(2) + f(3)));
       }},
      {"PullOutAxialForce", "HKMVC2.PFM", 5,
       [](Fields& f) {
         // The minus sign sets this row apart from the push-in one: the same numbers give (258.8 -
         // 483.0) / 0.5 = -448.3, so a negative result is a pulling force.
         return (f(0) * std::sin(radians(f(2))) - f(1) * std::cos(radians(f(2)))) / std::sin(radians(f(2) + f(3)));
       }},
      {"FixedHeadMoment", "HKMHVC13.PFM", 3,
       [](Fields& f) { return f(2) / (2 * f(0) * std::cos(radians(f(1)))); }},
      {"PinnedHeadMoment", "HKMHVC23.PFM", 3,
       [](Fields& f) {
         // The coefficient the form prints: -0.3224 or more digits of √2/2·exp(-π/4).
         const std::string text = form_text("HKMHVC23.PFM");
         // The search starts 20 bytes before the placeholder {02}, to find the coefficient printed
         // next to it and not another "= -0." earlier in the form. Moving the coefficient further
         // from the placeholder breaks this.
         const std::size_t at = text.find("= -0.", text.find("{02}") - 20);
         // Skips "= " so that the text starts at the minus sign. Twelve characters leave room for
         // "-0." and nine decimals.
         const auto k = number_of(text.substr(at + 2, 12));
         if (!k) f.usable = false;
         return (k ? k->value : 0) * f(2) / f(0);
       }},
      {"PinnedHeadCoefficient", "HKMHVC23.PFM", 3,
       [](Fields& f) {
         const std::string text = form_text("HKMHVC23.PFM");
         const std::size_t at = text.find("= -0.", text.find("{02}") - 20);
         const auto k = number_of(text.substr(at + 2, 12));
         // The printed coefficient is √2/2·exp(-π/4) to its own digits.
         const double exact = -std::sqrt(2.0) / 2 * std::exp(-3.14159265358979323846 / 4);
         // The exact value is -0.322397, so a printed -0.3224 is off by 0.000003 and within its
         // half digit of 0.00005. Otherwise NaN is returned with usable still true, which makes
         // the test fail where clearing usable would have skipped the Block.
         if (!k || std::fabs(k->value - exact) > 0.5 * std::pow(10.0, -k->decimals)) return std::nan("");
         // Uses the exact coefficient, while the row before uses the printed one; the moment on
         // the page must agree with both to its last digit.
         return exact * f(2) / f(0);
       }},
      {"HPileDrivenMeanTipN", "CH_SIJ07.PFM", 4, [](Fields& f) { return (f(2) + f(3)) / 2; }},
      {"HPileDrivenUltimateBearing", "CH_SIJ07.PFM", 8,
       [](Fields& f) { return f(99) * f(4) * f(95) * f(1) + f(5) * (f(6) + f(7)); }},
      {"HPileDrivenDesignBearing", "CH_SIJ07.PFM", 10, [](Fields& f) { return f(9) * f(8); }},
      {"HPileDrivenTipMeanN", "CH_SYM13.PFM", 3, [](Fields& f) { return (f(1) + f(2)) / 2; }},
      {"HPileDrivenTipResistance", "CH_SYM13.PFM", 8,
       [](Fields& f) { return f(98) * f(94) * f(3) * f(5) + f(7) * f(6); }},
      {"InnerNegativeFrictionForce", "CW_SYM11.PFM", 10, [](Fields& f) { return f(7) * (f(8) + f(9)); }},
      {"InnerFactoredNegativeFriction", "CW_SYM11.PFM", 12, [](Fields& f) { return f(99) * f(10); }},
      {"EmbeddedNegativeFrictionForce", "CW_SYM12.PFM", 10, [](Fields& f) { return f(7) * (f(8) + f(9)); }},
      {"EmbeddedFactoredNegativeFriction", "CW_SYM12.PFM", 12, [](Fields& f) { return f(99) * f(10); }},
      {"MaxFrictionNegativeFrictionForce", "CW_SYM62.PFM", 10, [](Fields& f) { return f(7) * (f(8) + f(9)); }},
      {"MaxFrictionFactoredNegativeFriction", "CW_SYM62.PFM", 12, [](Fields& f) { return f(99) * f(10); }},
      {"FinalBlowTipBearingOfTheFrictionPage", "CW_SYM16.PFM", 2, [](Fields& f) { return 300.0 / 5 * f(1) * f(0); }},
      {"CementMilkTipBearingOfTheFrictionPage", "CW_SYM17.PFM", 3, [](Fields& f) { return f(1) * f(2); }},
      {"HardClayTipBearingOfTheFrictionPage", "CW_SYM19.PFM", 1, [](Fields& f) { return 3 * f(0); }},
      {"CastInPlaceHardClayTipOfTheFrictionPage", "CW_SYM36.PFM", 1, [](Fields& f) { return 3 * f(0); }},
      {"EmbeddedSandyTipResistance", "CW_SYM22.PFM", 6,
       [](Fields& f) { return 200 * f(2) * f(3) * f(1) + f(5) * f(4); }},
      {"EmbeddedClayeyTipResistance", "CW_SYM23.PFM", 6,
       [](Fields& f) { return 200 * f(2) * f(3) * f(1) + f(5) * f(4); }},
      {"CastInPlaceSandyTipResistance", "CW_SYM43.PFM", 6, [](Fields& f) { return f(2) * f(1) + f(5) * f(4); }},
      {"CastInPlaceClayeyTipResistance", "CW_SYM44.PFM", 6, [](Fields& f) { return f(2) * f(1) + f(5) * f(4); }},
      {"PhriEmbedment", "KOKENLN.PFM", 1, [](Fields& f) { return 1.5 * f(0); }},
      {"PhriLoadFactorG", "KOKEN4.PFM", 7, [](Fields& f) { return f(0) * f(4) - f(5) + 2 * f(6); }},
      {"PhriMomentFactorH", "KOKEN4.PFM", 8, [](Fields& f) { return f(1) * f(4) - f(5) + 2 * f(6); }},
      {"PhriSlopeFactorI", "KOKEN4.PFM", 9, [](Fields& f) { return f(2) * f(4) - 2 * f(5) + 2 * f(6); }},
      {"PhriDisplacementFactorJ", "KOKEN4.PFM", 10, [](Fields& f) { return f(3) * f(4) - 2 * f(5) + 2 * f(6); }},
      {"PhriBasicPileLoad", "KOKEN6.PFM", 2, [](Fields& f) { return std::log10(f(0)) - f(1); }},
      {"PhriStiffnessRatioLog", "KOKEN2.PFM", 9, [](Fields& f) { return std::log10(f(6)); }},
      {"PhriHeightRatioLog", "KOKEN2.PFM", 7, [](Fields& f) { return std::log10(f(4)); }},
      {"PhriRigidityRatioLog", "KOKEN2.PFM", 8, [](Fields& f) { return std::log10(f(5)); }},
      {"PhriCurveDifferenceOfLoads", "KOKEN6B.PFM", 13, [](Fields& f) { return f(3) - f(8); }},
      // The standard curve's upper row minus its lower row, column by column.
      {"PhriCurveDifferenceOfMomentLogs", "KOKEN6B.PFM", 14, [](Fields& f) { return f(4) - f(9); }},
      {"PhriCurveDifferenceOfFirstZeroLogs", "KOKEN6B.PFM", 15, [](Fields& f) { return f(5) - f(10); }},
      {"PhriCurveDifferenceOfDisplacementLogs", "KOKEN6B.PFM", 16, [](Fields& f) { return f(6) - f(11); }},
      {"PhriCurveDifferenceOfMomentDepthLogs", "KOKEN6B.PFM", 17, [](Fields& f) { return f(7) - f(12); }},
      // log X = log X下 + (log Ts − log T下) × ΔX / ΔT, each from the lower row.
      {"PhriInterpolatedMomentLog", "KOKEN6D.PFM", 18,
       [](Fields& f) { return f(9) + (f(2) - f(8)) * f(14) / f(13); }},
      {"PhriInterpolatedFirstZeroLog", "KOKEN6D.PFM", 19,
       [](Fields& f) { return f(10) + (f(2) - f(8)) * f(15) / f(13); }},
      {"PhriInterpolatedDisplacementLog", "KOKEN6D.PFM", 20,
       [](Fields& f) { return f(11) + (f(2) - f(8)) * f(16) / f(13); }},
      {"PhriInterpolatedMomentDepthLog", "KOKEN6D.PFM", 21,
       [](Fields& f) { return f(12) + (f(2) - f(8)) * f(17) / f(13); }},
      // Two calculation kinds: the embedment's pair (′) from G′ and its own curve rows.
      {"PhriBasicPileLoadForTheSection", "KOKEN6A.PFM", 2, [](Fields& f) { return std::log10(f(0)) - f(1); }},
      {"PhriBasicPileLoadForTheEmbedment", "KOKEN6A.PFM", 23, [](Fields& f) { return std::log10(f(0)) - f(22); }},
      {"PhriTwoKindCurveDifferenceOfLoads", "KOKEN6C.PFM", 13, [](Fields& f) { return f(3) - f(8); }},
      {"PhriTwoKindCurveDifferenceOfMomentLogs", "KOKEN6C.PFM", 14, [](Fields& f) { return f(4) - f(9); }},
      {"PhriTwoKindCurveDifferenceOfFirstZeroLogs", "KOKEN6C.PFM", 15, [](Fields& f) { return f(5) - f(10); }},
      {"PhriTwoKindCurveDifferenceOfDisplacementLogs", "KOKEN6C.PFM", 16, [](Fields& f) { return f(6) - f(11); }},
      {"PhriTwoKindCurveDifferenceOfMomentDepthLogs", "KOKEN6C.PFM", 17, [](Fields& f) { return f(7) - f(12); }},
      {"PhriTwoKindCurveDifferenceOfEmbedmentLoads", "KOKEN6C.PFM", 26, [](Fields& f) { return f(24) - f(25); }},
      {"PhriTwoKindInterpolatedMomentLog", "KOKEN6E.PFM", 18,
       [](Fields& f) { return f(9) + (f(2) - f(8)) * f(14) / f(13); }},
      // log lm1 = log lm1下 + (log Ts′ − log T下′) × Δlm1 / ΔT′
      {"PhriTwoKindInterpolatedFirstZeroLog", "KOKEN6E.PFM", 19,
       [](Fields& f) { return f(10) + (f(23) - f(25)) * f(15) / f(26); }},
      {"PhriTwoKindInterpolatedDisplacementLog", "KOKEN6E.PFM", 20,
       [](Fields& f) { return f(11) + (f(2) - f(8)) * f(16) / f(13); }},
      {"PhriTwoKindInterpolatedMomentDepthLog", "KOKEN6E.PFM", 21,
       [](Fields& f) { return f(12) + (f(2) - f(8)) * f(17) / f(13); }},
      {"PhriConvertedMomentLog", "KOKEN8.PFM", 2,
       [](Fields& f) {
         // Field 98 holds the sign as text, so it is looked up directly and not through f(), which
         // wants a number. A minus anywhere in it subtracts: 2.5 and 0.3 give 2.2, otherwise 2.8.
         // A missing field counts as plus and does not make the Block unusable.
         const auto it = f.b.fields.find(98);
         const double sign = it != f.b.fields.end() && it->second.find('-') != std::string::npos ? -1 : 1;
         return f(0) + sign * f(1);
       }},
      {"PhriConvertedFirstZeroLog", "KOKEN8.PFM", 6,
       [](Fields& f) {
         // As above, with the sign of this pair in field 97.
         const auto it = f.b.fields.find(97);
         const double sign = it != f.b.fields.end() && it->second.find('-') != std::string::npos ? -1 : 1;
         return f(4) + sign * f(5);
       }},
      {"PhriConvertedDisplacementLog", "KOKEN8.PFM", 10,
       [](Fields& f) {
         // As above, with the sign of this pair in field 96.
         const auto it = f.b.fields.find(96);
         const double sign = it != f.b.fields.end() && it->second.find('-') != std::string::npos ? -1 : 1;
         return f(8) + sign * f(9);
       }},
      {"PhriDisplacementInCentimetres", "HKKKNY02.PFM", 4, [](Fields& f) { return f(5) * 100; }},
      {"PhriPileLength", "HKKKNLN5.PFM", 2, [](Fields& f) { return f(0) + f(1); }},
      // Inner-excavation, embedded and cast-in-place piles.
      {"FinalBlowTipBearing", "CW_SIJ14.PFM", 2, [](Fields& f) { return 300.0 / 5 * f(1) * f(0); }},
      {"CementMilkTipBearing", "CW_SIJ15.PFM", 3, [](Fields& f) { return f(1) * f(2); }},
      {"ConcreteTipBearingOnHardClay", "CW_SIJ17.PFM", 1, [](Fields& f) { return 3 * f(0); }},
      {"CastInPlaceTipBearingOnHardClay", "CW_SIJ34.PFM", 1, [](Fields& f) { return 3 * f(0); }},
      {"InnerExcavationUltimateBearing", "CW_SIJ13.PFM", 6,
       [](Fields& f) { return f(3) * f(1) + f(2) * (f(4) + f(5)); }},
      {"InnerExcavationDesignBearing", "CW_SIJ13.PFM", 8, [](Fields& f) { return f(7) * f(6); }},
      {"InnerExcavationPullOut", "CW_SIJ18.PFM", 4, [](Fields& f) { return f(1) * (f(2) + f(3)); }},
      {"InnerExcavationPullOutMaxFriction", "CW_SIJ74.PFM", 4, [](Fields& f) { return f(1) * (f(2) + f(3)); }},
      {"EmbeddedTipArea", "CW_SIJ21.PFM", 1,
       [](Fields& f) { return 3.14159265358979323846 * f(0) * f(0) / 4; }},
      {"EmbeddedPerimeter", "CW_SIJ21.PFM", 2, [](Fields& f) { return 3.14159265358979323846 * f(0); }},
      {"EmbeddedPullOutPerimeter", "CW_SIJ22.PFM", 1, [](Fields& f) { return 3.14159265358979323846 * f(0); }},
      {"EmbeddedDesignBearing", "CW_SIJ53.PFM", 13,
       [](Fields& f) { return (200 * f(9) * f(10) * f(1) + f(2) * (f(11) + f(12))) / f(14) - f(8); }},
      {"EmbeddedPullOutDesign", "CW_SIJ54.PFM", 10, [](Fields& f) { return f(11) * f(1) * (f(8) + f(9)) + f(7); }},
      {"PileWeight", "CW_SIJ50.PFM", 16, [](Fields& f) { return f(11) * f(12) * f(13) - f(11) * f(14) * f(15); }},
      {"CastInPlaceStd1PullOut", "CW_SIJ35.PFM", 4, [](Fields& f) { return f(1) * (f(2) + f(3)); }},
      {"CastInPlaceTipArea", "CW_SIJ42.PFM", 1, [](Fields& f) { return 3.14159265358979323846 * f(0) * f(0) / 4; }},
      {"CastInPlacePerimeter", "CW_SIJ42.PFM", 2, [](Fields& f) { return 3.14159265358979323846 * f(0); }},
      {"CastInPlaceUltimateBearing", "CW_SIJ55.PFM", 15,
       [](Fields& f) { return f(10) * f(1) + f(2) * (f(11) + f(12)); }},
      {"CastInPlaceDesignBearing", "CW_SIJ55.PFM", 13, [](Fields& f) { return f(14) * f(15); }},
      {"CastInPlacePullOut", "CW_SIJ43.PFM", 4, [](Fields& f) { return f(1) * (f(2) + f(3)); }},
      // Tie members and wales.
      {"TieRodDesignYield", "TAIROD2.PFM", 1, [](Fields& f) { return f(2) * f(3); }},
      {"TieRodRequiredDiameter", "TAIROD4.PFM", 3,
       [](Fields& f) { return 2 * std::sqrt(f(4) * f(0) * 1000 / (3.14159265358979323846 * f(1))) + f(2); }},
      {"TieRodCorrodedArea", "TAIROD5.PFM", 2,
       [](Fields& f) { return 3.14159265358979323846 / 4 * (f(0) - f(1)) * (f(0) - f(1)); }},
      {"TieRodStress", "TAIROD6.PFM", 4, [](Fields& f) { return f(8) * f(3) * 1000 / f(2); }},
      {"TieRodCorrosionAllowance", "TAIRODFS.PFM", 5, [](Fields& f) { return 2 * f(3) * f(4); }},
      {"TieTension", "TAIZAI2.PFM", 4,
       [](Fields& f) { return f(2) * f(0) / (std::cos(radians(f(3))) * std::cos(radians(f(6)))); }},
      {"TieTensionWithTraction", "TAIZAI2A.PFM", 4,
       [](Fields& f) { return (f(2) * f(0) + f(1) / f(5)) / (std::cos(radians(f(3))) * std::cos(radians(f(6)))); }},
      {"WaleMoment", "HROKS2.PFM", 2, [](Fields& f) { return f(0) * f(1) / f(97); }},
      {"WaleStress", "HROKS4.PFM", 5, [](Fields& f) { return f(9) * f(3) * 1000 / (2 * f(2)); }},
      {"WaleCorrosionAllowance", "HROKSFSK.PFM", 5, [](Fields& f) { return 2 * f(3) * f(4); }},
      {"WaleDesignYield", "HROKSSGM.PFM", 1, [](Fields& f) { return f(2) * f(3); }},
      // Anchor piles and slab.
      {"CoupledPileCorrosionAsStated", "KU_FSK.PFM", 2,
       [](Fields& f) { return (form_text("KU_FSK.PFM").find("= 2 ×") != std::string::npos ? 2 : 1) * f(0) * f(1); }},
      // Both faces of the anchor pile lose the yearly rate over the service life.
      {"AnchorPileCorrosionOfBothFacesAsStated", "HKE_FS.PFM", 2,
       [](Fields& f) { return (form_text("HKE_FS.PFM").find("(両面)") != std::string::npos ? 2 : 1) * f(0) * f(1); }},
      {"ChangMaximumMoment", "CYANMO21.PFM", 3, [](Fields& f) { return 0.3224 * f(0) / f(2); }},
      {"ChangStress", "CYANMO51.PFM", 7, [](Fields& f) { return f(98) * f(4) * 1000 / f(6); }},
      {"ChangDesignYield", "CYANMO51.PFM", 8, [](Fields& f) { return f(97) * f(96); }},
      {"ChangHeadDisplacement", "CYANY021.PFM", 4,
       [](Fields& f) { return f(0) / (2 * f(98) * f(97) * f(2) * std::pow(f(3) / 100, 3)); }},
      {"ChangEmbedment", "CYANLEN.PFM", 2, [](Fields& f) { return f(99) / f(0); }},
      {"AnchorPileRigidity", "HKEJYO1.PFM", 1, [](Fields& f) { return f(98) * f(97) * f(0) * 1e-8 / 1e4; }},
      {"PhriStress", "K_ORYK2.PFM", 2, [](Fields& f) { return f(98) * f(0) * 1000 / f(1); }},
      {"PhriDesignYield", "K_ORYK2.PFM", 3, [](Fields& f) { return f(97) * f(96); }},
      {"AnchorLengthWithProtrusion", "YTHLEN.PFM", 2, [](Fields& f) { return f(0) + f(1); }},
      {"SlabFactoredActive", "HBNF2.PFM", 2, [](Fields& f) { return f(98) * f(97); }},
      {"SlabFactoredTie", "HBNF2.PFM", 1, [](Fields& f) { return f(94) * f(93); }},
      {"SlabFactoredPassive", "HBNF2.PFM", 0, [](Fields& f) { return f(96) * f(95); }},
      {"SlabDesignAction", "HBNF2.PFM", 3, [](Fields& f) { return f(92) * (f(2) + f(1)); }},
      {"SlabStripResultant", "HBNPH2.PFM", 4,
       [](Fields& f) {
         // number_of would read "1/2" as 1, so the text itself is searched. With it, 10 and 3 give
         // 15; without it, or without the field, 30.
         const auto it = f.b.fields.find(1);
         const double half = it != f.b.fields.end() && it->second.find("1/2") != std::string::npos ? 0.5 : 1.0;
         return half * f(2) * f(3);
       }},
      // Failure planes: each slice's run and their sum.
      {"SliceRunIsThicknessOverTanAngle", "TLEN2.PFM", 4,
       [](Fields& f) { return f(1) / std::tan(radians(f(2))); }},
      {"FailurePlaneRunsSum", "TLEN3.PFM", 0, [](Fields& f) { return row_sum(f.b, 4); }},
  };
  return table;
}

// The golden cases whose run ends in ANCPRINT, and their page files.
std::vector<fs::path> anchorage_pages() {
  // A case counts when its run file mentions ANCPRINT anywhere. A case without a readable run file
  // gives an empty text and is passed over.
  std::vector<fs::path> pages;
  for (const auto& c : fs::directory_iterator(kCases)) {
    std::ifstream run(c.path() / "run");
    std::string text((std::istreambuf_iterator<char>(run)), {});
    if (text.find("ANCPRINT") == std::string::npos) continue;
    for (const auto& f : fs::directory_iterator(c.path() / "out")) {
      const std::string name = f.path().filename().string();
      // Restricts the check to the report's own page files; whatever else the case recorded in its
      // out folder is ignored.
      if (name.starts_with("RPTQ30") && name.ends_with(".PDT")) pages.push_back(f.path());
    }
  }
  // Directory iteration has no defined order, so the paths are sorted to report failures in the
  // same order on every machine.
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Reads every page once, at the first call, and keeps the Blocks until the program ends. That
// saves a parse for each formula and keeps the row pointers inside the Blocks valid.
const std::vector<std::unique_ptr<Block>>& all_blocks() {
  static std::vector<std::unique_ptr<Block>> blocks = [] {
    std::vector<std::unique_ptr<Block>> all;
    for (const fs::path& page : anchorage_pages())
      for (auto& b : read_page(page)) all.push_back(std::move(b));
    // Appending moved the owning pointers and not the Blocks, so pointers between Blocks of a page
    // survive.
    return all;
  }();
  return blocks;
}

class PrintedFormula : public ::testing::TestWithParam<Formula> {};

TEST_P(PrintedFormula, HoldsForThePrintedNumbersOfEveryCase) {
  const Formula& formula = GetParam();
  // Counts the Blocks whose inputs were all readable; forms that occur but print dashes for an
  // input do not count.
  int checked = 0;
  for (const auto& b : all_blocks()) {
    if (b->form != formula.form) continue;
    Fields fields{*b};
    // Computed before usable is looked at, because it is the reading of the inputs that clears the
    // flag.
    const double computed = formula.compute(fields);
    if (!fields.usable) continue;
    ++checked;
    const auto printed_text = b->fields.find(formula.result);
    // Fatal, unlike the comparison below: a missing result field ends this formula's test, whereas
    // a wrong value is reported and the remaining Blocks are still checked.
    ASSERT_NE(printed_text, b->fields.end())
        << b->page << ": " << formula.form << " prints no field " << formula.result << " for its result";
    const auto printed = number_of(printed_text->second);
    ASSERT_TRUE(printed) << b->page << ": field " << formula.result << " [" << printed_text->second << "]";
    // Half a unit of the last printed digit. For "12.35" that is 0.005: a computed 12.3546 passes
    // and 12.3551 fails. The inputs are the page's rounded numbers, so a result the program
    // derived from unrounded values can fail here if the rounding shifts it further than that.
    const double half = 0.5 * std::pow(10.0, -printed->decimals);
    // The small additions absorb floating-point noise for values that lie exactly on the rounding
    // border, such as 0.125 printed as 0.13.
    EXPECT_LE(std::fabs(computed - printed->value), half * (1 + 1e-9) + 1e-12)
        << b->page << ": " << formula.form << " field " << formula.result << " prints " << printed_text->second
        << ", its formula gives " << computed;
  }
  // Fails for a form that no page places as well as for one whose Blocks were all skipped.
  EXPECT_GT(checked, 0) << "no golden case prints " << formula.form << " with its inputs";
}

// Registering the tests needs just the table. Pages and templates are read on first use inside a
// running test, so listing the tests opens no files.
INSTANTIATE_TEST_SUITE_P(AncprintForms, PrintedFormula, ::testing::ValuesIn(formulas()),
                         [](const ::testing::TestParamInfo<Formula>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The PHRI curve-interpolation forms name each column of the standard-curve
// table by its quantity; "第6列" (the sixth column) may appear only where a line
// explains what that column holds.
TEST(AncprintForms, CurveTableColumnsAreNamedByTheirQuantity) {
  for (const char* form : {"KOKEN6B.PFM", "KOKEN6C.PFM", "KOKEN6D.PFM", "KOKEN6E.PFM"}) {
    const std::vector<std::string> lines = lines_of(form_text(form));
    // Also catches a template that cannot be opened, since form_text then returns an empty text;
    // the loop below would otherwise have no lines to look at.
    ASSERT_GT(lines.size(), 2u) << form;
    bool named = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      // One line with this label anywhere in the form is enough; it is the page markup for log lm,
      // with m as a subscript.
      if (l.find("log l$Sm$Z") != std::string::npos) named = true;
      if (l.find("第6列") != std::string::npos) {
        // The full-width colon on the same line is what counts as an explanation, so an
        // explanation placed on the next line would not be accepted.
        EXPECT_NE(l.find("："), std::string::npos) << form << ": an unexplained column label: " << l;
      }
    }
    EXPECT_TRUE(named) << form << " does not name the column of the depth of the maximum moment";
  }
}

}  // namespace
