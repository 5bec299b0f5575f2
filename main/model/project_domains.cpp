/*
 * Tests a whole design against the domain table: a walker runs through the project file's layout
 * and hands each keyed value, with its address, to a callback that looks for values outside their
 * domain. Such a value is reported only if the design uses it, which is decided by the field's
 * used_when rule and by tests on the table row the address lies in. Relations between two values
 * are checked afterwards and join the same list. Rows are recognised by address alone, so an
 * address must point into the very DesignData object passed beside it.
 */
#include "main/model/project_domains.h"

#include <algorithm>
#include <memory>

#include "main/model/projectfile.h"
#include "main/model/projectfile_items.h"
#include "main/model/projectfile_layout_ext.h"

namespace kpz {
namespace {

// The layout walked as this version writes it, reading and writing nothing:
// each value with a field of the table goes to the visit.
class DomainWalk {
 public:
  static constexpr bool kWriting = false;

  // Only a reference to the visit is kept, so the callback must outlive the walk.
  explicit DomainWalk(const DomainVisit& visit) : visit_(visit) {}

  int version() const { return kCurrentFileVersion; }
  bool group() { return true; }
  void i16(std::int16_t&) {}
  void i32(std::int32_t&) {}
  void real(double&) {}
  // The value goes out as a double, so integer fields share the one callback type, while the
  // address of the original is what later finds its grid row.
  void domain(double& value, std::string_view key) { visit_(value, &value, value_field(key)); }
  void domain(std::int16_t& value, std::string_view key) { visit_(value, &value, value_field(key)); }
  void domain(std::int32_t& value, std::string_view key) { visit_(value, &value, value_field(key)); }
  void end_line() {}
  void force_name(std::string&) {}
  // A negative count gives 0 and one above the capacity gives the capacity, so 12 rows in a table
  // of 10 are walked as 10. The stored count itself stays as it is.
  int rows(std::int16_t& count, int capacity) { return std::clamp<int>(count, 0, capacity); }
  void tie_selections() {}
  void select_all_ties() {}
  void wale_selection(std::array<std::int16_t, kWaleFlagSize>&) {}
  void select_all_wales(std::array<std::int16_t, kWaleFlagSize>&) {}
  void retired_list() {}
  void traction_notice() {}

