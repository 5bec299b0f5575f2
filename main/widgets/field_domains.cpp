/*
 * Ties the text boxes and grid columns of the pages to the fields of the value tables, and checks
 * the inputs before a command stores the pages. Lookups lead from a box name, or from a grid's
 * layout id and column, to a field key and on to its domain and label. grid_edits_ready and
 * relations_hold search the widgets under a root and pass over inputs that cannot be changed
 * there. At the first refusal they bring the input to the front, show the message, set the focus
 * and return false. The tables stay constant; values are read from the widgets and from
 * design_data() during each check.
 */
#include "main/widgets/field_domains.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "main/model/design_data.h"
#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

// Boxes left open, though their values have an obvious sign: the protrusions
// (txt_gm9_6, 14, 28; txt_gm21_10, 11), where 0 or a negative value means no
// protrusion; the partial and safety factors of the hidden tab and of the slab's
// limit states, which take any value; levels, the tie's angles and the
// backfill's slope, which only the design decides.
const std::vector<BoxDomain> kBoxDomains = {
    // Basic conditions.
    {"txt_gm1_1", "water_unit_weight"},
    {"txt_gm1_4", "clay_angle_persistent_active"},
    {"txt_gm1_5", "clay_angle_persistent_passive"},
    {"txt_gm1_6", "clay_angle_variable_active"},
    {"txt_gm1_7", "clay_angle_variable_passive"},
    {"txt_gm1_12", "consolidation_ratio"},
    {"txt_gm1_2", "surcharge_active_persistent"},
    {"txt_gm1_3", "surcharge_active_variable"},
    {"txt_gm1_17", "surcharge_passive_persistent"},
    {"txt_gm1_18", "surcharge_passive_variable"},
    {"txt_gm1_8", "wall_friction_front_variable_passive"},
    {"txt_gm1_9", "wall_friction_front_variable_active"},
    {"txt_gm1_10", "wall_friction_front_persistent_passive"},
    {"txt_gm1_11", "wall_friction_front_persistent_active"},
    {"txt_gm1_13", "wall_friction_anchor_variable_passive"},
    {"txt_gm1_14", "wall_friction_anchor_variable_active"},
    {"txt_gm1_15", "wall_friction_anchor_persistent_passive"},
    {"txt_gm1_16", "wall_friction_anchor_persistent_active"},
    {"txt_gm1_19", "traction_force"},
    {"txt_gm1_20", "traction_tie_count"},
    {"txt_gm2_6", "anchor_top_to_tie"},
    {"txt_gm2_8", "seabed_slope"},
    {"txt_gm2_14", "coupled_cap_width"},
    {"txt_gm2_18", "coupled_top_to_tie"},
    // Variable situation.
    {"txt_gm3_0", "design_kh"},
    {"txt_gm3_4", "apparent_kh"},
    // Front sheet pile.
    {"txt_gm4_0", "front_yield_stress"},
    {"txt_gm4_1", "front_yield_stress_variable"},
    {"txt_gm4_2", "front_young_modulus"},
    {"txt_gm4_6", "front_embedment_rounding", false, "rounding_unit_on_page"},
    // Ties and wales.
    {"txt_gm8_0", "tie_load_width"},
    {"txt_gm8_11", "tie_load_pile_count"},
    {"txt_gm8_2", "distance_rounding", true, "rounding_unit_on_page"},
    {"txt_gm8_3", "anchor_distance"},
    {"txt_gm8_4", "rod_yield_persistent_small"},
    {"txt_gm8_5", "rod_yield_variable_small"},
    {"txt_gm8_6", "wale_yield_variable"},
    {"txt_gm8_7", "wale_yield_persistent"},
    {"txt_gm8_8", "rod_yield_persistent_large"},
    {"txt_gm8_9", "rod_yield_variable_large"},
    {"txt_gm8_13", "rod_yield_traction_small"},
    {"txt_gm8_14", "rod_yield_traction_large"},
    {"txt_gm8_15", "wale_yield_traction"},
    {"txt_gm8_10", "front_wale_divisor"},
    {"txt_gm8_16", "anchor_wale_divisor"},
    // Anchorage.
    {"txt_gm9_0", "anchor_yield_persistent"},
    {"txt_gm9_1", "anchor_yield_variable"},
    {"txt_gm9_26", "anchor_yield_traction"},
    {"txt_gm9_2", "anchor_young_modulus"},
    {"txt_gm9_4", "effective_width_ground"},
    {"txt_gm9_5", "effective_width_anchorage"},
    {"txt_gm9_13", "loading_width"},
    {"txt_gm9_19", "anchor_embedment_rounding", false, "rounding_unit_on_page"},
    {"txt_gm9_20", "allowable_displacement_persistent"},
    {"txt_gm9_21", "allowable_displacement_seismic"},
    {"txt_gm9_27", "allowable_displacement_traction"},
    {"txt_gm9_31", "joint_efficiency_embedment"},
    {"txt_gm9_32", "joint_efficiency_section_i"},
    {"txt_gm9_33", "joint_efficiency_section_z"},
    {"txt_gm9_18", "anchor_embedment_factor"},
    {"txt_gm9_7", "anchor_kh_direct"},
    {"txt_gm9_8", "anchor_n_yokoyama"},
    {"txt_gm9_9", "anchor_n_1500n"},
    {"txt_gm9_23", "anchor_n_road_bridge"},
    {"txt_gm9_34", "anchor_n_fukuoka_uto"},
    {"txt_gm9_35", "anchor_n_correlation"},
    {"txt_gm9_24", "anchor_cohesion_for_kh"},
    {"txt_gm9_25", "anchor_e0_for_kh"},
    {"txt_gm9_10", "anchor_kc_direct"},
    {"txt_gm9_11", "anchor_n_mean"},
    {"txt_gm9_12", "anchor_n_increase"},
    // Corrosion.
    {"txt_gm14_0", "protection_rate"},
    {"txt_gm14_1", "protection_years"},
    {"txt_gm14_2", "front_corrosion_sea"},
    {"txt_gm14_3", "front_corrosion_land"},
    {"txt_gm14_4", "front_service_life"},
    {"txt_gm14_5", "front_reduction"},
    {"txt_gm14_6", "tie_corrosion_rate"},
    {"txt_gm14_7", "anchor_corrosion_rate"},
    {"txt_gm14_8", "anchor_service_life"},
    {"txt_gm14_9", "anchor_reduction"},
    {"txt_gm14_11", "anchor_wale_corrosion_rate"},
    {"txt_gm14_12", "anchor_wale_service_life"},
    {"txt_gm14_13", "tie_service_life"},
    {"txt_gm14_14", "front_wale_corrosion_rate"},
    {"txt_gm14_15", "front_wale_service_life"},
    {"txt_gm14_16", "front_allowance_water"},
    {"txt_gm14_17", "front_allowance_land"},
    {"txt_gm14_18", "anchor_allowance"},
    {"txt_gm14_19", "front_wale_allowance"},
    {"txt_gm14_20", "anchor_wale_allowance"},
    {"txt_gm14_21", "tie_allowance"},
    {"txt_gm14_10", "section_digits"},
    // Soil layers.
    {"txt_gm16_0", "circle_kh"},
    {"txt_gm18_2", "backfill_top_width"},
    {"txt_gm19_13", "replacement_surcharge_persistent"},
    {"txt_gm19_14", "replacement_surcharge_variable"},
    // Anchor slab.
    {"txt_gm20_0", "slab_safety_persistent"},
    {"txt_gm20_1", "slab_safety_seismic"},
    {"txt_gm20_36", "slab_safety_traction"},
    {"txt_gm20_2", "slab_thickness"},
    {"txt_gm20_3", "slab_cover_horizontal"},
    {"txt_gm20_4", "slab_cover_vertical"},
    {"txt_gm20_5", "slab_pitch_horizontal"},
    {"txt_gm20_6", "slab_pitch_vertical"},
    {"txt_gm20_7", "rebar_tension_persistent"},
    {"txt_gm20_8", "rebar_tension_seismic"},
    {"txt_gm20_37", "rebar_tension_traction"},
    {"txt_gm20_9", "rebar_yield"},
    {"txt_gm20_11", "slab_concrete_young"},
    {"txt_gm20_12", "slab_rebar_young"},
    {"txt_gm20_30", "concrete_compression_persistent"},
    {"txt_gm20_31", "concrete_compression_seismic"},
    {"txt_gm20_38", "concrete_compression_traction"},
    {"txt_gm20_32", "concrete_shear_persistent"},
    {"txt_gm20_33", "concrete_shear_seismic"},
    {"txt_gm20_39", "concrete_shear_traction"},
    {"txt_gm20_34", "concrete_bond_persistent"},
    {"txt_gm20_35", "concrete_bond_seismic"},
    {"txt_gm20_40", "concrete_bond_traction"},
    // Coupled raked piles.
    {"txt_gm21_0", "coupled_concrete_unit_weight"},
    {"txt_gm21_1", "coupled_young_modulus"},
    {"txt_gm21_9", "qu_divisor"},
    {"txt_gm21_3", "coupled_kh_direct"},
    {"txt_gm21_4", "coupled_n_yokoyama"},
    {"txt_gm21_5", "coupled_n_1500n"},
    {"txt_gm21_6", "coupled_n_road_bridge"},
    {"txt_gm21_13", "coupled_n_fukuoka_uto"},
    {"txt_gm21_14", "coupled_n_correlation"},
    {"txt_gm21_7", "coupled_cohesion_for_kh"},
    {"txt_gm21_8", "coupled_e0_for_kh"},
};

