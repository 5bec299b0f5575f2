#pragma once
// Which input of the pages lies in which physical domain of the one table
// (platform/value_domains.h): the text boxes by name, the grid columns by the
// grid's layout id, and the pairs of inputs a relation ties together. The pages
// refuse a value outside its domain on leaving the box or cell, and every
// command that stores the pages stops at it.

#include <string_view>
#include <vector>

#include <QString>

#include "platform/value_domains.h"

class QWidget;

namespace kpz {

struct DesignData;

struct BoxDomain {
  std::string_view box;  // "txt_gm9_31"
  std::string_view key;  // of value_domain()
  // The refusal names only the bound the value misses ("数値は0.1以上を設定してください."),
  // the text of the rounding units' and the corrosion values' boxes.
  bool bound_text = false;
};
const std::vector<BoxDomain>& box_domains();
// nullptr for a box whose value has no domain of the table.
const BoxDomain* box_domain(std::string_view array, int member);

struct CellDomain {
  std::string_view grid_id;  // QvxFlg::GridId()
  int column = 0;
  std::string_view key;
};
const std::vector<CellDomain>& cell_domains();
const ValueDomain* cell_domain(const QString& grid_id, int column);

// Two boxes of one page: the first must not lie below the second (above it, when strict).
struct BoxRelation {
  std::string_view key;  // of value_relation()
  std::string_view upper_box;
  std::string_view lower_box;
  bool strict = false;
};
const std::vector<BoxRelation>& box_relations();

// A box of one page against a value another page stores: the box must lie below
// it (above it, with box_above), where applies says the value counts.
struct StoredRelation {
  std::string_view key;
  std::string_view box;
  double (*stored)(const DesignData&);
  bool box_above = false;
  bool (*applies)(const DesignData&) = nullptr;
};
const std::vector<StoredRelation>& stored_relations();

// A pipe's wall thinner than half its diameter, in every row of a section grid that is used.
struct CellRelation {
  std::string_view key;
  std::string_view grid_id;
  int diameter_column = 0;
  int thickness_column = 0;
};
const std::vector<CellRelation>& cell_relations();

// Two columns of a grid that a row gives together, both above 0 or neither (a
// soil layer's two unit weights): a row with one of them alone is refused,
// naming the one missing, as the store would drop the row without a word.
struct CellPair {
  std::string_view grid_id;
  int first_column = 0;
  int second_column = 0;
};
const std::vector<CellPair>& cell_pairs();

// The refusal of a value outside the domain: the table's page text, or with
// bound_text the bound it misses.
QString domain_refusal_text(const ValueDomain& domain, double value, bool bound_text);

// The pages' range box: title "入力値不正", the error icon, OK.
void refuse_input(const QString& text);

// Whether the person sees and may change the control on the page shown: it is
// enabled, and nothing above it is hidden but for a sub-tab not in front.
bool takes_input_on_page(const QWidget* control);
// Brings the sub-tabs holding the control to the front.
void reveal_on_page(QWidget* control);

// Before a command stores the pages: a grid cell being edited with a text its
// column refuses, or a relation or a pair that does not hold between the inputs
// under root, gets its box and the focus, and the command must stop (false).
bool grid_edits_ready(QWidget* root);
bool relations_hold(QWidget* root);

}  // namespace kpz
