// The physical domains on the real pages: the list of inputs and their domains
// names what the pages hold, the grid columns refuse what no ground or steel can
// have, the relations stop Save and F5, and nothing the shipped projects hold is
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/model/project_domains.h"
#include "main/pages/page_registry.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/field_domains.h"
#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"
#include "platform/value_domains.h"
#include "tests/main/pages/pages_fixture.h"
#include "tests/support/mouse_click.h"

namespace kpz::test {
namespace {

using PageDomainsTest = PagesTest;

QvxFlg* grid_with_id(QWidget& form, std::string_view id) {
  for (QvxFlg* grid : form.findChildren<QvxFlg*>())
    if (grid->GridId().toStdString() == id) return grid;
  return nullptr;
}

TEST_F(PageDomainsTest, EveryInputOfTheDomainListIsOnAPage) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_coupled_piles")));
  for (const BoxDomain& entry : box_domains()) {
    auto* box = f.findChild<QLineEdit*>(QString::fromUtf8(entry.box.data(), static_cast<int>(entry.box.size())));
    EXPECT_NE(box, nullptr) << entry.box;
  }
  for (const CellDomain& entry : cell_domains()) {
    QvxFlg* grid = grid_with_id(f, entry.grid_id);
    ASSERT_NE(grid, nullptr) << entry.grid_id;
    EXPECT_LT(entry.column, grid->ColCount()) << entry.grid_id;
    EXPECT_FALSE(grid->ColNumberFormat(entry.column).isEmpty()) << entry.grid_id << " " << entry.column;
  }
  for (const CellRelation& relation : cell_relations()) EXPECT_NE(grid_with_id(f, relation.grid_id), nullptr);
  for (const BoxRelation& relation : box_relations())
    for (std::string_view name : {relation.upper_box, relation.lower_box})
      EXPECT_NE(f.findChild<QLineEdit*>(QString::fromUtf8(name.data(), static_cast<int>(name.size()))), nullptr);
}

// Each grid column of the list, each bound of its entry: a value just outside
// is refused with the table's text, the bound itself (or the value just inside
// an excluded one) is taken, and so is a blank cell (no row).
TEST_F(PageDomainsTest, EveryGridColumnOfTheDomainListHoldsItsTablesBounds) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_coupled_piles")));
  for (const CellDomain& entry : cell_domains()) {
    SCOPED_TRACE(std::string(entry.grid_id) + " " + std::to_string(entry.column));
    QvxFlg* grid = grid_with_id(f, entry.grid_id);
    ASSERT_NE(grid, nullptr);
    const ValueField& field = value_field(entry.key);
    const ValueDomain& d = field_domain(field);
    const QString pattern = grid->ColNumberFormat(entry.column);
    const auto point = pattern.indexOf('.');
    const double step = point < 0 ? 1 : std::pow(10.0, -(pattern.size() - point - 1));
    struct Probe {
      double value;
      bool taken;
    };
    std::vector<Probe> probes;
    if (std::isfinite(d.lower)) {
      probes.push_back({d.lower_included ? d.lower - step : d.lower, false});
      probes.push_back({d.lower_included ? d.lower : d.lower + step, true});
    }
    if (std::isfinite(d.upper)) {
      probes.push_back({d.upper_included ? d.upper + step : d.upper, false});
      probes.push_back({d.upper_included ? d.upper : d.upper - step, true});
    }
    for (const Probe& probe : probes) {
      const QString typed = format_number(probe.value, pattern);
      QString stored;
      bool domain = false;
      const QString why = grid->check_text(entry.column, typed, stored, &domain);
      EXPECT_EQ(why.isEmpty(), probe.taken) << typed.toStdString() << ": " << why.toStdString();
      EXPECT_EQ(domain, !probe.taken) << typed.toStdString();
      if (!probe.taken) {
        EXPECT_EQ(why.toStdString(), page_domain_refusal(field));
      }
    }
    QString stored = "x";
    EXPECT_TRUE(grid->check_text(entry.column, "", stored).isEmpty()) << "a blank cell is no value";
  }
}

