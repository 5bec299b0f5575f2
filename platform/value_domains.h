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

// Bounds that tie two values together: one predicate per relation, which the
// pages, the project reader and the engines all call.
struct ValueRelation {
  std::string_view key;
  std::string_view text;  // for every place: what must hold
  std::string_view first_name;
  std::string_view second_name;
  bool (*holds)(double first, double second) = nullptr;
};
const std::vector<ValueRelation>& value_relations();
const ValueRelation& value_relation(std::string_view key);

// The design facts a value's use depends on. The main program evaluates them on
// the design data, each engine on the switches of its condition file; a value
// whose fact does not hold is read and refused nowhere.
enum class UsedWhen {
  kAlways,
  kNever,               // stored only: no run reads it
  kFrontWale,           // a wale on the front wall
  kAnchorWale,          // a wale on the anchorage
  kTraction,            // the traction case is checked
  kAnchorPile,          // anchor sheet pile or vertical pile
  kAnchorSlab,          // anchor slab, and the short vertical pile that takes its path
  kAnchorSlabTraction,  // an anchor slab with the traction case
  kCoupledPiles,
  kCoupledPipePiles,
  kCoupledHPiles,
  kJointEfficiency,         // an anchor pile whose joint efficiency is applied
  kRoadBridgeLoadingWidth,  // the road-bridge kh of a sheet-pile anchorage
  kBurdenWidthGiven,        // the tie burden width given in metres
  kBurdenWidthInPiles,      // given as a number of sheet piles
  kGivenDistance,           // the distance to the anchorage given
  kReplacementSoil,
  kSoilRow,              // a soil layer of the row (a unit weight given)
  kFrontPipeRow,         // a pipe row of the front wall's section table, pipes chosen
  kAnchorPipeRow,        // a pipe row of the anchor pile's table, pipes chosen
  kAnchorHRow,           // an H row of the anchor pile's table, H piles chosen
  kUserSheetPile,        // a user sheet pile picked for the front wall
  kUserAnchorSheetPile,  // a user sheet pile picked for an anchor pile
  kChangPile,            // an anchor pile by Chang's method
  // The input of one kh method of an anchor pile by Chang's method, in the
  // order of the kh methods (direct, Yokoyama, 1500N, road bridge, cohesion, E0,
  // Fukuoka-Uto, correlation).
  kAnchorKhGiven,
  kAnchorKhYokoyama,
  kAnchorKh1500N,
  kAnchorKhRoadBridge,
  kAnchorKhCohesion,
  kAnchorKhE0,
  kAnchorKhFukuokaUto,
  kAnchorKhCorrelation,
  // The lateral resistance constant of an anchor pile by the PHRI method.
  kAnchorKcGiven,
  kAnchorKcMeanN,      // C-type ground: from the mean N value
  kAnchorKcNIncrease,  // S-type ground: from the rate at which N grows
  // The input of one kh method of the coupled piles, in the same order.
  kCoupledKhGiven,
  kCoupledKhYokoyama,
  kCoupledKh1500N,
  kCoupledKhRoadBridge,
  kCoupledKhCohesion,
  kCoupledKhE0,
  kCoupledKhFukuokaUto,
  kCoupledKhCorrelation,
  kCoupledSoilRow,  // a soil layer of the row, for the coupled piles' bearing
};

// The kh method (0 direct .. 7 correlation) whose input a fact stands for, or -1.
int anchor_kh_method(UsedWhen when);
int coupled_kh_method(UsedWhen when);

// One input value of the design as its page shows it: its own key, the domain
// of the table it lies in, the name and the place the page gives it, and when
// the design uses it.
struct ValueField {
  std::string_view key;
  std::string_view kind;   // of value_domain()
  std::string_view label;  // "上載荷重（主働側・永続状態）"
  std::string_view page;   // "基本条件／設計条件2"
  UsedWhen used_when = UsedWhen::kAlways;
  // 0 says that the value is not entered yet (a new project holds it so): a
  // project holding it opens and saves, and F5 asks for it.
  bool zero_not_entered = false;
};
const std::vector<ValueField>& value_fields();
// The entry of a field key; a domain key stands for a value of that domain that
// no page names (its name is the domain's). An unknown key ends the program.
const ValueField& value_field(std::string_view key);
const ValueDomain& field_domain(const ValueField& field);

// The texts above, naming the field as its page labels it.
std::string page_domain_refusal(const ValueField& field);
std::string project_domain_refusal(const ValueField& field, double value);
std::string engine_domain_refusal(const ValueField& field);

}  // namespace kpz
