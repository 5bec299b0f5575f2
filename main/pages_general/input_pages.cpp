/*
 * Builds the input pages into their tab containers, wires their rules and connects them to the
 * commands that fill and store them. Page numbers index one table of routines, reached through
 * page_routines: the builder enters them, and the fill, store and registry functions look them up
 * when they run. The builder places the containers first, then creates the controls, and then
 * wires rules and number fields, because the wiring works on controls that already exist. After
 * that, data passes between the form and the design data through the routines of the page
 * concerned.
 */
#include "main/pages_general/input_pages.h"

#include <functional>
#include <string>
#include <utility>

#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "main/pages/page_kit.h"
#include "main/pages/page_registry.h"
#include "main/pages_general/anchor_slab_page.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_general/arbitrary_ep_page.h"
#include "main/pages_general/coupled_pile_page.h"
#include "main/pages_general/front_sheet_pile.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/navigator.h"
#include "main/pages_general/other_forces_page.h"
#include "main/pages_rules/anchorage_rules.h"
#include "main/pages_rules/calc_mode_rules.h"
#include "main/pages_rules/front_sheet_pile_rules.h"
#include "main/pages_rules/general_rules.h"
#include "main/pages_rules/tie_member_rules.h"
#include "main/results/schematic_page.h"
#include "main/widgets/number_fields.h"