// A cell refused as it is left keeps the typed text in its editor, never in the
// cell; F5 and Save stop while the editor holds it, and nothing is computed.
TEST_F(PageDomainsTest, ARefusedCellStaysInItsEditorAndCommandsStopAtIt) {
  Form1& f = start_on_sample_page(6);
  QvxFlg* land = grid("qvxflg_gm15");
  const QString before = land->CellText(1, 5);
  ASSERT_FALSE(before.isEmpty());
  const double stored_before = design_data().DosouJk.active_layers[0].strength[0];
  land->setFocus();
  land->setCurrentCell(1, 5);
  land->editItem(land->item(1, 5));
  ASSERT_TRUE(land->editing());
  land->viewport()->findChildren<QLineEdit*>().last()->setText("95");
  const std::string refusal = "KPZBOX\t入力値不正\t内部摩擦角は0以上90未満を設定してください.\tOK";
  for (const char* command : {"mnuCal", "file_save"}) {
    std::filesystem::remove(programs() / "CAL_DAT.DAT");
    const auto boxes = boxes_of([&] { f.run_command(command); });
    ASSERT_EQ(boxes.size(), 1u) << command;
    EXPECT_EQ(boxes[0], refusal) << command;
    EXPECT_TRUE(land->editing()) << command << ": the editor stays open";
    EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_DAT.DAT")) << command;
    EXPECT_DOUBLE_EQ(design_data().DosouJk.active_layers[0].strength[0], stored_before) << command;
  }
  // Committing the edit (Return, or the focus leaving the cell) refuses it too.
  const auto boxes = boxes_of([&] {
    land->CommitEdit();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], refusal);
  EXPECT_EQ(land->CellText(1, 5), before) << "the refused text never enters the cell";
  ASSERT_TRUE(land->editing()) << "the editor comes back";
  EXPECT_EQ(land->viewport()->findChildren<QLineEdit*>().last()->text(), "95") << "with the typed text";
  land->viewport()->findChildren<QLineEdit*>().last()->setText("35");
  land->CommitEdit();
  EXPECT_EQ(land->CellText(1, 5), "35.0");
}

