#pragma once
// The physical domain of every input value: the one table that the input pages,
// the project reader and the engines' readers take their bounds from, so that a
// value no ground, water or steel can have is refused wherever it enters, with
// the same bound and the same name. Values that only the design decides (partial
// factors, levels) have no entry; 0 keeps the meaning a field gives it (the
// kind's Young's modulus, no corrosion) and so lies inside its domain.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct ValueDomain {
  std::string_view key;   // the id every place names the value by
  std::string_view name;  // as an engineer calls it, for the boxes
  double lower = -kUnbounded;
  bool lower_included = true;
  double upper = kUnbounded;
  bool upper_included = true;
};

// Every entry, in the table's order.
const std::vector<ValueDomain>& value_domains();

// The entry of a key; an unknown key is a programming error and ends the
// program at once (every key is a constant of the code).
const ValueDomain& value_domain(std::string_view key);

// True when the value lies in the domain (a value that is not finite never does).
bool in_domain(const ValueDomain& domain, double value);

// "0以上90未満", "-90より大きく90未満", "0より大きい値", "0以上", "0より大きく100以下".
std::string domain_range_text(const ValueDomain& domain);

// The page's box: "内部摩擦角は0以上90未満を設定してください."
std::string page_domain_refusal(const ValueDomain& domain);

// The project reader's message (the line is added by the reader):
// "内部摩擦角「95」が範囲外です。0以上90未満の値にしてください。"
std::string project_domain_refusal(const ValueDomain& domain, double value);

// The second line of an engine's box, after "(ERROR)-FILEのN行目の値「95.0」が範囲外です.":
// "内部摩擦角は0以上90未満にして下さい."
std::string engine_domain_refusal(const ValueDomain& domain);

// Bounds that tie two values together; each place tests them itself and shows
// the text of its entry.
struct ValueRelation {
  std::string_view key;
  std::string_view text;  // for every place: what must hold
};
const std::vector<ValueRelation>& value_relations();
const ValueRelation& value_relation(std::string_view key);

}  // namespace kpz
