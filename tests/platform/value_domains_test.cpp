/*
 * Checks the table of permitted numeric ranges that value_domain looks up by key. Two tests put
 * single values through in_domain and compare the answer with a verdict written by hand. A third
 * walks the list from value_domains for entries that contradict themselves, and the last fixes the
 * exact Japanese wording built from an entry. The tests share no state, so they can run alone or
 * in any order.
 */
#include "platform/value_domains.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace kpz {
namespace {

TEST(ValueDomains, BoundsAreTakenAndValuesBeyondThemRefused) {
  struct Case {
    const char* key;
    double value;
    bool taken;
  };
  // Values on both sides of a limit show whether the limit belongs to the range: 89.9 is taken and
  // 90 refused, so that upper bound is open, while 100 taken and 100.01 refused makes the
  // percentage bound closed. NAN and INFINITY must be refused as well, which the surcharge rows
  // cover.
  const Case cases[] = {
      {"internal_friction_angle", 0, true},       {"internal_friction_angle", 89.9, true},
      {"internal_friction_angle", 90, false},     {"internal_friction_angle", -0.1, false},
      {"wall_friction_angle", -89.9, true},       {"wall_friction_angle", -90, false},
      {"wall_friction_angle", 90, false},         {"soil_unit_weight_wet", 0, false},
      {"soil_unit_weight_wet", 0.01, true},       {"water_unit_weight", 0, true},
      {"water_unit_weight", -10.1, false},        {"reduction_rate_percent", 100, true},
      {"reduction_rate_percent", 100.01, false},  {"reduction_rate_percent", 0, false},
      {"protection_rate", 0, true},               {"protection_rate", 1, true},
      {"protection_rate", 1.01, false},           {"rounding_unit", 0.01, true},
      {"rounding_unit", 0, false},                {"rounding_unit_on_page", 0.1, true},
      {"rounding_unit_on_page", 0.05, false},     {"anchor_top_to_tie", 0, true},
      {"anchor_top_to_tie", -0.5, false},         {"surcharge", NAN, false},
      {"surcharge", INFINITY, false},             {"required_safety_factor", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(in_domain(value_domain(c.key), c.value), c.taken) << c.key << " " << c.value;
}

// Values no design can have: a partial factor at or below 0, a negative N, kh, E0
// or cohesion for kh, an effective unit weight of 0, a negative embedment factor
// (0 takes 3.00 at the page, the file holds the factor itself), significant
// digits beyond the 15 a double holds.
TEST(ValueDomains, ValuesNoDesignCanHaveLieOutsideTheirEntries) {
  struct Case {
    const char* key;
    double value;
    bool taken;
  };
  const Case cases[] = {
      {"partial_factor", 0, false},
      {"partial_factor", -1, false},
      {"partial_factor", 0.01, true},
      {"n_value", 0, true},
      {"n_value", -1, false},
      {"subgrade_reaction", 0, true},
      {"subgrade_reaction", -0.1, false},
      {"lateral_resistance_constant", -1, false},
      {"deformation_modulus", 0, true},
      {"deformation_modulus", -100, false},
      {"cohesion_for_kh", 0, true},
      {"cohesion_for_kh", -0.001, false},
      {"soil_unit_weight_effective", 0, false},
      {"soil_unit_weight_effective", -1, false},
      {"soil_unit_weight_effective", 8, true},
      {"embedment_factor", 0, true},
      {"embedment_factor", -3, false},
      {"embedment_factor_in_file", 0, false},
      {"embedment_factor_in_file", 2.5, true},
      {"significant_digits", 0, true},
      {"significant_digits", 15, true},
      {"significant_digits", 16, false},
      {"significant_digits", 60, false},
      {"significant_digits", -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(in_domain(value_domain(c.key), c.value), c.taken) << c.key << " " << c.value;
}

TEST(ValueDomains, EveryEntryHasOneKeyANameAndABoundThatIsItselfInside) {
  std::set<std::string> keys;
  for (const ValueDomain& domain : value_domains()) {
    // insert reports false for a key already in the set, so a duplicated entry fails here and the
    // message names its key.
    EXPECT_TRUE(keys.insert(std::string(domain.key)).second) << domain.key;
    EXPECT_FALSE(domain.name.empty()) << domain.key;
    EXPECT_LT(domain.lower, domain.upper) << domain.key;
    // An unbounded side is infinite and has no limit to try. A finite limit goes back through
    // in_domain, and the answer must agree with the entry's own included flag.
    if (std::isfinite(domain.lower)) {
      EXPECT_EQ(in_domain(domain, domain.lower), domain.lower_included) << domain.key;
    }
    if (std::isfinite(domain.upper)) {
      EXPECT_EQ(in_domain(domain, domain.upper), domain.upper_included) << domain.key;
    }
  }
}

TEST(ValueDomains, TextsNameTheValueAndItsRange) {
  EXPECT_EQ(page_domain_refusal(value_domain("internal_friction_angle")), "内部摩擦角は0以上90未満を設定してください.");
  EXPECT_EQ(domain_range_text(value_domain("wall_friction_angle")), "-90より大きく90未満");
  EXPECT_EQ(domain_range_text(value_domain("tie_load_width")), "0より大きい値");
  EXPECT_EQ(domain_range_text(value_domain("reduction_rate_percent")), "0より大きく100以下");
  EXPECT_EQ(domain_range_text(value_domain("rounding_unit_on_page")), "0.1以上");
  // The project text quotes the refused number, the page and engine texts do not. The three also
  // differ in verb form and closing mark, so a change to shared wording has to keep each ending as
  // it stands here.
  EXPECT_EQ(project_domain_refusal(value_domain("internal_friction_angle"), 95),
            "内部摩擦角「95」が範囲外です。0以上90未満の値にしてください。");
  EXPECT_EQ(project_domain_refusal(value_domain("tie_load_width"), -2),
            "タイ材の負担幅「-2」が範囲外です。0より大きい値にしてください。");
  EXPECT_EQ(engine_domain_refusal(value_domain("water_unit_weight")), "水の単位体積重量は0以上にして下さい.");
}

}  // namespace
}  // namespace kpz
