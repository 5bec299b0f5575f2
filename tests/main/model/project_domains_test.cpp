// The "used when" rule of the table over the whole design: with each member or
// choice of the design absent, every value of its fields may lie outside its
// domain and nothing names it; present, each such value is named by its page and
// field. Rows of the grids are taken by the row (the zero and relation cases of
// projectfile_domain_test).

#include "main/model/project_domains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "main/model/projectfile_layout_ext.h"
#include "platform/value_domains.h"
#include "tests/main/model/project_fixture.h"

namespace kpz {
namespace {

using Change = std::function<void(DesignData&)>;

// The layout walked with every value of the chosen fields put just outside its domain.
class PutOutside {
 public:
  static constexpr bool kWriting = false;
  explicit PutOutside(UsedWhen when) : when_(when) {}

  // Reporting the current version makes the walk follow the present layout and not that of an
  // older file.
  int version() const { return kCurrentFileVersion; }
  bool group() { return true; }
  // Values that come without a domain key have no range to leave, so these overloads keep what the
  // sample file gave them. The empty methods further down are here because the walk calls its
  // visitor by these names.
  void i16(std::int16_t&) {}
  void i32(std::int32_t&) {}
  void real(double&) {}
  void domain(double& value, std::string_view key) { put(value, key); }
  void domain(std::int16_t& value, std::string_view key) { put(value, key); }
  void domain(std::int32_t& value, std::string_view key) { put(value, key); }
  void end_line() {}
  void force_name(std::string&) {}
  // Limits the number of rows walked to what the array holds: a count of 20 with a capacity of 15
  // gives 15, and a negative count gives 0. The stored count itself is not changed.
  int rows(std::int16_t& count, int capacity) { return std::clamp<int>(count, 0, capacity); }
  void tie_selections() {}
  void select_all_ties() {}
  void wale_selection(std::array<std::int16_t, kWaleFlagSize>&) {}
  void select_all_wales(std::array<std::int16_t, kWaleFlagSize>&) {}
  void retired_list() {}
  void traction_notice() {}

  // A set, because a field of a table is met once per row but needs checking once.
  std::set<std::string_view> fields;  // those put outside

