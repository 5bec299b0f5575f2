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
    {"txt_gm1_4", "clay_failure_angle"},
    {"txt_gm1_5", "passive_clay_failure_angle_default"},
    {"txt_gm1_6", "clay_failure_angle"},
    {"txt_gm1_7", "passive_clay_failure_angle_default"},
    {"txt_gm1_12", "consolidation_ratio"},
    {"txt_gm1_2", "surcharge"},
    {"txt_gm1_3", "surcharge"},
    {"txt_gm1_17", "surcharge"},
    {"txt_gm1_18", "surcharge"},
    {"txt_gm1_8", "wall_friction_angle"},
    {"txt_gm1_9", "wall_friction_angle"},
    {"txt_gm1_10", "wall_friction_angle"},
    {"txt_gm1_11", "wall_friction_angle"},
    {"txt_gm1_13", "wall_friction_angle"},
    {"txt_gm1_14", "wall_friction_angle"},
    {"txt_gm1_15", "wall_friction_angle"},
    {"txt_gm1_16", "wall_friction_angle"},
    {"txt_gm1_19", "traction_force"},
    {"txt_gm1_20", "traction_tie_count"},
    {"txt_gm2_6", "anchor_top_to_tie"},
    {"txt_gm2_8", "inclination_angle"},
    {"txt_gm2_14", "size"},
    {"txt_gm2_18", "anchor_top_to_tie"},
    // Variable situation.
    {"txt_gm3_0", "seismic_coefficient"},
    {"txt_gm3_4", "seismic_coefficient"},
    // Front sheet pile.
    {"txt_gm4_0", "yield_stress"},
    {"txt_gm4_1", "yield_stress"},
    {"txt_gm4_2", "young_modulus"},
    {"txt_gm4_6", "rounding_unit_on_page", true},
    // Ties and wales.
    {"txt_gm8_0", "tie_load_width"},
    {"txt_gm8_11", "tie_load_pile_count"},
    {"txt_gm8_2", "rounding_unit_on_page", true},
    {"txt_gm8_3", "anchor_distance"},
    {"txt_gm8_4", "yield_stress"},
    {"txt_gm8_5", "yield_stress"},
    {"txt_gm8_6", "yield_stress"},
    {"txt_gm8_7", "yield_stress"},
    {"txt_gm8_8", "yield_stress"},
    {"txt_gm8_9", "yield_stress"},
    {"txt_gm8_13", "yield_stress"},
    {"txt_gm8_14", "yield_stress"},
    {"txt_gm8_15", "yield_stress"},
    {"txt_gm8_10", "wale_moment_divisor"},
    {"txt_gm8_16", "wale_moment_divisor"},
    // Anchorage.
    {"txt_gm9_0", "yield_stress"},
    {"txt_gm9_1", "yield_stress"},
    {"txt_gm9_26", "yield_stress"},
    {"txt_gm9_2", "young_modulus"},
    {"txt_gm9_4", "effective_width"},
    {"txt_gm9_5", "effective_width"},
    {"txt_gm9_13", "size"},
    {"txt_gm9_19", "rounding_unit_on_page", true},
    {"txt_gm9_20", "length"},
    {"txt_gm9_21", "length"},
    {"txt_gm9_27", "length"},
    {"txt_gm9_31", "reduction_rate_fraction"},
    {"txt_gm9_32", "reduction_rate_fraction"},
    {"txt_gm9_33", "reduction_rate_fraction"},
    {"txt_gm9_18", "embedment_factor"},
    {"txt_gm9_7", "subgrade_reaction"},
    {"txt_gm9_8", "n_value"},
    {"txt_gm9_9", "n_value"},
    {"txt_gm9_23", "n_value"},
    {"txt_gm9_34", "n_value"},
    {"txt_gm9_35", "n_value"},
    {"txt_gm9_24", "cohesion_for_kh"},
    {"txt_gm9_25", "deformation_modulus"},
    {"txt_gm9_10", "lateral_resistance_constant"},
    {"txt_gm9_11", "n_value"},
    {"txt_gm9_12", "n_value_increase"},
    // Corrosion.
    {"txt_gm14_0", "protection_rate", true},
    {"txt_gm14_1", "period", true},
    {"txt_gm14_2", "corrosion_rate", true},
    {"txt_gm14_3", "corrosion_rate", true},
    {"txt_gm14_4", "service_life", true},
    {"txt_gm14_5", "reduction_rate_percent"},
    {"txt_gm14_6", "corrosion_rate", true},
    {"txt_gm14_7", "corrosion_rate", true},
    {"txt_gm14_8", "service_life", true},
    {"txt_gm14_9", "reduction_rate_percent"},
    {"txt_gm14_11", "corrosion_rate", true},
    {"txt_gm14_12", "service_life", true},
    {"txt_gm14_13", "service_life", true},
    {"txt_gm14_14", "corrosion_rate", true},
    {"txt_gm14_15", "service_life", true},
    {"txt_gm14_16", "corrosion_allowance", true},
    {"txt_gm14_17", "corrosion_allowance", true},
    {"txt_gm14_18", "corrosion_allowance", true},
    {"txt_gm14_19", "corrosion_allowance", true},
    {"txt_gm14_20", "corrosion_allowance", true},
    {"txt_gm14_21", "corrosion_allowance", true},
    {"txt_gm14_10", "significant_digits"},
    // Soil layers.
    {"txt_gm16_0", "seismic_coefficient"},
    {"txt_gm18_2", "length"},
    {"txt_gm19_13", "surcharge"},
    {"txt_gm19_14", "surcharge"},
    // Anchor slab.
    {"txt_gm20_0", "required_safety_factor"},
    {"txt_gm20_1", "required_safety_factor"},
    {"txt_gm20_36", "required_safety_factor"},
    {"txt_gm20_2", "size"},
    {"txt_gm20_3", "length"},
    {"txt_gm20_4", "length"},
    {"txt_gm20_5", "size"},
    {"txt_gm20_6", "size"},
    {"txt_gm20_7", "allowable_stress"},
    {"txt_gm20_8", "allowable_stress"},
    {"txt_gm20_37", "allowable_stress"},
    {"txt_gm20_9", "yield_stress"},
    {"txt_gm20_11", "young_modulus"},
    {"txt_gm20_12", "young_modulus"},
    {"txt_gm20_30", "allowable_stress"},
    {"txt_gm20_31", "allowable_stress"},
    {"txt_gm20_38", "allowable_stress"},
    {"txt_gm20_32", "allowable_stress"},
    {"txt_gm20_33", "allowable_stress"},
    {"txt_gm20_39", "allowable_stress"},
    {"txt_gm20_34", "allowable_stress"},
    {"txt_gm20_35", "allowable_stress"},
    {"txt_gm20_40", "allowable_stress"},
    // Coupled raked piles.
    {"txt_gm21_0", "concrete_unit_weight"},
    {"txt_gm21_1", "young_modulus"},
    {"txt_gm21_9", "qu_divisor"},
    {"txt_gm21_3", "subgrade_reaction"},
    {"txt_gm21_4", "n_value"},
    {"txt_gm21_5", "n_value"},
    {"txt_gm21_6", "n_value"},
    {"txt_gm21_13", "n_value"},
    {"txt_gm21_14", "n_value"},
    {"txt_gm21_7", "cohesion_for_kh"},
    {"txt_gm21_8", "deformation_modulus"},
};