// Columns left open: the soil grid's cohesion and cohesion gradient,
// the levels and the earth pressures and failure angles given freely, the
// other external forces (a force acts either way) and the raked piles' angles.
// A section's I, Z and A may be 0: the engines then compute them from its
// dimensions; the effective joint spacing of a pipe wall may be 0.
const std::vector<CellDomain> kCellDomains = {
    // The three soil grids share their columns (and their labels).
    {"Dosou", 3, "land_layer_wet"},
    {"Dosou", 4, "land_layer_saturated"},
    {"Dosou", 5, "land_layer_friction"},
    {"Dosou", 8, "land_layer_n"},
    {"KokanYaita", 1, "front_pipe_diameter"},
    {"KokanYaita", 2, "front_pipe_thickness"},
    {"KokanYaita", 4, "front_pipe_joint_spacing"},
    {"KokanYaita", 5, "front_pipe_i"},
    {"KokanYaita", 6, "front_pipe_z"},
    {"KokanYaita", 7, "front_pipe_area"},
    {"KokanKui", 1, "anchor_pipe_diameter"},
    {"KokanKui", 2, "anchor_pipe_thickness"},
    {"KokanKui", 3, "anchor_pipe_i"},
    {"KokanKui", 4, "anchor_pipe_z"},
    {"HKui", 1, "anchor_h_height"},
    {"HKui", 2, "anchor_h_width"},
    {"HKui", 3, "anchor_h_web"},
    {"HKui", 4, "anchor_h_flange"},
    {"HKui", 5, "anchor_h_i"},
    {"HKui", 6, "anchor_h_z"},
    // Both rows of the coupled piles' grids: the push pile's entries name the columns.
    {"KumiKui", 2, "push_pipe_diameter"},
    {"KumiKui", 3, "push_pipe_thickness"},
    {"KumiKui", 4, "push_pipe_i"},
    {"KumiKui", 5, "push_pipe_z"},
    {"HKumiKui", 2, "push_h_height"},
    {"HKumiKui", 3, "push_h_width"},
    {"HKumiKui", 4, "push_h_web"},
    {"HKumiKui", 5, "push_h_flange"},
    {"HKumiKui", 6, "push_h_i"},
    {"HKumiKui", 7, "push_h_z"},
};