// The sub-tab changed while a box holds a refused text: the box's sub-tab comes
// back to the front with the refusal, so the value cannot stay behind unseen.
TEST_F(PageDomainsTest, ASubTabChangedAwayFromARefusedBoxComesBack) {
  Form1& f = start_on_sample_page(0);
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  QTabWidget* page = tab_gm(f, 0);
  page->setCurrentIndex(1);
  QLineEdit* water = box("txt_gm1", 1);
  water->setFocus(Qt::OtherFocusReason);
  if (!water->hasFocus()) GTEST_SKIP() << "no focus without an active window on this platform";
  water->setText("-10.10");
  const auto boxes = boxes_of([&] {
    page->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t水の単位体積重量は0以上を設定してください.\tOK");
  EXPECT_EQ(page->currentIndex(), 1);
  EXPECT_TRUE(water->hasFocus());
  EXPECT_EQ(water->text(), "-10.10");
}

// A refused cell left for the page menu: the click does not move the page, and
// the editor opens again with the typed text.
TEST_F(PageDomainsTest, ACellLeftForThePageMenuKeepsThePageAndItsEditor) {
  Form1& f = start_on_sample_page(6);
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  QvxFlg* land = grid("qvxflg_gm15");
  const QString before = land->CellText(1, 3);
  land->setFocus();
  land->setCurrentCell(1, 3);
  land->editItem(land->item(1, 3));
  ASSERT_TRUE(land->editing());
  QLineEdit* editor = land->viewport()->findChildren<QLineEdit*>().last();
  editor->setFocus(Qt::OtherFocusReason);
  if (!editor->hasFocus()) GTEST_SKIP() << "no focus without an active window on this platform";
  editor->setText("-18");
  QRadioButton* menu = option("opt_menu", 0);
  const auto boxes = boxes_of([&] {
    test::left_click(menu);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t単位体積重量[湿潤]は0より大きい値を設定してください.\tOK");
  EXPECT_EQ(f.tab_no, 6) << "the page stays";
  EXPECT_FALSE(menu->isChecked());
  EXPECT_EQ(land->CellText(1, 3), before);
  ASSERT_TRUE(land->editing());
  EXPECT_EQ(land->viewport()->findChildren<QLineEdit*>().last()->text(), "-18");
}

// A relation between two inputs of a page is checked where both are shown: Save
// and F5 stop with the relation's text and the focus goes to the first of them,
// its sub-tab brought to the front.
TEST_F(PageDomainsTest, RelationsBetweenInputsStopSaveAndF5) {
  struct Case {
    const char* sample;
    int item;
    const char* upper;
    const char* lower;
    const char* upper_text;
    const char* lower_text;
    const char* refusal;
  } cases[] = {
      {"sample_quay_wall", 0, "txt_gm2_0", "txt_gm2_1", "-1.00", "0.00", "H.W.L.はL.W.L.以上にしてください。"},
      {"sample_anchor_slab", 0, "txt_gm2_11", "txt_gm2_12", "-1.50", "-1.50",
       "控え版天端高は控え版下端高より高くしてください。"},
      {"sample_quay_wall", 0, "txt_gm2_5", "txt_gm2_7", "-7.00", "-7.00",
       "タイ材取付高は設計海底面高より高くしてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    Form1& f = start_with_pages();
    ASSERT_TRUE(load_project(f, sample_project(c.sample)));
    choose_item(c.item);
    QTabWidget* page = tab_gm(f, 0);
    page->setCurrentIndex(0);
    auto* upper = f.findChild<QLineEdit*>(c.upper);
    auto* lower = f.findChild<QLineEdit*>(c.lower);
    const DesignData kept = design_data();
    upper->setText(c.upper_text);
    lower->setText(c.lower_text);
    for (const char* command : {"file_save", "mnuCal"}) {
      std::filesystem::remove(programs() / "CAL_DAT.DAT");
      const auto boxes = boxes_of([&] { f.run_command(command); });
      ASSERT_EQ(boxes.size(), 1u) << command;
      EXPECT_EQ(boxes[0], std::string("KPZBOX\t入力値不正\t") + c.refusal + "\tOK") << command;
      EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_DAT.DAT")) << command;
      EXPECT_EQ(design_data().SekkeiJk.water_levels, kept.SekkeiJk.water_levels) << command;
      EXPECT_DOUBLE_EQ(design_data().HikaebanJk.slab_top, kept.HikaebanJk.slab_top) << command;
      EXPECT_EQ(page->currentWidget()->isAncestorOf(upper), true) << command << ": its sub-tab in front";
    }
    fresh();
  }

  // A box against a level another page stores: a given toe level against the
  // design seabed (−7.00) of the basic page, the design seabed against the crown
  // (+3.00, the top of the soil page's first layer) with the tie above both.
  struct Stored {
    const char* sample;
    int item;
    std::vector<std::pair<const char*, const char*>> typed;  // box, text; the last is the one refused
    const char* refusal;                                     // nullptr: the relations hold
  };
  const char* toe_refusal = "根入れ深度(矢板先端の標高)は設計海底面高より低くしてください。";
  const Stored stored[] = {
      {"sample_deflection_curve", 2, {{"txt_gm4_5", "-5.00"}}, toe_refusal},
      {"sample_deflection_curve", 2, {{"txt_gm4_5", "-7.00"}}, toe_refusal},
      {"sample_deflection_curve", 2, {{"txt_gm4_5", "-7.01"}}, nullptr},
      {"sample_quay_wall",
       0,
       {{"txt_gm2_5", "5.00"}, {"txt_gm2_7", "4.00"}},
       "設計海底面高は地表面天端高より低くしてください。"},
      {"sample_quay_wall", 0, {{"txt_gm2_5", "5.00"}, {"txt_gm2_7", "2.99"}}, nullptr},
  };
  for (const Stored& c : stored) {
    SCOPED_TRACE(std::string(c.typed.back().first) + " " + c.typed.back().second);
    Form1& f = start_with_pages();
    ASSERT_TRUE(load_project(f, sample_project(c.sample)));
    choose_item(c.item);
    if (c.item == 2) f.findChild<QCheckBox*>("chk_gm4_0")->setChecked(true);
    QLineEdit* last = nullptr;
    for (const auto& [name, text] : c.typed) {
      last = f.findChild<QLineEdit*>(name);
      ASSERT_TRUE(takes_input_on_page(last)) << name;
      last->setText(text);
    }
    const auto boxes = boxes_of([&] { EXPECT_EQ(relations_hold(&f), c.refusal == nullptr); });
    if (c.refusal) {
      EXPECT_EQ(boxes, (std::vector<std::string>{std::string("KPZBOX\t入力値不正\t") + c.refusal + "\tOK"}));
      for (QWidget* w = last->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
          EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(last)) << "its sub-tab in front";
        }
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    fresh();
  }

  // The crown, the top of the land's first layer, typed at or below the design seabed the basic page stores.
  for (const auto& [text, refused] : {std::pair{"-7.00", true}, std::pair{"-8.00", true}, std::pair{"2.00", false}}) {
    SCOPED_TRACE(text);
    Form1& f = start_on_sample_page(6);
    ASSERT_EQ(design_data().SekkeiJk.seabed_level[0], -7);
    QvxFlg* land = grid("qvxflg_gm15");
    ASSERT_TRUE(land->enter_text(1, 1, text).isEmpty()) << "a level alone lies in no domain";
    const auto boxes = boxes_of([&] { EXPECT_EQ(relations_hold(&f), !refused); });
    if (refused) {
      EXPECT_EQ(boxes,
                (std::vector<std::string>{"KPZBOX\t入力値不正\t設計海底面高は地表面天端高より低くしてください。\tOK"}));
      EXPECT_EQ(land->currentRow(), 1);
      EXPECT_EQ(land->currentColumn(), 1);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    fresh();
  }

  // The pipe's wall thinner than half its diameter, in the section grid of the page.
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_river_pipe")));
  choose_item(2);
  QvxFlg* pipes = grid("qvxflg_kokan_yaita");
  ASSERT_GE(leading_number(pipes->CellText(1, 1)), 600);
  const double thickness = design_data().YaitaJk.pipe_piles[0].thickness;
  const QString half = format_number(leading_number(pipes->CellText(1, 1)) / 2, "#0.0");
  ASSERT_TRUE(pipes->enter_text(1, 2, half).isEmpty()) << "each value alone lies in its domain";
  const auto boxes = boxes_of([&] { f.run_command("file_save"); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t鋼管の肉厚は外径の1/2より小さくしてください。\tOK");
  EXPECT_DOUBLE_EQ(design_data().YaitaJk.pipe_piles[0].thickness, thickness) << "nothing stored";
  EXPECT_EQ(pipes->currentRow(), 1);
  EXPECT_EQ(pipes->currentColumn(), 2);
}

// A soil row with one unit weight alone is a layer no soil can make: the store
// would drop it without a word, so Save and F5 stop at it naming the weight
// missing, with the focus in its cell; a row with both, or with neither, passes.
TEST_F(PageDomainsTest, ASoilRowWithOneUnitWeightAloneStopsSaveAndF5) {
  struct Case {
    const char* grid;
    bool wet_typed;  // "18.000" in the new row's wet weight
    bool saturated_typed;
    const char* missing;  // nullptr: no refusal
  } cases[] = {
      {"qvxflg_gm15", true, false, "単位体積重量[飽和]"},
      {"qvxflg_gm16", false, true, "単位体積重量[湿潤]"},
      {"qvxflg_gm15", true, true, nullptr},
      {"qvxflg_gm15", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.wet_typed) + std::to_string(c.saturated_typed));
    Form1& f = start_on_sample_page(6);
    QvxFlg* soil = grid(c.grid);
    int row = soil->HeaderRows();
    while (!blank_text(soil->CellText(row, 3))) ++row;  // the first row without a layer
    ASSERT_TRUE(soil->enter_text(row, 1, "-30.00").isEmpty());
    if (c.wet_typed) {
      ASSERT_TRUE(soil->enter_text(row, 3, "18.000").isEmpty());
    }
    if (c.saturated_typed) {
      ASSERT_TRUE(soil->enter_text(row, 4, "19.000").isEmpty());
    }
    if (!c.missing) {
      const auto boxes = boxes_of([&] { EXPECT_TRUE(relations_hold(&f)); });
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      fresh();
      continue;
    }
    const DesignData kept = design_data();
    for (const char* command : {"file_save", "mnuCal"}) {
      std::filesystem::remove(programs() / "CAL_DAT.DAT");
      const auto boxes = boxes_of([&] { f.run_command(command); });
      ASSERT_EQ(boxes.size(), 1u) << command;
      EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t" + std::string(c.missing) + "は0より大きい値を設定してください.\tOK")
          << command;
      EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_DAT.DAT")) << command;
      EXPECT_EQ(design_data().DosouJk.layer_counts, kept.DosouJk.layer_counts) << command;
      EXPECT_EQ(soil->currentRow(), row) << command;
      EXPECT_EQ(soil->currentColumn(), c.wet_typed ? 4 : 3) << command;
    }
    // A layer's weight cleared leaves the other alone too.
    ASSERT_TRUE(soil->enter_text(soil->HeaderRows(), 4, "").isEmpty());
    const auto boxes = boxes_of([&] { EXPECT_FALSE(relations_hold(&f)); });
    ASSERT_EQ(boxes.size(), 1u);
    fresh();
  }
}

// A rounding unit finer than the pages' step, as the two oldest file states hold
// it, is shown whole and kept by every store, so the project computes with it;
// typed, the pages' own bound refuses it.
TEST_F(PageDomainsTest, AnOlderFilesFineRoundingUnitIsKeptByTheStores) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_quay_wall")));
  design_data().TaiJk.distance_rounding = 0.01;
  design_data().YaitaJk.embedment_rounding = 0.05;
  design_data().HikaeJk.embedment_rounding = 0.001;
  fill_all_pages(f);
  EXPECT_EQ(box("txt_gm8", 2)->text(), "0.01");
  EXPECT_EQ(box("txt_gm4", 6)->text(), "0.05");
  EXPECT_EQ(box("txt_gm9", 19)->text(), "0.001");
  const auto boxes = boxes_of([&] { EXPECT_TRUE(number_fields_ready(&f)); });
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  store_all_pages();
  EXPECT_DOUBLE_EQ(design_data().TaiJk.distance_rounding, 0.01);
  EXPECT_DOUBLE_EQ(design_data().YaitaJk.embedment_rounding, 0.05);
  EXPECT_DOUBLE_EQ(design_data().HikaeJk.embedment_rounding, 0.001);
  choose_item(3);  // the tie-member page
  box("txt_gm8", 2)->setText("0.02");
  const auto typed = boxes_of([&] { EXPECT_FALSE(number_fields_ready(&f)); });
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], "KPZBOX\t入力値不正\t数値は0.1以上を設定してください.\tOK");
}

// What a project or the template holds is not refused as long as nobody types
// it: the pages open, change and save. And every value a shipped design holds
// lies in its domain: with every bound box of every page retyped as it stands,
// no page and no command refuses anything.
TEST_F(PageDomainsTest, NothingTheShippedProjectsHoldIsRefused) {
  Form1& f = start_with_pages();
  for (const std::filesystem::path& path : template_and_samples()) {
    SCOPED_TRACE(path.filename().string());
    const bool design = path.filename().string().rfind("sample_", 0) == 0;
    for (bool retype : {false, true}) {
      if (retype && !design) continue;  // the template leaves open what a design must give
      SCOPED_TRACE(retype ? "retyped" : "as opened");
      ASSERT_TRUE(load_project(f, path.string()));
      for (int item = 0; item < 9; ++item) {
        SCOPED_TRACE(item);
        const auto moving = boxes_of([&] { choose_item(item); });
        ASSERT_TRUE(moving.empty()) << moving.front();
        if (retype)
          for (QLineEdit* box : f.findChildren<QLineEdit*>()) {
            const auto cut = box->objectName().lastIndexOf('_');
            if (cut < 0 || !takes_input_on_page(box)) continue;
            const auto field =
                number_field(box->objectName().left(cut).toStdString(), box->objectName().mid(cut + 1).toInt());
            if (!field || !field->domain) continue;
            box->setText(" " + box->text());  // typed: the same value
            EXPECT_TRUE(number_text_acceptable(box))
                << box->objectName().toStdString() << " " << box->text().toStdString();
          }
        for (QvxFlg* grid : f.findChildren<QvxFlg*>()) {
          if (!retype || !takes_input_on_page(grid)) continue;
          for (int row = grid->HeaderRows(); row < grid->RowCount(); ++row)
            for (int column = grid->HeaderCols(); column < grid->ColCount(); ++column) {
              if (!cell_domain(grid->GridId(), column) || blank_text(grid->CellText(row, column))) continue;
              QString stored;
              EXPECT_TRUE(grid->check_text(column, grid->CellText(row, column), stored).isEmpty())
                  << grid->GridId().toStdString() << " " << row << " " << column;
            }
        }
        const auto boxes = boxes_of([&] { EXPECT_TRUE(number_fields_ready(&f)); });
        ASSERT_TRUE(boxes.empty()) << boxes.front();
      }
    }
  }
}

// Every box of the domain list stores into the design field of its own key: a
// value typed in the box and stored turns up, in the walk of the project file's
// fields, at that field and nowhere else.
TEST_F(PageDomainsTest, EveryPageBoxAndTheFieldItStoresIntoCarryTheSameKey) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project("sample_coupled_piles")));
  int checked = 0;
  for (const BoxDomain& entry : box_domains()) {
    SCOPED_TRACE(entry.box);
    auto* box = f.findChild<QLineEdit*>(QString::fromUtf8(entry.box.data(), static_cast<int>(entry.box.size())));
    ASSERT_NE(box, nullptr);
    std::vector<double> before;
    for_each_domain_value(design_data(), [&](double v, const void*, const ValueField&) { before.push_back(v); });
    const QString kept = box->text();
    // A value of the field's domain no sample holds.
    const ValueDomain& d = box_value_domain(entry);
    const double probe = std::isfinite(d.upper) ? d.upper * 0.37 : (std::isfinite(d.lower) ? d.lower : 0) + 7;
    box->setText(QString::number(probe, 'f', 2));
    page_registry().store_all(design_data());
    std::vector<std::string_view> changed;
    std::size_t i = 0;
    for_each_domain_value(design_data(), [&](double v, const void*, const ValueField& field) {
      if (i < before.size() && v != before[i]) changed.push_back(field.key);
      ++i;
    });
    box->setText(kept);
    page_registry().store_all(design_data());
    if (changed.empty()) continue;  // a box the pages store only under another choice
    EXPECT_EQ(changed, std::vector<std::string_view>{entry.key});
    ++checked;
  }
  EXPECT_GT(checked, 80);
}

}  // namespace
}  // namespace kpz::test