// Columns left open: the soil grid's cohesion and cohesion gradient,
// the levels and the earth pressures and failure angles given freely, the
// other external forces (a force acts either way) and the raked piles' angles.
// A section's I, Z and A may be 0: the engines then compute them from its
// dimensions; the effective joint spacing of a pipe wall may be 0.
const std::vector<CellDomain> kCellDomains = {
    {"Dosou", 3, "soil_unit_weight_wet"},
    {"Dosou", 4, "soil_unit_weight_saturated"},
    {"Dosou", 5, "internal_friction_angle"},
    {"Dosou", 8, "n_value"},
    {"KokanYaita", 1, "pipe_diameter"},
    {"KokanYaita", 2, "pipe_wall_thickness"},
    {"KokanYaita", 4, "length"},
    {"KokanYaita", 5, "given_moment_of_inertia"},
    {"KokanYaita", 6, "given_section_modulus"},
    {"KokanYaita", 7, "given_section_area"},
    {"KokanKui", 1, "pipe_diameter"},
    {"KokanKui", 2, "pipe_wall_thickness"},
    {"KokanKui", 3, "given_moment_of_inertia"},
    {"KokanKui", 4, "given_section_modulus"},
    {"HKui", 1, "size"},
    {"HKui", 2, "section_width"},
    {"HKui", 3, "size"},
    {"HKui", 4, "size"},
    {"HKui", 5, "given_moment_of_inertia"},
    {"HKui", 6, "given_section_modulus"},
    {"KumiKui", 2, "pipe_diameter"},
    {"KumiKui", 3, "pipe_wall_thickness"},
    {"KumiKui", 4, "given_moment_of_inertia"},
    {"KumiKui", 5, "given_section_modulus"},
    {"HKumiKui", 2, "size"},
    {"HKumiKui", 3, "section_width"},
    {"HKumiKui", 4, "size"},
    {"HKumiKui", 5, "size"},
    {"HKumiKui", 6, "given_moment_of_inertia"},
    {"HKumiKui", 7, "given_section_modulus"},
};