// The first box of an entry supplies the first argument of the relation, the second box the other.
// The tie level txt_gm2_5 faces two seabed boxes and so has two entries. An entry carries no
// condition of its own: relations_hold passes over it when either box is absent, disabled or
// hidden on the page.
const std::vector<BoxRelation> kBoxRelations = {
    {"water_levels", "txt_gm2_0", "txt_gm2_1"},
    {"slab_levels", "txt_gm2_11", "txt_gm2_12"},
    {"tie_above_seabed", "txt_gm2_5", "txt_gm2_7"},
    {"tie_above_seabed", "txt_gm2_5", "txt_gm2_21"},
};

// The levels of the wall: the given toe below the design seabed, the design
// seabed below the crown (the top of the land's first layer, on the soil page).
double persistent_seabed(const DesignData& d) { return d.SekkeiJk.seabed_level[0]; }
// Element 1 belongs to the variable situation and element 0 to the persistent one. The tables
// below use this level only together with a condition that includes seismic().
double variable_seabed(const DesignData& d) { return d.SekkeiJk.seabed_level[1]; }
// This level means something only while the first land layer is in use. The entries that read it
// therefore carry land_layer or seismic_land_layer, and relations_hold asks that condition before
// it calls this function.
double crown(const DesignData& d) { return d.DosouJk.active_layers[0].top_level; }
// Fills the applies slot of entries without a condition, because relations_hold calls applies
// without testing it for null.
bool always(const DesignData&) { return true; }
bool seismic(const DesignData& d) { return d.SekkeiJk.review_seismic != 0; }
// One nonzero unit weight is enough for the stored layer to count. With both at 0 the row is taken
// as empty, and its top level must not refuse a seabed level typed on another page.
bool land_layer(const DesignData& d) {
  const DosouRow& row = d.DosouJk.active_layers[0];
  return row.gamma[0] != 0 || row.gamma[1] != 0;
}
// Switches an entry off when either the seismic review or the first land layer is missing.
bool seismic_land_layer(const DesignData& d) { return seismic(d) && land_layer(d); }