 private:
  const DomainVisit& visit_;
};

// The index of the element of rows that holds address, or -1.
template <class Row, std::size_t N>
int index_in(const std::array<Row, N>& rows, const void* address) {
  const auto* begin = reinterpret_cast<const char*>(rows.data());
  const auto* at = static_cast<const char*>(address);
  // The address may point at any field inside a row, because the division drops the offset within
  // it: with rows of 40 bytes, an address 95 bytes in gives row 2. One past the last row is
  // already outside.
  if (at < begin || at >= begin + sizeof(Row) * N) return -1;
  return static_cast<int>((at - begin) / static_cast<std::ptrdiff_t>(sizeof(Row)));
}

// Zero, negative and tiny values below 0.0001 all count as a dimension not entered.
bool given(double value) { return value >= 0.0001; }

// Either unit weight is enough to make a layer count as entered. The test is for nonzero, not
// positive, so a row with a negative weight is still examined instead of passing for blank.
bool soil_row_given(const DosouRow& row) { return row.gamma[0] != 0 || row.gamma[1] != 0; }

// A soil layer's row; its friction angle is no value of a clay (the page locks it).
bool soil_value_used(const DesignData& d, const void* address) {
  const auto& ds = d.DosouJk;
  // The first table that holds the address settles the answer, since an address lies in one table
  // at most.
  for (const auto* rows : {&ds.active_layers, &ds.passive_layers, &ds.replacement_layers}) {
    const int row = index_in(*rows, address);
    if (row < 0) continue;
    // Replacement rows may stay filled in after the option is switched off; they then count as
    // unused whatever they hold.
    if (rows == &ds.replacement_layers && ds.replacement_soil != 1) return false;
    const DosouRow& layer = (*rows)[row];
    if (!soil_row_given(layer)) return false;
    // Only strength[0] depends on the soil kind here; the other fields of an entered row are used
    // for clay and sand alike.
    return address != &layer.strength[0] || layer.soil_kind != DosouRow::kClayey;
  }
  // A layer's bearing row counts with its layer.
  if (const int row = index_in(ds.active_layer_bearing, address); row >= 0)
    return soil_row_given(ds.active_layers[row]);
  // Bearing rows run parallel to the layer rows, so the same index reads the layer that decides,
  // and the replacement option applies here too.
  if (const int row = index_in(ds.replacement_layer_bearing, address); row >= 0)
    return ds.replacement_soil == 1 && soil_row_given(ds.replacement_layers[row]);
  // An address outside the soil tables is not judged here; true leaves the decision to the other
  // tests of value_in_use.
  return true;
}

// A section row counts only with every dimension given (the page drops the others).
bool section_row_used(const DesignData& d, const void* address) {
  // A row with diameter 800 and thickness 0 is unused as a whole, so neither its values nor its
  // pipe_wall relation is reported.
  if (const int row = index_in(d.YaitaJk.pipe_piles, address); row >= 0)
    return given(d.YaitaJk.pipe_piles[row].diameter) && given(d.YaitaJk.pipe_piles[row].thickness);
  if (const int row = index_in(d.HikaeJk.pipe_piles, address); row >= 0)
    return given(d.HikaeJk.pipe_piles[row].diameter) && given(d.HikaeJk.pipe_piles[row].thickness);
  if (const int row = index_in(d.HikaeJk.h_piles, address); row >= 0) {
    const HKuiRow& h = d.HikaeJk.h_piles[row];
    // An H section needs all four dimensions; one missing takes the other three out of the check
    // as well.
    return given(h.height) && given(h.width) && given(h.web) && given(h.flange);
  }
  return true;
}

bool anchor_pile(const DesignData& d) { return d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile; }

// The short vertical pile takes the anchor slab's path in HIKAE.
bool anchor_slab(const DesignData& d) {
  return d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorSlab ||
         d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPileShort;
}

bool coupled(const DesignData& d) { return d.SekkeiJk.anchorage_type == SekkeiJkRecord::kCoupledPiles; }

// The converted loading width of the road-bridge kh takes the place of a pile's
// own width for a sheet-pile anchorage.
bool road_bridge_loading_width(const DesignData& d) {
  const auto& hk = d.HikaeJk;
  // Three kh methods lead to the converted width: the road-bridge one itself and those that start
  // from cohesion or from E0.
  const bool road_bridge = hk.kh_method == HikaeJkRecord::kKhRoadBridge ||
                           hk.kh_method == HikaeJkRecord::kKhFromCohesion || hk.kh_method == HikaeJkRecord::kKhFromE0;
  // Sheet pile is what remains once H piles and pipe piles are ruled out, so any other section
  // mode counts as one.
  const bool sheet_pile = hk.section_mode != HikaeJkRecord::kHPiles && hk.section_mode != HikaeJkRecord::kPipePiles;
  return anchor_pile(d) && hk.pile_embedment_method == HikaeJkRecord::kChang && road_bridge && sheet_pile;
}

bool chang_pile(const DesignData& d) {
  return anchor_pile(d) && d.HikaeJk.pile_embedment_method == HikaeJkRecord::kChang;
}

// The PHRI method's lateral resistance constant: given, or from N by the ground's type.
bool kc_input(const DesignData& d, bool given, std::int16_t ground) {
  // With given true the question is whether the constant is typed in, and ground is ignored; with
  // false it is whether N is used for that ground type, which the embedment method must match.
  // Inside this body the parameter hides the function given().
  const auto& hk = d.HikaeJk;
  if (!anchor_pile(d) || hk.pile_embedment_method == HikaeJkRecord::kChang) return false;
  if (given) return hk.kc_method == HikaeJkRecord::kKcGiven;
  return hk.kc_method != HikaeJkRecord::kKcGiven && hk.pile_embedment_method == ground;
}

// Answers from the settings of the design alone. Rules that also depend on a table row are only
// half decided here, and value_in_use completes them by address.
bool fact_holds(const DesignData& d, UsedWhen when) {
  const auto& ta = d.TaiJk;
  switch (when) {
    case UsedWhen::kAlways:
      return true;
    case UsedWhen::kNever:
      return false;
    case UsedWhen::kFrontWale:
      return ta.wale_present[0] == 1;
    case UsedWhen::kAnchorWale:
      return ta.wale_present[1] == 1;
    case UsedWhen::kTraction:
      return d.SekkeiJk.review_traction == 1;
    case UsedWhen::kAnchorPile:
      return anchor_pile(d);
    case UsedWhen::kAnchorSlab:
      return anchor_slab(d);
    case UsedWhen::kAnchorSlabTraction:
      return anchor_slab(d) && d.SekkeiJk.review_traction == 1;
    case UsedWhen::kCoupledPiles:
      return coupled(d);
    case UsedWhen::kCoupledPipePiles:
      return coupled(d) && d.HikaekumiJk.pile_kind == HikaekumiJkRecord::kPipePile;
    case UsedWhen::kCoupledHPiles:
      // Every pile kind other than the pipe pile counts as an H pile, so for coupled piles exactly
      // one of these two rules holds.
      return coupled(d) && d.HikaekumiJk.pile_kind != HikaekumiJkRecord::kPipePile;
    case UsedWhen::kJointEfficiency:
      return anchor_pile(d) && d.HikaeJk.joint_efficiency_mode == 1;
    case UsedWhen::kRoadBridgeLoadingWidth:
      return road_bridge_loading_width(d);
    case UsedWhen::kBurdenWidthGiven:
      // This rule and the next are opposites, so exactly one of the two burden width fields is in
      // use.
      return ta.burden_width_mode != TaiJkRecord::kBurdenFromPiles;
    case UsedWhen::kBurdenWidthInPiles:
      return ta.burden_width_mode == TaiJkRecord::kBurdenFromPiles;
    case UsedWhen::kGivenDistance:
      return ta.distance_input == 1;
    case UsedWhen::kReplacementSoil:
      return d.DosouJk.replacement_soil == 1;
    case UsedWhen::kSoilRow:
      return true;  // by the row: soil_value_used
    case UsedWhen::kFrontPipeRow:
      return d.YaitaJk.section_mode == YaitaJkRecord::kSteelPipe;
    case UsedWhen::kAnchorPipeRow:
      return anchor_pile(d) && d.HikaeJk.section_mode == HikaeJkRecord::kPipePiles;
    case UsedWhen::kAnchorHRow:
      return anchor_pile(d) && d.HikaeJk.section_mode == HikaeJkRecord::kHPiles;
    case UsedWhen::kUserSheetPile:
      // Picking from the list is not enough: the count of user-defined picks must also be above 0,
      // otherwise the user's section values play no part.
      return d.YaitaJk.section_mode == YaitaJkRecord::kSteelPicked && d.YaitaJk.steel_user_pick_count > 0;
    case UsedWhen::kUserAnchorSheetPile:
      return anchor_pile(d) && d.HikaeJk.section_mode == HikaeJkRecord::kSteelPicked &&
             d.HikaeJk.steel_user_pick_count > 0;
    case UsedWhen::kChangPile:
      return chang_pile(d);
    // These rules differ only in the method they name; anchor_kh_method turns the rule into the
    // kh_method value to compare with. A new kh rule needs both its case here and its entry in
    // that mapping.
    case UsedWhen::kAnchorKhGiven:
    case UsedWhen::kAnchorKhYokoyama:
    case UsedWhen::kAnchorKh1500N:
    case UsedWhen::kAnchorKhRoadBridge:
    case UsedWhen::kAnchorKhCohesion:
    case UsedWhen::kAnchorKhE0:
    case UsedWhen::kAnchorKhFukuokaUto:
    case UsedWhen::kAnchorKhCorrelation:
      return chang_pile(d) && d.HikaeJk.kh_method == anchor_kh_method(when);
    case UsedWhen::kAnchorKcGiven:
      return kc_input(d, true, 0);
    case UsedWhen::kAnchorKcMeanN:
      return kc_input(d, false, HikaeJkRecord::kCGround);
    case UsedWhen::kAnchorKcNIncrease:
      return kc_input(d, false, HikaeJkRecord::kSGround);
    case UsedWhen::kCoupledKhGiven:
    case UsedWhen::kCoupledKhYokoyama:
    case UsedWhen::kCoupledKh1500N:
    case UsedWhen::kCoupledKhRoadBridge:
    case UsedWhen::kCoupledKhCohesion:
    case UsedWhen::kCoupledKhE0:
    case UsedWhen::kCoupledKhFukuokaUto:
    case UsedWhen::kCoupledKhCorrelation:
      return coupled(d) && d.HikaekumiJk.kh_method == coupled_kh_method(when);
    case UsedWhen::kCoupledSoilRow:
      return coupled(d);  // and by the row: soil_value_used
  }
  // A rule without a case above counts as used, so its value is still checked rather than passed
  // over.
  return true;
}

// A value no page names (a domain key in the layout) has no place to show.
std::string place(const ValueField& field, int row) {
  // Rows count from 0 inside and from 1 on screen, so row 2 reads "3 行目"; a row of -1 leaves the
  // page name alone in the brackets.
  if (field.page.empty()) return {};
  std::string text = "［" + std::string(field.page);
  if (row >= 0) text += " " + std::to_string(row + 1) + " 行目";
  return text + "］";
}

// Uses format_project_real, so float noise such as 2.9000000000000004 is shortened for the message
// too.
std::string shown(std::string_view name, double value) {
  return std::string(name) + "「" + format_project_real(value) + "」";
}

DomainFinding outside(const DesignData& d, const ValueField& field, const void* address, double value) {
  DomainFinding finding{&field, nullptr, grid_row_of(d, address), value, false, {}};
  // A 0 outside the domain means "not entered" only where the field says so. A negative value is
  // always a plain refusal.
  finding.not_entered = field.zero_not_entered && value == 0;
  // "0より大きい値" names the value already.
  const std::string range = domain_range_text(field_domain(field));
  finding.text =
      place(field, finding.row) +
      (finding.not_entered ? std::string(field.label) + "が入力されていません。" + range +
                                 (range.ends_with("値") ? "を入力してください。" : "の値を入力してください。")
                           : project_domain_refusal(field, value));
  return finding;
}

// A relation of the table that two values break, named at the first.
struct Names {
  std::string_view first, second;  // empty: the relation's own
};

// Adds a finding only when the relation fails. The finding belongs to the first value: field, row
// and value are taken from it, and the second value appears in the text only. The address must
// therefore be that of the first value inside d.
void check_relation(std::vector<DomainFinding>& out, const DesignData& d, std::string_view key,
                    std::string_view first_field, const void* address, double first, double second,
                    bool not_entered = false, Names names = {}) {
  const ValueRelation& relation = value_relation(key);
  if (relation.holds(first, second)) return;
  DomainFinding finding{&value_field(first_field), &relation, grid_row_of(d, address), first, not_entered, {}};
  finding.text = place(*finding.field, finding.row) +
                 shown(names.first.empty() ? relation.first_name : names.first, first) + "、" +
                 shown(names.second.empty() ? relation.second_name : names.second, second) + "：" +
                 std::string(relation.text);
  out.push_back(std::move(finding));
}

// The levels of the wall in each situation computed: the design seabed below the
// crown (the top of the land's first layer) and below the tie, a given toe below
// the seabed. Levels still at 0 are a design not entered yet.
void levels_of_the_wall(std::vector<DomainFinding>& out, const DesignData& d) {
  const auto& sk = d.SekkeiJk;
  const DosouRow& first_land_layer = d.DosouJk.active_layers[0];
  const double crown = first_land_layer.top_level;
  // Index 0 is the persistent situation and index 1 the seismic one, which is checked only when
  // the seismic review is on.
  for (int s = 0; s < (sk.review_seismic != 0 ? 2 : 1); ++s) {
    const double& seabed = sk.seabed_level[s];
    const char* seabed_field = s == 0 ? "seabed_level_persistent" : "seabed_level_variable";
    const char* seabed_name = s == 0 ? "設計海底面高[常時]" : "設計海底面高[地震時]";
    // The crown is read from the first land layer, so that layer must be entered. Only when both
    // levels are 0 is the pair skipped: crown 4 with seabed 0 is compared.
    if (soil_row_given(first_land_layer) && (seabed != 0 || crown != 0))
      check_relation(out, d, "seabed_below_crown", seabed_field, &seabed, seabed, crown, false, {seabed_name, {}});
    if (seabed != 0 || sk.tie_level != 0)
      check_relation(out, d, "tie_above_seabed", "tie_level", &sk.tie_level, sk.tie_level, seabed, false,
                     {{}, seabed_name});
    const auto& ya = d.YaitaJk;
    // The one toe level is compared with the seabed of each situation, so it can give two
    // findings, told apart by the seabed's name in the text.
    if (ya.embedment_depth_input == 1)
      check_relation(out, d, "given_toe_below_seabed", "given_toe_level", &ya.embedment_depth, ya.embedment_depth,
                     seabed, false, {"根入れ深度", seabed_name});
  }
}

void relations(std::vector<DomainFinding>& out, const DesignData& d) {
  const auto& levels = d.SekkeiJk.water_levels;
  check_relation(out, d, "water_levels", "high_water_level", &levels[0], levels[0], levels[1]);
  // The row must be a reference: value_in_use finds it by address, and a copy would lie outside
  // the table, so blank rows would no longer be skipped.
  for (const KokanYaitaRow& row : d.YaitaJk.pipe_piles)
    if (value_in_use(d, value_field("front_pipe_thickness"), &row.thickness))
      check_relation(out, d, "pipe_wall", "front_pipe_thickness", &row.thickness, row.thickness, row.diameter);
  for (const KokanKuiRow& row : d.HikaeJk.pipe_piles)
    if (value_in_use(d, value_field("anchor_pipe_thickness"), &row.thickness))
      check_relation(out, d, "pipe_wall", "anchor_pipe_thickness", &row.thickness, row.thickness, row.diameter);
  const auto& hm = d.HikaekumiJk;
  for (int pile = 0; pile < 2; ++pile) {
    const ValueField& thickness = value_field(pile == 0 ? "push_pipe_thickness" : "pull_pipe_thickness");
    // These pipe sizes sit in no row table, so value_in_use cannot tell that they are blank; the
    // two given() tests do that here.
    if (value_in_use(d, thickness, &hm.pipe_thickness[pile]) && given(hm.pipe_diameter[pile]) &&
        given(hm.pipe_thickness[pile]))
      check_relation(out, d, "pipe_wall", thickness.key, &hm.pipe_thickness[pile], hm.pipe_thickness[pile],
                     hm.pipe_diameter[pile]);
  }
  levels_of_the_wall(out, d);
  // A slab keeps its levels at 0 until they are typed: a level of 0 is a slab still being entered.
  const auto& hb = d.HikaebanJk;
  // If either level is 0 a failed relation is marked not entered, which keeps it out of
  // values_to_mend; with both typed it is a real error.
  if (anchor_slab(d))
    check_relation(out, d, "slab_levels", "slab_top", &hb.slab_top, hb.slab_top, hb.slab_bottom,
                   hb.slab_top == 0 || hb.slab_bottom == 0);
}

}  // namespace

void for_each_domain_value(DesignData& design, const DomainVisit& visit) {
  // all_records takes a project info record as well, which is no part of the design, so a default
  // one is passed.
  ProjectInfoRecord info;
  DomainWalk walk(visit);
  projectfile_layout::all_records(walk, info, design);
}

int grid_row_of(const DesignData& d, const void* address) {
  const auto& ds = d.DosouJk;
  // The tables are grouped by row type, because one braced list of pointers needs a single type;
  // the pile tables below differ in type, so their indexes are listed instead.
  for (const auto* rows : {&ds.active_layers, &ds.passive_layers, &ds.replacement_layers})
    if (const int row = index_in(*rows, address); row >= 0) return row;
  for (const auto* rows : {&ds.active_layer_bearing, &ds.replacement_layer_bearing})
    if (const int row = index_in(*rows, address); row >= 0) return row;
  for (int row : {index_in(d.YaitaJk.pipe_piles, address), index_in(d.HikaeJk.pipe_piles, address),
                  index_in(d.HikaeJk.h_piles, address)})
    if (row >= 0) return row;
  return -1;
}

// All three tests must pass. The two row tests answer true for an address they do not find, so an
// address from another copy of the design would skip them unnoticed.
bool value_in_use(const DesignData& design, const ValueField& field, const void* address) {
  return fact_holds(design, field.used_when) && soil_value_used(design, address) && section_row_used(design, address);
}

std::vector<DomainFinding> domain_findings(const DesignData& design) {
  // The walk needs a design it may take by non-const reference, so it runs on a copy. Every later
  // test must use this copy too, since the addresses point into it. A finding stores the value and
  // row, not the address, and so can outlive it.
  auto copy = std::make_unique<DesignData>(design);
  std::vector<DomainFinding> findings;
  for_each_domain_value(*copy, [&](double value, const void* address, const ValueField& field) {
    if (in_domain(field_domain(field), value)) return;
    if (!value_in_use(*copy, field, address)) return;
    findings.push_back(outside(*copy, field, address, value));
  });
  // A new project holds no soil layer yet: the land side's table is the first thing the run needs.
  const auto& land = copy->DosouJk.active_layers;
  // Blank rows are skipped as unused, so an empty land table would otherwise yield no finding at
  // all. One entry at row 0 speaks for the whole table.
  if (std::none_of(land.begin(), land.begin() + kMaxLayers, soil_row_given)) {
    const ValueField& first = value_field("land_layer_wet");
    DomainFinding empty{&first, nullptr, 0, 0, true, {}};
    empty.text = "［" + std::string(first.page) + "］土層が入力されていません。";
    findings.push_back(std::move(empty));
  }
  relations(findings, *copy);
  return findings;
}

std::vector<DomainFinding> values_to_mend(const DesignData& design) {
  std::vector<DomainFinding> findings = domain_findings(design);
  std::erase_if(findings, [](const DomainFinding& f) { return f.not_entered; });
  return findings;
}

std::string finding_lines(const std::vector<DomainFinding>& findings) {
  std::string text;
  // The line break goes before each line but the first, so the text has none at its end and an
  // empty list gives an empty string.
  for (const DomainFinding& finding : findings) text += (text.empty() ? "" : "\n") + finding.text;
  return text;
}

}  // namespace kpz