const std::vector<BoxRelation> kBoxRelations = {
    {"water_levels", "txt_gm2_0", "txt_gm2_1", false},
    {"slab_levels", "txt_gm2_11", "txt_gm2_12", true},
    {"tie_above_seabed", "txt_gm2_5", "txt_gm2_7", true},
    {"tie_above_seabed", "txt_gm2_5", "txt_gm2_21", true},
};

// The levels of the wall: the given toe below the design seabed, the design
// seabed below the crown (the top of the land's first layer, on the soil page).
double persistent_seabed(const DesignData& d) { return d.SekkeiJk.seabed_level[0]; }
double variable_seabed(const DesignData& d) { return d.SekkeiJk.seabed_level[1]; }
double crown(const DesignData& d) { return d.DosouJk.active_layers[0].top_level; }
bool always(const DesignData&) { return true; }
bool seismic(const DesignData& d) { return d.SekkeiJk.review_seismic != 0; }
bool land_layer(const DesignData& d) {
  const DosouRow& row = d.DosouJk.active_layers[0];
  return row.gamma[0] != 0 || row.gamma[1] != 0;
}
bool seismic_land_layer(const DesignData& d) { return seismic(d) && land_layer(d); }

const std::vector<StoredRelation> kStoredRelations = {
    {"given_toe_below_seabed", "txt_gm4_5", persistent_seabed, false, always},
    {"given_toe_below_seabed", "txt_gm4_5", variable_seabed, false, seismic},
    {"seabed_below_crown", "txt_gm2_7", crown, false, land_layer},
    {"seabed_below_crown", "txt_gm2_21", crown, false, seismic_land_layer},
};

// The crown, the top level of the land's first layer on the soil page, above the
// design seabed the basic page stores.
struct StoredCellRelation {
  std::string_view key;
  std::string_view grid;  // object name
  int column = 0;
  double (*stored)(const DesignData&);
  bool (*applies)(const DesignData&);
};
const StoredCellRelation kStoredCellRelations[] = {
    {"seabed_below_crown", "qvxflg_gm15", 1, persistent_seabed, always},
    {"seabed_below_crown", "qvxflg_gm15", 1, variable_seabed, seismic},
};

const std::vector<CellRelation> kCellRelations = {
    {"pipe_wall", "KokanYaita", 1, 2},
    {"pipe_wall", "KokanKui", 1, 2},
    {"pipe_wall", "KumiKui", 2, 3},
};

const std::vector<CellPair> kCellPairs = {
    {"Dosou", 3, 4},
};