// The last two members are functions, so each check reads the design data as it stands at that
// moment. The toe box is compared with both seabed levels, and both seabed boxes with the crown;
// with the seismic review off, only the entries for the persistent level can apply.
const std::vector<StoredRelation> kStoredRelations = {
    {"given_toe_below_seabed", "txt_gm4_5", persistent_seabed, always},
    {"given_toe_below_seabed", "txt_gm4_5", variable_seabed, seismic},
    {"seabed_below_crown", "txt_gm2_7", crown, land_layer},
    {"seabed_below_crown", "txt_gm2_21", crown, seismic_land_layer},
};

// The crown, the top level of the land's first layer on the soil page, above the
// design seabed the basic page stores.
struct StoredCellRelation {
  // Passed to value_relation(), which here gets the stored level as its first value and the cell's
  // level as its second.
  std::string_view key;
  std::string_view grid;  // object name
  // No row is kept, since relations_hold looks only at the first row below the header.
  int column = 0;
  // Reads the other side of the comparison; called only after applies has returned true.
  double (*stored)(const DesignData&);
  // Must not be null, as it is called without a test.
  bool (*applies)(const DesignData&);
};
// The grid is named by its object name here, because the layout id Dosou is shared by the three
// soil grids and would also match the sea and replacement layers. Both entries check the same
// cell, once for each design seabed.
const StoredCellRelation kStoredCellRelations[] = {
    {"seabed_below_crown", "qvxflg_gm15", 1, persistent_seabed, always},
    {"seabed_below_crown", "qvxflg_gm15", 1, variable_seabed, seismic},
};

// The diameter column comes first, then the thickness column. They follow each grid's own layout:
// KumiKui has them at 2 and 3, one further right than the other two, just as in kCellDomains. A
// layout change has to be made in both tables.
const std::vector<CellRelation> kCellRelations = {
    {"pipe_wall", "KokanYaita", 1, 2},
    {"pipe_wall", "KokanKui", 1, 2},
    {"pipe_wall", "KumiKui", 2, 3},
};

// Both columns of a pair need an entry in kCellDomains: relations_hold dereferences the result of
// cell_domain for the missing column to word its refusal.
const std::vector<CellPair> kCellPairs = {
    {"Dosou", 3, 4},
};