 private:
  template <class T>
  void put(T& value, std::string_view key) {
    const ValueField& field = value_field(key);
    // Fields under another condition stay as they are, so a finding on a changed field can be put
    // down to the condition under test. Fields without a kind have no domain to leave.
    if (field.used_when != when_ || field.kind.empty()) return;
    const ValueDomain& domain = field_domain(field);
    // Goes one below the lower bound, or one above the upper when there is no lower: a range from
    // 0 gives -1, and an open range up to 5 gives 6. The isfinite test is needed because minus
    // infinity less 1 is still minus infinity and would not lie outside.
    value = static_cast<T>(std::isfinite(domain.lower) ? domain.lower - 1 : domain.upper + 1);
    fields.insert(field.key);
  }
  UsedWhen when_;
};

// Reads the sample file anew on each call, so the values spoiled by one case never reach the next.
std::unique_ptr<test::TestProject> sample() {
  auto project = test::make_project();
  EXPECT_TRUE(openfile(test::source_path("data/samples/sample_quay_wall.vk3"), project->refs()).ok);
  return project;
}

void anchorage(DesignData& d, std::int16_t type) { d.SekkeiJk.anchorage_type = type; }

// One condition with two edits of the sample design: holds makes it true and lacks makes it false.
// Whatever an edit does not set keeps its value from the sample. The what text only labels a
// failure.
struct Fact {
  UsedWhen when;
  const char* what;
  Change holds;
  Change lacks;
};

// An anchor pile by the PHRI method on the ground type given, with its kc method.
void phri(DesignData& d, std::int16_t ground, std::int16_t kc) {
  // The kc conditions depend on the anchorage, the ground type and the kc method together, so all
  // three are set in one place.
  anchorage(d, SekkeiJkRecord::kAnchorPile);
  d.HikaeJk.pile_embedment_method = ground;
  d.HikaeJk.kc_method = kc;
}

// Indexed by the kh method number, so the order here must be that of the method codes.
constexpr const char* kKhMethods[8] = {"kh given",         "kh by Yokoyama", "kh = 1500N",        "kh of road bridges",
                                       "kh from cohesion", "kh from E0",     "kh by Fukuoka-Uto", "kh by correlation"};

std::vector<Fact> facts() {
  using S = SekkeiJkRecord;
  // Where a condition has several parts, lacks usually breaks one and keeps the others, which
  // shows that this part counts. kAnchorSlab is listed twice because an anchor slab and a short
  // vertical pile each make it true.
  std::vector<Fact> facts = {
      {UsedWhen::kFrontWale, "wale on the front wall", [](DesignData& d) { d.TaiJk.wale_present[0] = 1; },
       [](DesignData& d) { d.TaiJk.wale_present[0] = 0; }},
      {UsedWhen::kAnchorWale, "wale on the anchorage", [](DesignData& d) { d.TaiJk.wale_present[1] = 1; },
       [](DesignData& d) { d.TaiJk.wale_present[1] = 0; }},
      {UsedWhen::kTraction, "traction checked", [](DesignData& d) { d.SekkeiJk.review_traction = 1; },
       [](DesignData& d) { d.SekkeiJk.review_traction = 0; }},
      {UsedWhen::kAnchorPile, "anchor pile", [](DesignData& d) { anchorage(d, S::kAnchorPile); },
       [](DesignData& d) { anchorage(d, S::kCoupledPiles); }},
      {UsedWhen::kAnchorSlab, "anchor slab", [](DesignData& d) { anchorage(d, S::kAnchorSlab); },
       [](DesignData& d) { anchorage(d, S::kAnchorPile); }},
      {UsedWhen::kAnchorSlab, "short vertical pile", [](DesignData& d) { anchorage(d, S::kAnchorPileShort); },
       [](DesignData& d) { anchorage(d, S::kCoupledPiles); }},
      {UsedWhen::kAnchorSlabTraction, "anchor slab with traction",
       [](DesignData& d) {
         anchorage(d, S::kAnchorSlab);
         d.SekkeiJk.review_traction = 1;
       },
       [](DesignData& d) {
         // The slab stays and only the traction check goes, so the slab alone must not be enough.
         anchorage(d, S::kAnchorSlab);
         d.SekkeiJk.review_traction = 0;
       }},
      {UsedWhen::kCoupledPiles, "coupled piles", [](DesignData& d) { anchorage(d, S::kCoupledPiles); },
       [](DesignData& d) { anchorage(d, S::kAnchorSlab); }},
      {UsedWhen::kCoupledPipePiles, "coupled pipe piles",
       [](DesignData& d) {
         anchorage(d, S::kCoupledPiles);
         d.HikaekumiJk.pile_kind = HikaekumiJkRecord::kPipePile;
       },
       [](DesignData& d) {
         // Still coupled piles, but of the other kind; the H-pile entry below is the mirror image
         // of this one.
         anchorage(d, S::kCoupledPiles);
         d.HikaekumiJk.pile_kind = HikaekumiJkRecord::kHPile;
       }},
      {UsedWhen::kCoupledHPiles, "coupled H piles",
       [](DesignData& d) {
         anchorage(d, S::kCoupledPiles);
         d.HikaekumiJk.pile_kind = HikaekumiJkRecord::kHPile;
       },
       [](DesignData& d) {
         anchorage(d, S::kCoupledPiles);
         d.HikaekumiJk.pile_kind = HikaekumiJkRecord::kPipePile;
       }},
      {UsedWhen::kJointEfficiency, "joint efficiency applied",
       [](DesignData& d) { d.HikaeJk.joint_efficiency_mode = 1; },
       [](DesignData& d) { d.HikaeJk.joint_efficiency_mode = 0; }},
      {UsedWhen::kRoadBridgeLoadingWidth, "road-bridge kh of a sheet-pile anchorage",
       [](DesignData& d) {
         // Three choices must agree here: Chang's method, the road-bridge kh and a U-type section.
         // The lacks edit changes only the kh method.
         d.HikaeJk.pile_embedment_method = HikaeJkRecord::kChang;
         d.HikaeJk.kh_method = HikaeJkRecord::kKhRoadBridge;
         d.HikaeJk.section_mode = HikaeJkRecord::kUType;
       },
       [](DesignData& d) { d.HikaeJk.kh_method = HikaeJkRecord::kKhGiven; }},
      {UsedWhen::kBurdenWidthGiven, "burden width given",
       [](DesignData& d) { d.TaiJk.burden_width_mode = TaiJkRecord::kBurdenGiven; },
       [](DesignData& d) { d.TaiJk.burden_width_mode = TaiJkRecord::kBurdenFromPiles; }},
      {UsedWhen::kBurdenWidthInPiles, "burden width in sheet piles",
       [](DesignData& d) { d.TaiJk.burden_width_mode = TaiJkRecord::kBurdenFromPiles; },
       [](DesignData& d) { d.TaiJk.burden_width_mode = TaiJkRecord::kBurdenGiven; }},
      {UsedWhen::kGivenDistance, "distance given", [](DesignData& d) { d.TaiJk.distance_input = 1; },
       [](DesignData& d) { d.TaiJk.distance_input = 0; }},
      {UsedWhen::kReplacementSoil, "replacement soil", [](DesignData& d) { d.DosouJk.replacement_soil = 1; },
       [](DesignData& d) { d.DosouJk.replacement_soil = 0; }},
      {UsedWhen::kUserSheetPile, "user sheet pile on the front wall",
       [](DesignData& d) {
         d.YaitaJk.section_mode = YaitaJkRecord::kSteelPicked;
         d.YaitaJk.steel_user_picks[0] = 1;
       },
       [](DesignData& d) { d.YaitaJk.steel_user_picks = {}; }},
      {UsedWhen::kUserAnchorSheetPile, "user sheet pile of the anchor pile",
       [](DesignData& d) {
         d.HikaeJk.section_mode = HikaeJkRecord::kSteelPicked;
         d.HikaeJk.steel_user_picks[0] = 1;
       },
       [](DesignData& d) { d.HikaeJk.steel_user_picks = {}; }},
      {UsedWhen::kNever, "values no run reads", [](DesignData&) {}, [](DesignData&) {}},
      {UsedWhen::kChangPile, "anchor pile by Chang's method",
       [](DesignData& d) {
         anchorage(d, S::kAnchorPile);
         d.HikaeJk.pile_embedment_method = HikaeJkRecord::kChang;
       },
       [](DesignData& d) {
         anchorage(d, S::kAnchorPile);
         d.HikaeJk.pile_embedment_method = HikaeJkRecord::kCGround;
       }},
      {UsedWhen::kAnchorKcGiven, "kc given by the PHRI method",
       [](DesignData& d) { phri(d, HikaeJkRecord::kSGround, HikaeJkRecord::kKcGiven); },
       [](DesignData& d) { phri(d, HikaeJkRecord::kSGround, HikaeJkRecord::kKcNIncrease); }},
      {UsedWhen::kAnchorKcMeanN, "kc from the mean N on C-type ground",
       [](DesignData& d) { phri(d, HikaeJkRecord::kCGround, HikaeJkRecord::kKcMeanN); },
       [](DesignData& d) { phri(d, HikaeJkRecord::kSGround, HikaeJkRecord::kKcNIncrease); }},
      {UsedWhen::kAnchorKcNIncrease, "ks from the increase of N on S-type ground",
       [](DesignData& d) { phri(d, HikaeJkRecord::kSGround, HikaeJkRecord::kKcNIncrease); },
       [](DesignData& d) { phri(d, HikaeJkRecord::kSGround, HikaeJkRecord::kKcGiven); }},
      {UsedWhen::kCoupledSoilRow, "soil layers of the coupled piles",
       [](DesignData& d) {
         // Copying an active layer gives the replacement table a filled row to check. Both edits
         // do this, so the anchorage type is the only difference between them.
         anchorage(d, S::kCoupledPiles);
         d.DosouJk.replacement_soil = 1;
         d.DosouJk.replacement_layers[0] = d.DosouJk.active_layers[0];
       },
       [](DesignData& d) {
         anchorage(d, S::kAnchorPile);
         d.DosouJk.replacement_soil = 1;
         d.DosouJk.replacement_layers[0] = d.DosouJk.active_layers[0];
       }},
  };
  // Each kh method's input, read only while that method is chosen.
  for (std::int16_t method = 0; method < 8; ++method) {
    // The next method in the ring serves as the one not chosen: 3 is paired with 4, and 7 wraps
    // round to 0.
    const auto other = static_cast<std::int16_t>((method + 1) % 8);
    const auto pile = [](std::int16_t kh) {
      // kh is captured by value because the closure stays in the list of facts after pile() has
      // returned.
      return [kh](DesignData& d) {
        anchorage(d, S::kAnchorPile);
        d.HikaeJk.pile_embedment_method = HikaeJkRecord::kChang;
        d.HikaeJk.kh_method = kh;
      };
    };
    const auto piles = [](std::int16_t kh) {
      return [kh](DesignData& d) {
        anchorage(d, S::kCoupledPiles);
        d.HikaekumiJk.kh_method = kh;
      };
    };
    // Adds the method number to the first enum value of the group, so the eight values must stay
    // consecutive and in method order. Method 3 gives the fourth value, labelled "kh of road
    // bridges".
    facts.push_back({static_cast<UsedWhen>(static_cast<int>(UsedWhen::kAnchorKhGiven) + method), kKhMethods[method],
                     pile(method), pile(other)});
    // The same eight methods for coupled piles, which have their own run of enum values and their
    // own kh_method member.
    facts.push_back({static_cast<UsedWhen>(static_cast<int>(UsedWhen::kCoupledKhGiven) + method), kKhMethods[method],
                     piles(method), piles(other)});
  }
  return facts;
}

// The fields of the findings.
std::set<std::string_view> named(const DesignData& d) {
  std::set<std::string_view> keys;
  // Findings without a field, and those about a relation between values, are left out; what
  // remains is single values outside their own domain.
  for (const DomainFinding& f : domain_findings(d))
    if (f.field && !f.relation) keys.insert(f.field->key);
  return keys;
}

TEST(ProjectDomains, EachMemberAbsentNamesNoneOfItsValuesAndPresentNamesEach) {
  for (const Fact& fact : facts()) {
    SCOPED_TRACE(fact.what);
    for (bool present : {true, false}) {
      // Each pass needs its own project, because PutOutside leaves the design full of values out
      // of range.
      auto project = sample();
      DesignData& d = project->design;
      (present ? fact.holds : fact.lacks)(d);
      // The walk comes after the edit: an edit that copies a soil layer could otherwise overwrite
      // values already put outside.
      PutOutside put(fact.when);
      ProjectInfoRecord info;
      projectfile_layout::all_records(put, info, d);
      // A condition that no walked field uses would leave the loop below with nothing to check,
      // and the test would pass without proving anything.
      ASSERT_FALSE(put.fields.empty());
      const std::set<std::string_view> keys = named(d);
      for (std::string_view field : put.fields) {
        // The edits for kNever do nothing, so its fields must stay unnamed in both passes.
        const bool expected = present && fact.when != UsedWhen::kNever;
        EXPECT_EQ(keys.count(field) == 1, expected) << field << (present ? " present" : " absent");
      }
    }
  }
}

// Every field names a page, a label and a domain of the table, and its key is its own.
TEST(ProjectDomains, EveryFieldOfTheTableIsWholeAndOnce) {
  std::set<std::string_view> keys;
  for (const ValueField& field : value_fields()) {
    // insert reports false for a key already in the set, which is how a duplicate is caught.
    EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    EXPECT_FALSE(field.label.empty()) << field.key;
    // Fields that no run reads may do without a page; they still need a label.
    if (field.used_when != UsedWhen::kNever) {
      EXPECT_FALSE(field.page.empty()) << field.key;
    }
    if (!field.kind.empty()) {
      EXPECT_EQ(field_domain(field).key, field.kind);
    }
    // Compares addresses, so the lookup must return this very entry and not an equal one.
    EXPECT_EQ(&value_field(field.key), &field);
  }
  // The walk of the project file reaches every field with a domain; a value it
  // names by a domain key alone is one no page labels yet, named by its domain.
  auto project = sample();
  std::set<std::string_view> walked;
  for_each_domain_value(project->design,
                        [&](double, const void*, const ValueField& field) { walked.insert(field.key); });
  // A field with a domain that the walk misses would never be checked in a project.
  for (const ValueField& field : value_fields())
    if (!field.kind.empty()) {
      EXPECT_EQ(walked.count(field.key), 1u) << field.key << " is in no record";
    }
  // The other direction: a walked key missing from the table must be a domain key, for which
  // value_field gives an entry whose kind is that key and whose page is empty.
  for (std::string_view key : walked) {
    if (keys.count(key)) continue;
    const ValueField& unnamed = value_field(key);
    EXPECT_EQ(unnamed.kind, key) << key << " is neither a field nor a domain";
    EXPECT_TRUE(unnamed.page.empty()) << key;
  }
}

}  // namespace
}  // namespace kpz