namespace kpz {
namespace {

// Pages in the order the commands fill and store them: basic conditions,
// variable situation, front sheet pile, tie members, anchorage, anchor slab,
// coupled piles, corrosion, soil layers, other external forces, arbitrary earth pressure.
constexpr int kPageOrder[] = {0, 1, 2, 3, 4, 9, 10, 5, 6, 7, 11};

// Enters the fill routine, the store routine and the frame array name of eleven pages. Number 8 is
// left out because its fill routine needs the page object, which build_general_pages creates and
// captures itself.
void register_pages() {
  page_routines(0) = {set_sekkei_jk, put_sekkei_jk, "fra_sgm1"};
  page_routines(1) = {set_sindo_jk, put_sindo_jk, "fra_sgm5"};
  page_routines(2) = {set_yaita_jk, put_yaita_jk, "fra_sgm2"};
  page_routines(3) = {set_tai_jk, put_tai_jk, "fra_sgm8"};
  page_routines(4) = {set_hikae_jk, put_hikae_jk, "fra_sgm3"};
  page_routines(5) = {set_fusyoku_jk, put_fusyoku_jk, "fra_sgm14"};
  page_routines(6) = {set_dosou_jk, put_dosou_jk, "fra_sgm4"};
  page_routines(7) = {set_gairyoku_jk, put_gairyoku_jk, "fra_sgm7"};
  page_routines(9) = {set_hikaeban_jk, put_hikaeban_jk, "fra_sgm9"};
  page_routines(10) = {set_hikaekumi_jk, put_hikaekumi_jk, "fra_sgm10"};
  page_routines(11) = {set_ndats_jk, put_ndats_jk, "fra_sgm11"};
}

// Raises the MouseMove rule of a frame while the pointer moves over its own area
// (controls inside it take their own moves).
// Runs a handler on one kind of event of the watched control.
class EventRule : public QObject {
 public:
  // Both callers pass the watched control itself as the parent, so Qt deletes the filter together
  // with the control and nobody else has to keep a pointer to it.
  EventRule(QObject* parent, QEvent::Type type, std::function<void()> handler)
      : QObject(parent), type_(type), handler_(std::move(handler)) {}
  // The handler runs before the control sees the event. The base class returns false, so the event
  // still goes on to the control; returning true here would swallow its focus and mouse events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

// Installs one filter per control found; an index without a control is passed over. The filter
// captures handler and index by value, because the parameter and the loop variable are gone by the
// time an event arrives.
void wire_event(QWidget& form, std::string_view array, std::initializer_list<int> indexes, QEvent::Type type,
                std::function<void(int)> handler) {
  for (int index : indexes)
    if (auto* control = member<QWidget>(&form, array, index))
      control->installEventFilter(new EventRule(control, type, [handler, index] { handler(index); }));
}

void wire_mouse_move(QWidget& form, std::string_view array, std::initializer_list<int> indexes,
                     std::function<void(int)> handler) {
  for (int index : indexes) {
    auto* frame = member<QWidget>(&form, array, index);
    if (!frame) continue;
    // Without tracking, Qt sends move events only while a mouse button is held, so the rule would
    // not run when the pointer merely passes over the frame.
    frame->setMouseTracking(true);
    frame->installEventFilter(new EventRule(frame, QEvent::MouseMove, [handler, index] { handler(index); }));
  }
}

// The handlers that change the form hold it by reference, so the form must outlive these
// connections. The focus handlers of opt_gm14 copy set_status_text instead, since the reference
// passed in need not outlive this call.
void wire_rules(QWidget& form, const std::function<void(const QString&)>& set_status_text) {
  wire_option_rule(&form, "opt_gm1", [&form](int index) { opt_gm1_Click(form, index); });
  wire_check_rule(&form, "chk_gm1", [&form](int index) { chk_gm1_Click(form, index); });
  wire_option_rule(&form, "opt_gm2", [&form](int index) { opt_gm2_Click(form, index); });
  wire_option_rule(&form, "opt_gm3", [&form](int index) { opt_gm3_Click(form, index); });
  wire_combo_rule(&form, "cbo_gm3", [&form](int index) { cbo_gm3_Click(form, index); });
  wire_option_rule(&form, "opt_gm15", [&form](int index) { opt_gm15_Click(form, index); });
  wire_option_rule(&form, "opt_gm14", [&form](int index) { opt_gm14_Click(form, index); });
  wire_event(form, "opt_gm14", {0, 1, 2, 3}, QEvent::FocusIn,
             [set_status_text](int index) { opt_gm14_GotFocus(set_status_text, index); });
  wire_event(form, "opt_gm14", {0, 1, 2, 3}, QEvent::FocusOut,
             [set_status_text](int index) { opt_gm14_LostFocus(set_status_text, index); });
  wire_option_rule(&form, "opt_gm4", [&form](int index) { opt_gm4_Click(form, index); });
  wire_combo_rule(&form, "cbo_gm4", [&form](int index) { cbo_gm4_Click(form, index); });
  // The focus rule is separate from the combo rule above, so it also runs when the user leaves the
  // box without having chosen anything.
  wire_event(form, "cbo_gm4", {0, 1}, QEvent::FocusOut, [&form](int index) { cbo_gm4_LostFocus(form, index); });
  wire_check_rule(&form, "chk_gm4", [&form](int index) { chk_gm4_Click(form, index); });
  wire_combo_rule(&form, "cbo_gm8", [&form](int index) { cbo_gm8_Click(form, index); });
  wire_check_rule(&form, "chk_gm8", [&form](int index) { chk_gm8_Click(form, index); });
  wire_option_rule(&form, "opt_gm8", [&form](int index) { opt_gm8_Click(form, index); });
  wire_list_rule(&form, "lst_gm8", [&form](int index) { lst_gm8_Click(form, index); });
  wire_option_rule(&form, "opt_gm9", [&form](int index) { opt_gm9_Click(form, index); });
  wire_check_rule(&form, "chk_gm9", [&form](int index) { chk_gm9_Click(form, index); });
  wire_mouse_move(form, "fra_gm3", {3, 4, 6, 7}, [&form](int index) { fra_gm3_MouseMove(form, index); });
}

// Page containers: tab_gm_0 .. tab_gm_11, the input pages, and the two never shown.
constexpr int kContainers = 14;

// Moves the containers into one common area. Its width is 12000 less the menu width, so its right
// edge stays at 12000 whatever the menu width is.
void size_pages(const PageHost& host) {
  // The pages stand right of the page menu; the area lies under the toolbar so
  // that the toolbar keeps its clicks.
  auto* area = add_panel(host.client, "page_area", {kPageMenuWidth, 0, 12000 - kPageMenuWidth, 9000});
  area->lower();
  for (int page = 0; page < kContainers; ++page) {
    QTabWidget* tabs = tab_gm(*host.window, page);
    tabs->setParent(area);
    // Being hidden also tells the navigator that there is nothing to store yet: opt_menu_Click
    // stores the page it leaves only if that page is not hidden.
    tabs->hide();
    place(tabs, {120, 1020, kPageWidth, kPageHeight});
  }
}

}  // namespace

// Page 8 is not in the order, so the schematic is not redrawn from here. The test for an empty
// routine is needed because calling an empty std::function throws.
void fill_all_pages(QWidget& form) {
  for (int page : kPageOrder)
    if (page_routines(page).fill) page_routines(page).fill(form);
}

// Stores the pages in the order whether or not they are on screen, so they should have been filled
// beforehand. Otherwise the initial contents of the controls would be written; the empty force
// grids of page 7, for instance, would replace the stored forces.
void store_all_pages_built(QWidget& form) {
  for (int page : kPageOrder)
    if (page_routines(page).store) page_routines(page).store(form);
}

// A number outside the table gives an empty routine, so the call does nothing. The same holds for
// page 8, which has no store routine.
void store_page(QWidget& form, int page) {
  if (page_routines(page).store) page_routines(page).store(form);
}

void build_general_pages(const PageHost& host) {
  QWidget& form = *host.window;
  size_pages(host);
  build_basic_conditions_page(host);
  build_variable_situation_page(host);
  build_tie_member_page(host);
  build_corrosion_page(host);
  build_soil_layers_page(host);
  build_holding_pages(host);
  build_front_sheet_pile_page(host);
  build_anchorage_page(host);
  build_anchor_slab_page(host);
  build_coupled_pile_page(host);
  build_other_forces_page(host);
  build_arbitrary_ep_page(host);
  // The menu follows the page builders because it connects currentChanged, which Qt also emits
  // when the first tab is added to an empty QTabWidget. Connected earlier, building a page would
  // already run the sub-tab handler.
  build_page_menu(host);
  register_pages();
  // The schematic view keeps no design data: opening the page rebuilds it.
  auto* schematic = new SchematicPage(tab_gm(form, 8), host.set_status_text);
  // The routine keeps a plain pointer to the page object, which must live as long as this entry is
  // used. The null frame array makes the sub-tab handler return early for this page.
  page_routines(8) = {[schematic](QWidget&) { schematic->set_mosikizu_jk(); }, {}, nullptr};
  // Its help button is the page's own; it opens its page as every page's does.
  if (auto* help = tab_gm(form, 8)->findChild<QPushButton*>("cmdHelp_36"))
    QObject::connect(help, &QPushButton::clicked, help, [run = host.run_command] { run("cmdHelp_36"); });
  wire_rules(form, host.set_status_text);
  // Goes by the tab counts at this moment, so it has to follow the page builders; a sub-tab added
  // later would not be reached.
  for (int page : {0, 1, 2, 3, 4, 5, 6})
    for (int sub = 0; sub < tab_gm(form, page)->count(); ++sub) order_tabs_top_down(tab_gm(form, page)->widget(sub));
  install_number_fields(&form, host.set_status_text);
}

void register_general_pages(QWidget& form) {
  PageRegistry& registry = page_registry();
  registry.clear();
  registry.calc_mode = [&form](int mode) { mode_menu_Click(form, mode); };
  for (int page : kPageOrder) {
    registry.add({"tab_gm_" + std::to_string(page), page,
                  [&form, page](const DesignData&) {
                    // The routine is looked up when the registry calls it, not when the entry is
                    // made, so registering does not depend on build_general_pages having run
                    // first. The DesignData argument is not passed on, as the routines take just
                    // the form.
                    if (page_routines(page).fill) page_routines(page).fill(form);
                  },
                  [&form, page](DesignData&) {
                    if (page_routines(page).store) page_routines(page).store(form);
                  },
                  {}});
  }
  // 模式図 holds no data of its own: filling it redraws the cross-section (after Open,
  // New or the settlement), and there is nothing to store.
  registry.add({"tab_gm_8", 8,
                [&form](const DesignData&) {
                  if (page_routines(8).fill) page_routines(8).fill(form);
                },
                {}, {}});
}

}  // namespace kpz