// The grid columns of the fields; the boxes come from kBoxDomains. The coupled
// piles' grids hold the push pile in row 0 and the pull pile in row 1.
const std::vector<FieldControl> kGridFields = {
    {"land_layer_wet", "qvxflg_gm15", 3},
    {"land_layer_saturated", "qvxflg_gm15", 4},
    {"land_layer_friction", "qvxflg_gm15", 5},
    {"sea_layer_wet", "qvxflg_gm16", 3},
    {"sea_layer_saturated", "qvxflg_gm16", 4},
    {"sea_layer_friction", "qvxflg_gm16", 5},
    {"replacement_layer_wet", "qvxflg_gm19", 3},
    {"replacement_layer_saturated", "qvxflg_gm19", 4},
    {"replacement_layer_friction", "qvxflg_gm19", 5},
    {"land_layer_n", "qvxflg_gm15", 8},
    {"replacement_layer_n", "qvxflg_gm19", 8},
    {"front_pipe_diameter", "qvxflg_kokan_yaita", 1},
    {"front_pipe_thickness", "qvxflg_kokan_yaita", 2},
    {"front_pipe_joint_spacing", "qvxflg_kokan_yaita", 4},
    {"front_pipe_i", "qvxflg_kokan_yaita", 5},
    {"front_pipe_z", "qvxflg_kokan_yaita", 6},
    {"front_pipe_area", "qvxflg_kokan_yaita", 7},
    {"anchor_pipe_diameter", "qvxflg_kokan_kui", 1},
    {"anchor_pipe_thickness", "qvxflg_kokan_kui", 2},
    {"anchor_pipe_i", "qvxflg_kokan_kui", 3},
    {"anchor_pipe_z", "qvxflg_kokan_kui", 4},
    {"anchor_h_height", "qvxflg_H_kui", 1},
    {"anchor_h_width", "qvxflg_H_kui", 2},
    {"anchor_h_web", "qvxflg_H_kui", 3},
    {"anchor_h_flange", "qvxflg_H_kui", 4},
    {"anchor_h_i", "qvxflg_H_kui", 5},
    {"anchor_h_z", "qvxflg_H_kui", 6},
    {"push_pipe_diameter", "qvxflg_gm21_0", 2},
    {"push_pipe_thickness", "qvxflg_gm21_0", 3},
    {"push_pipe_i", "qvxflg_gm21_0", 4},
    {"push_pipe_z", "qvxflg_gm21_0", 5},
    {"pull_pipe_diameter", "qvxflg_gm21_0", 2},
    {"pull_pipe_thickness", "qvxflg_gm21_0", 3},
    {"pull_pipe_i", "qvxflg_gm21_0", 4},
    {"pull_pipe_z", "qvxflg_gm21_0", 5},
    {"push_h_height", "qvxflg_km_hkui", 2},
    {"push_h_width", "qvxflg_km_hkui", 3},
    {"push_h_web", "qvxflg_km_hkui", 4},
    {"push_h_flange", "qvxflg_km_hkui", 5},
    {"push_h_i", "qvxflg_km_hkui", 6},
    {"push_h_z", "qvxflg_km_hkui", 7},
    {"pull_h_height", "qvxflg_km_hkui", 2},
    {"pull_h_width", "qvxflg_km_hkui", 3},
    {"pull_h_web", "qvxflg_km_hkui", 4},
    {"pull_h_flange", "qvxflg_km_hkui", 5},
    {"pull_h_i", "qvxflg_km_hkui", 6},
    {"pull_h_z", "qvxflg_km_hkui", 7},
    // The first values of the relations.
    {"high_water_level", "txt_gm2_0", -1},
    {"slab_top", "txt_gm2_11", -1},
    {"seabed_level_persistent", "txt_gm2_7", -1},
    {"seabed_level_variable", "txt_gm2_21", -1},
    {"tie_level", "txt_gm2_5", -1},
    {"given_toe_level", "txt_gm4_5", -1},
};

// Every field's place: the boxes of the list, then the grid columns.
std::vector<FieldControl> all_field_controls() {
  std::vector<FieldControl> places;
  // Column -1 marks a text box, as real grid columns count from 0. The members change places on
  // the way: the entry for txt_gm1_1 becomes water_unit_weight, txt_gm1_1, -1.
  for (const BoxDomain& entry : kBoxDomains) places.push_back({entry.key, entry.box, -1});
  // The push and pull fields of the coupled piles end up with the same grid and column. An entry
  // has no row, so whoever uses the place must choose row 0 or row 1 from the field.
  places.insert(places.end(), kGridFields.begin(), kGridFields.end());
  return places;
}