void refuse_relation(std::string_view key) {
  const std::string_view text = value_relation(key).text;
  refuse_input(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// A sheet of a tab control: hidden while another sub-tab is in front.
bool sub_tab_sheet(const QWidget* widget) {
  const QWidget* stack = widget->parentWidget();
  return stack && qobject_cast<const QStackedWidget*>(stack) && stack->parentWidget() &&
         qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// A page's sub-tab frame, which the page shows only while its sub-tab is in front.
bool sub_tab_frame(const QWidget* widget) {
  static const QRegularExpression name("^fra_sgm\\d+_\\d+$");
  return widget->parentWidget() && sub_tab_sheet(widget->parentWidget()) && name.match(widget->objectName()).hasMatch();
}

// A value the store takes as given: the stores drop what lies below 0.0001.
bool given(const QvxFlg& grid, int row, int column) { return leading_number(grid.text_at(row, column)) >= 0.0001; }

// The first row of a pair's grid holding one value of the pair alone, and the
// column of the one missing.
bool half_pair(const QvxFlg& grid, const CellPair& pair, int& row, int& missing) {
  for (row = grid.HeaderRows(); row < grid.RowCount(); ++row) {
    const bool first = given(grid, row, pair.first_column), second = given(grid, row, pair.second_column);
    if (first == second) continue;
    missing = first ? pair.second_column : pair.first_column;
    return true;
  }
  return false;
}

// A section grid's row is used when both its diameter and its thickness are given.
bool row_used(const QvxFlg& grid, int row, const CellRelation& relation) {
  return leading_number(grid.text_at(row, relation.diameter_column)) >= 0.001 &&
         leading_number(grid.text_at(row, relation.thickness_column)) >= 0.001;
}

}  // namespace

void refuse_input(const QString& text) {
  message_box("入力値不正", text.toStdString(), {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

const std::vector<BoxDomain>& box_domains() { return kBoxDomains; }

const BoxDomain* box_domain(std::string_view array, int member) {
  const std::string name = std::string(array) + "_" + std::to_string(member);
  for (const BoxDomain& entry : kBoxDomains)
    if (entry.box == name) return &entry;
  return nullptr;
}

const std::vector<CellDomain>& cell_domains() { return kCellDomains; }

const ValueDomain* cell_domain(const QString& grid_id, int column) {
  const std::string id = grid_id.toStdString();
  for (const CellDomain& entry : kCellDomains)
    if (entry.grid_id == id && entry.column == column) return &value_domain(entry.key);
  return nullptr;
}

const std::vector<BoxRelation>& box_relations() { return kBoxRelations; }
const std::vector<StoredRelation>& stored_relations() { return kStoredRelations; }
const std::vector<CellRelation>& cell_relations() { return kCellRelations; }
const std::vector<CellPair>& cell_pairs() { return kCellPairs; }

QString domain_refusal_text(const ValueDomain& domain, double value, bool bound_text) {
  if (!bound_text) return QString::fromStdString(page_domain_refusal(domain));
  const bool above = value > domain.upper || (value == domain.upper && !domain.upper_included);
  if (above)
    return "数値は" + QString::number(domain.upper) + (domain.upper_included ? "以下" : "未満") + "を設定してください.";
  return "数値は" + QString::number(domain.lower) + (domain.lower_included ? "以上" : "より大きい値") +
         "を設定してください.";
}

bool takes_input_on_page(const QWidget* control) {
  if (!control || !control->isEnabled()) return false;
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && !sub_tab_sheet(w) && !sub_tab_frame(w)) return false;
  return true;
}

void reveal_on_page(QWidget* control) {
  std::vector<QWidget*> sheets;
  for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (sub_tab_sheet(w)) sheets.push_back(w);
  // Outer sub-tabs first, so that an inner one is shown inside its own.
  for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
    auto* tabs = static_cast<QTabWidget*>((*it)->parentWidget()->parentWidget());
    const int index = tabs->indexOf(*it);
    if (index >= 0 && tabs->isTabEnabled(index)) tabs->setCurrentIndex(index);
  }
  for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (sub_tab_frame(w)) w->setVisible(true);
}

bool grid_edits_ready(QWidget* root) {
  if (!root) return true;
  for (QvxFlg* grid : root->findChildren<QvxFlg*>()) {
    if (!grid->editing() || !takes_input_on_page(grid)) continue;
    const QString why = grid->edit_refusal();
    if (why.isEmpty()) continue;
    reveal_on_page(grid);
    refuse_input(why);
    grid->focus_edit();
    return false;
  }
  return true;
}

bool relations_hold(QWidget* root) {
  if (!root) return true;
  for (const BoxRelation& relation : kBoxRelations) {
    auto* upper = root->findChild<QLineEdit*>(QString::fromUtf8(relation.upper_box.data(), relation.upper_box.size()));
    auto* lower = root->findChild<QLineEdit*>(QString::fromUtf8(relation.lower_box.data(), relation.lower_box.size()));
    if (!upper || !lower || !takes_input_on_page(upper) || !takes_input_on_page(lower)) continue;
    if (!typed_since_fill(upper) && !typed_since_fill(lower)) continue;
    const double high = leading_number(upper->text());
    const double low = leading_number(lower->text());
    if (relation.strict ? high > low : high >= low) continue;
    reveal_on_page(upper);
    refuse_relation(relation.key);
    upper->setFocus(Qt::OtherFocusReason);
    upper->selectAll();
    return false;
  }
  for (const StoredRelation& relation : kStoredRelations) {
    auto* box = root->findChild<QLineEdit*>(QString::fromUtf8(relation.box.data(), relation.box.size()));
    if (!box || !takes_input_on_page(box) || !typed_since_fill(box) || !relation.applies(design_data())) continue;
    const double value = leading_number(box->text()), other = relation.stored(design_data());
    if (relation.box_above ? value > other : value < other) continue;
    reveal_on_page(box);
    refuse_relation(relation.key);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
  }
  for (const StoredCellRelation& relation : kStoredCellRelations) {
    auto* grid = root->findChild<QvxFlg*>(QString::fromUtf8(relation.grid.data(), relation.grid.size()));
    const int row = grid ? grid->HeaderRows() : 0;
    if (!grid || !takes_input_on_page(grid) || row >= grid->RowCount() || !relation.applies(design_data())) continue;
    // The first row is a layer once it holds its unit weights.
    if (!(grid->row_typed(row) || grid->editing()) || !given(*grid, row, 3) || !given(*grid, row, 4)) continue;
    const double crown = leading_number(grid->text_at(row, relation.column)), seabed = relation.stored(design_data());
    if ((seabed == 0 && crown == 0) || seabed < crown) continue;
    reveal_on_page(grid);
    refuse_relation(relation.key);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(row, relation.column);
    return false;
  }
  for (QvxFlg* grid : root->findChildren<QvxFlg*>()) {
    if (!takes_input_on_page(grid)) continue;
    for (const CellRelation& relation : kCellRelations) {
      if (grid->GridId().toStdString() != relation.grid_id) continue;
      for (int row = grid->HeaderRows(); row < grid->RowCount(); ++row) {
        // A row holds what the person typed there, or what a project or the template holds.
        if (!row_used(*grid, row, relation) || !(grid->row_typed(row) || grid->editing())) continue;
        const double diameter = leading_number(grid->text_at(row, relation.diameter_column));
        const double thickness = leading_number(grid->text_at(row, relation.thickness_column));
        if (thickness < diameter / 2) continue;
        reveal_on_page(grid);
        refuse_relation(relation.key);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, relation.thickness_column);
        return false;
      }
    }
    for (const CellPair& pair : kCellPairs) {
      int row = 0, missing = 0;
      if (grid->GridId().toStdString() != pair.grid_id || !half_pair(*grid, pair, row, missing)) continue;
      reveal_on_page(grid);
      refuse_input(QString::fromStdString(page_domain_refusal(*cell_domain(grid->GridId(), missing))));
      grid->setFocus(Qt::OtherFocusReason);
      grid->setCurrentCell(row, missing);
      return false;
    }
  }
  return true;
}

}  // namespace kpz