// Only informs the person; the caller still has to set the focus and return false.
void refuse_relation(std::string_view key) {
  const std::string_view text = value_relation(key).text;
  // A string_view need not end in a null character, so its length goes along with the pointer.
  refuse_input(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// A sheet of a tab control: hidden while another sub-tab is in front.
bool sub_tab_sheet(const QWidget* widget) {
  // QTabWidget keeps its sheets in an inner QStackedWidget, so the tab control is the grandparent
  // of a sheet. Testing both levels keeps the page of a plain QStackedWidget from passing as a
  // sub-tab.
  const QWidget* stack = widget->parentWidget();
  return stack && qobject_cast<const QStackedWidget*>(stack) && stack->parentWidget() &&
         qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// A page's sub-tab frame, which the page shows only while its sub-tab is in front.
bool sub_tab_frame(const QWidget* widget) {
  // Static, so that the pattern is compiled once although this runs for every ancestor of a
  // control.
  static const QRegularExpression name("^fra_sgm\\d+_\\d+$");
  // The frame has to lie directly on a sheet: fra_sgm9_1 matches there, but not deeper inside
  // another frame, and fra_sgm9 without a second number never does.
  return widget->parentWidget() && sub_tab_sheet(widget->parentWidget()) && name.match(widget->objectName()).hasMatch();
}

// A value the store takes as given: the stores drop what lies below 0.0001.
bool given(const QvxFlg& grid, int row, int column) { return leading_number(grid.text_at(row, column)) >= 0.0001; }

// The first row of a pair's grid holding one value of the pair alone, and the
// column of the one missing.
bool half_pair(const QvxFlg& grid, const CellPair& pair, int& row, int& missing) {
  // The caller's row doubles as the loop counter and so stays at the row found. After a false
  // result it stands behind the last row and missing is unchanged, so neither may be used then.
  for (row = grid.HeaderRows(); row < grid.RowCount(); ++row) {
    const bool first = given(grid, row, pair.first_column), second = given(grid, row, pair.second_column);
    // Both given is a complete row and neither given an unused one; only a row with one of them
    // goes on. With 18 in column 3 and 0 in column 4, missing becomes 4.
    if (first == second) continue;
    missing = first ? pair.second_column : pair.first_column;
    return true;
  }
  return false;
}

// A section grid's row is used when both its diameter and its thickness are given.
bool row_used(const QvxFlg& grid, int row, const CellRelation& relation) {
  // A row with diameter 800 and thickness 0 fails the second test, so its half-filled state is not
  // compared. The limit of 0.001 is coarser than the 0.0001 of given().
  return leading_number(grid.text_at(row, relation.diameter_column)) >= 0.001 &&
         leading_number(grid.text_at(row, relation.thickness_column)) >= 0.001;
}

}  // namespace

// The relations' texts and the grids' own refusals both pass through here, which gives them the
// same title, icon and single button.
void refuse_input(const QString& text) {
  message_box("入力値不正", text.toStdString(), {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

const std::vector<BoxDomain>& box_domains() { return kBoxDomains; }

// Builds the object name from the array and the index, so txt_gm9 and 31 look for txt_gm9_31. The
// whole name must match, which keeps member 1 from finding member 11. The pointer leads into a
// constant table and stays valid.
const BoxDomain* box_domain(std::string_view array, int member) {
  const std::string name = std::string(array) + "_" + std::to_string(member);
  for (const BoxDomain& entry : kBoxDomains)
    if (entry.box == name) return &entry;
  return nullptr;
}

const std::vector<CellDomain>& cell_domains() { return kCellDomains; }

// Takes the layout id, not the object name, so the three soil grids all get the land layer's field
// for a shared column. A column left open in kCellDomains gives nullptr, which callers must test
// unless the table is known to hold the column.
const ValueField* cell_domain(const QString& grid_id, int column) {
  const std::string id = grid_id.toStdString();
  for (const CellDomain& entry : kCellDomains)
    if (entry.grid_id == id && entry.column == column) return &value_field(entry.key);
  return nullptr;
}

const ValueField& box_field(const BoxDomain& entry) { return value_field(entry.key); }

// A page_kind replaces the field's own domain for the page alone. The three rounding boxes
// txt_gm4_6, txt_gm8_2 and txt_gm9_19 are judged by rounding_unit_on_page, while their label still
// comes from the field.
const ValueDomain& box_value_domain(const BoxDomain& entry) {
  return entry.page_kind.empty() ? field_domain(box_field(entry)) : value_domain(entry.page_kind);
}

const std::vector<FieldControl>& field_controls() {
  // Filled on the first call and not changed afterwards, so the pointers handed out by
  // field_control stay valid.
  static const std::vector<FieldControl> places = all_field_controls();
  return places;
}

// Returns the first place whose key matches. Boxes stand before grid columns in the list, so a key
// entered in both would give the box. An unknown key gives nullptr.
const FieldControl* field_control(std::string_view field) {
  for (const FieldControl& place : field_controls())
    if (place.field == field) return &place;
  return nullptr;
}

const std::vector<BoxRelation>& box_relations() { return kBoxRelations; }
const std::vector<StoredRelation>& stored_relations() { return kStoredRelations; }
const std::vector<CellRelation>& cell_relations() { return kCellRelations; }
const std::vector<CellPair>& cell_pairs() { return kCellPairs; }

QString domain_refusal_text(const BoxDomain& entry, double value) {
  const ValueDomain& domain = box_value_domain(entry);
  // The full text names the field and its whole range, so the value itself plays no part in it.
  if (!entry.bound_text)
    return QString::fromStdString(std::string(box_field(entry).label) + "は" + domain_range_text(domain) +
                                  "を設定してください.");
  // A value equal to an excluded upper bound counts as too high: with an upper bound of 1 that is
  // not included, 1 is answered with 1未満. Everything else is taken as too low, so the function
  // must be given only values outside the domain.
  const bool above = value > domain.upper || (value == domain.upper && !domain.upper_included);
  if (above)
    return "数値は" + QString::number(domain.upper) + (domain.upper_included ? "以下" : "未満") + "を設定してください.";
  return "数値は" + QString::number(domain.lower) + (domain.lower_included ? "以上" : "より大きい値") +
         "を設定してください.";
}

bool takes_input_on_page(const QWidget* control) {
  // isEnabled() is also false when an ancestor is disabled, so the enabled state needs no walk up
  // the parents.
  if (!control || !control->isEnabled()) return false;
  // isHidden() tells whether a widget was itself hidden, while isVisible() would also fail because
  // of a hidden ancestor and so could not single out the sub-tabs. The walk starts at the control
  // and ends before the window, whose own state does not count.
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && !sub_tab_sheet(w) && !sub_tab_frame(w)) return false;
  return true;
}

void reveal_on_page(QWidget* control) {
  // Collected from the control upwards, so the innermost sheet stands first and the loop below
  // runs backwards.
  std::vector<QWidget*> sheets;
  for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (sub_tab_sheet(w)) sheets.push_back(w);
  // Outer sub-tabs first, so that an inner one is shown inside its own.
  for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
    // The cast needs no test, since sub_tab_sheet has already found a QTabWidget two levels above
    // the sheet.
    auto* tabs = static_cast<QTabWidget*>((*it)->parentWidget()->parentWidget());
    const int index = tabs->indexOf(*it);
    // A disabled sub-tab is not brought to the front; the control then stays behind the sheet now
    // shown.
    if (index >= 0 && tabs->isTabEnabled(index)) tabs->setCurrentIndex(index);
  }
  // Changing the sheet does not by itself undo an explicit hide, so the frames around the control
  // are shown as well.
  for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (sub_tab_frame(w)) w->setVisible(true);
}

bool grid_edits_ready(QWidget* root) {
  if (!root) return true;
  for (QvxFlg* grid : root->findChildren<QvxFlg*>()) {
    // Only a cell still open for editing holds a text to ask about. Grids that are hidden or
    // disabled are passed over, as the person could not correct them there.
    if (!grid->editing() || !takes_input_on_page(grid)) continue;
    const QString why = grid->edit_refusal();
    // An empty text means that the column accepts what is being typed.
    if (why.isEmpty()) continue;
    // The sub-tab comes forward before the message, so the cell can be seen behind it. The focus
    // is set after the message, because the message box takes it while it is open.
    reveal_on_page(grid);
    refuse_input(why);
    grid->focus_edit();
    return false;
  }
  return true;
}

// Checks five groups in turn: two boxes, a box against a stored value, a stored level against the
// land grid, pipe walls, and pairs of columns. Only the first failure is reported, so correcting
// it may bring up the next one on another try. Without a root there is nothing to check, and the
// answer is true.
bool relations_hold(QWidget* root) {
  if (!root) return true;
  for (const BoxRelation& relation : kBoxRelations) {
    auto* upper = root->findChild<QLineEdit*>(QString::fromUtf8(relation.upper_box.data(), relation.upper_box.size()));
    auto* lower = root->findChild<QLineEdit*>(QString::fromUtf8(relation.lower_box.data(), relation.lower_box.size()));
    if (!upper || !lower || !takes_input_on_page(upper) || !takes_input_on_page(lower)) continue;
    // One typed box is enough, since a change on either side can break the relation. A pair left
    // as it was filled in does not stop the command.
    if (!typed_since_fill(upper) && !typed_since_fill(lower)) continue;
    const double high = leading_number(upper->text());
    const double low = leading_number(lower->text());
    if (value_relation(relation.key).holds(high, low)) continue;
    reveal_on_page(upper);
    refuse_relation(relation.key);
    upper->setFocus(Qt::OtherFocusReason);
    upper->selectAll();
    return false;
  }
  for (const StoredRelation& relation : kStoredRelations) {
    auto* box = root->findChild<QLineEdit*>(QString::fromUtf8(relation.box.data(), relation.box.size()));
    // The order of the tests matters: applies comes last here and before stored is read below, so
    // a crown level is not fetched for a design without a land layer.
    if (!box || !takes_input_on_page(box) || !typed_since_fill(box) || !relation.applies(design_data())) continue;
    // The box's value goes first into holds and the stored one second: a toe of -12 and a stored
    // seabed of -10 arrive as (-12, -10).
    const double value = leading_number(box->text()), other = relation.stored(design_data());
    if (value_relation(relation.key).holds(value, other)) continue;
    reveal_on_page(box);
    refuse_relation(relation.key);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
  }
  for (const StoredCellRelation& relation : kStoredCellRelations) {
    auto* grid = root->findChild<QvxFlg*>(QString::fromUtf8(relation.grid.data(), relation.grid.size()));
    // The 0 for an absent grid is only a filler; the next line leaves the round before it is used.
    const int row = grid ? grid->HeaderRows() : 0;
    // A grid with nothing but header rows has no first layer and is passed over.
    if (!grid || !takes_input_on_page(grid) || row >= grid->RowCount() || !relation.applies(design_data())) continue;
    // The first row is a layer once it holds its unit weights.
    if (!(grid->row_typed(row) || grid->editing()) || !given(*grid, row, 3) || !given(*grid, row, 4)) continue;
    // This local name hides the function crown() inside the loop; here the level comes from the
    // grid on the page, not from the design data.
    const double crown = leading_number(grid->text_at(row, relation.column)), seabed = relation.stored(design_data());
    // Two zeros are taken as levels not yet entered. The stored seabed goes first, as in
    // kStoredRelations, where the seabed is the box's value; exchanging the arguments would turn
    // the shared relation round.
    if ((seabed == 0 && crown == 0) || value_relation(relation.key).holds(seabed, crown)) continue;
    reveal_on_page(grid);
    refuse_relation(relation.key);
    grid->setFocus(Qt::OtherFocusReason);
    // Puts the cursor on the crown cell, the only side of the relation that can be changed on this
    // page.
    grid->setCurrentCell(row, relation.column);
    return false;
  }
  for (QvxFlg* grid : root->findChildren<QvxFlg*>()) {
    if (!takes_input_on_page(grid)) continue;
    for (const CellRelation& relation : kCellRelations) {
      // Compared by layout id, so every grid of that layout under root is checked, whatever its
      // object name.
      if (grid->GridId().toStdString() != relation.grid_id) continue;
      for (int row = grid->HeaderRows(); row < grid->RowCount(); ++row) {
        // A row holds what the person typed there, or what a project or the template holds.
        if (!row_used(*grid, row, relation) || !(grid->row_typed(row) || grid->editing())) continue;
        const double diameter = leading_number(grid->text_at(row, relation.diameter_column));
        const double thickness = leading_number(grid->text_at(row, relation.thickness_column));
        // The thickness goes first: a pipe of diameter 800 with a wall of 9 arrives as (9, 800).
        if (value_relation(relation.key).holds(thickness, diameter)) continue;
        reveal_on_page(grid);
        refuse_relation(relation.key);
        grid->setFocus(Qt::OtherFocusReason);
        // The cursor goes to the thickness, though a wrong diameter can be the cause just as well.
        grid->setCurrentCell(row, relation.thickness_column);
        return false;
      }
    }
    for (const CellPair& pair : kCellPairs) {
      int row = 0, missing = 0;
      // The id is compared first, so half_pair reads the pair's columns only in a grid that has
      // this layout. Unlike the checks above, this one does not ask whether the row was typed.
      if (grid->GridId().toStdString() != pair.grid_id || !half_pair(*grid, pair, row, missing)) continue;
      reveal_on_page(grid);
      // Worded with the domain of the missing column, so the person reads what has to be entered
      // there.
      refuse_input(QString::fromStdString(page_domain_refusal(*cell_domain(grid->GridId(), missing))));
      grid->setFocus(Qt::OtherFocusReason);
      grid->setCurrentCell(row, missing);
      return false;
    }
  }
  return true;
}

}  // namespace kpz
