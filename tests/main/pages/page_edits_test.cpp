// Edits of every kind of control on pages 0, 1 and 6 reach the design data,
// survive Save As and Open, and reach CAL_DAT.DAT when the calculation starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_general/title_box.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/field_domains.h"
#include "main/widgets/number_text.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using PageEditsTest = PagesTest;

// One edit per kind of control on each page, as a user leaves them.
void edit_pages(PagesTest& t) {
  // Each group of edits is typed with its own page on screen, so choose_item comes before the
  // first control of that page is touched.
  t.choose_item(0);
  t.box("txt_gm1", 0)->setText("岸壁改良");
  t.box("txt_gm1", 2)->setText("12.50");
  t.option("opt_gm1", 13)->click();
  // click() toggles the box, so the review_traction of 1 that expect_edits wants holds only when
  // the sample opens with it unticked.
  t.control<QCheckBox>("chk_gm1", 1)->click();
  t.box("txt_gm2", 10)->setText("-30.00");
  t.choose_item(1);
  // The list index is the stored number itself: index 3 comes back as negative_root_method 3.
  // Option buttons differ, since opt_gm1_13 is stored as 1.
  t.control<QComboBox>("cbo_gm3", 2)->setCurrentIndex(3);
  t.option("opt_gm3", 8)->click();
  // The half-ticked state is expected in the data as 2, while Qt numbers PartiallyChecked 1 and
  // Checked 2. A plain cast between the two would therefore break this edit.
  t.control<QCheckBox>("chk_gm3", 0)->setCheckState(Qt::PartiallyChecked);
  t.box("txt_gm3", 0)->setText("0.20");
  t.choose_item(6);
  QvxFlg* land = t.grid("qvxflg_gm15");
  // The first free row. Row 0 holds no layer, so row r shows active_layers[r - 1]; with 4 layers
  // the new one goes to row 5 and is read back at index 4.
  const int row = land->LastUsedRow() + 1;
  // Tabs separate the columns, counted from 0: 1 is the level, 2 the soil, 3 the first unit
  // weight, 5 strength[0] and 6 strength[1]. The empty field before 40.000 keeps that number in
  // column 6; without it the value would land in strength[0].
  land->AddRowText(row, QString::number(row) + "\t-20.00\t粘性土\t17.000\t17.500\t\t40.000\t2.000");
  t.option("opt_gm15", 21)->click();
  t.box("txt_gm18", 3)->setText("1.5");
  // Goes back to page 0 because the caller compares the design data as soon as this returns, with
  // no save or other command in between.
  t.choose_item(0);
}

// Run on the data straight after the edits and again after reopening, so both routes are held to
// the same values. layers_before is the count taken before edit_pages added its row; it is also
// the index of that added layer.
void expect_edits(const DesignData& d, int layers_before) {
  // The title lives in the global ProjectInfo, not in the data passed in. Its four characters take
  // 3 bytes each in UTF-8, so the first 12 bytes are compared and whatever follows them is left
  // out.
  EXPECT_EQ(ProjectInfo.title.substr(0, 12), "岸壁改良");
  EXPECT_DOUBLE_EQ(d.SekkeiJk.surcharge_active[0], 12.5);
  EXPECT_EQ(d.SekkeiJk.anchorage_type, 1);
  EXPECT_EQ(d.SekkeiJk.review_traction, 1);
  EXPECT_DOUBLE_EQ(d.SekkeiJk.calc_bottom_level, -30);
  EXPECT_EQ(d.SindoJk.negative_root_method, 3);
  EXPECT_EQ(d.SindoJk.lwl_kh_treatment, 1);
  EXPECT_EQ(d.SindoJk.clay_compare_upper, 2);
  EXPECT_DOUBLE_EQ(d.SindoJk.design_kh, 0.2);
  // An ASSERT, because the index used below is the added layer only if exactly one layer was
  // appended.
  ASSERT_EQ(d.DosouJk.layer_counts[0], layers_before + 1);
  const DosouRow& added = d.DosouJk.active_layers[layers_before];
  EXPECT_DOUBLE_EQ(added.top_level, -20);
  EXPECT_EQ(added.soil_kind, 1);
  EXPECT_DOUBLE_EQ(added.strength[1], 40);
  EXPECT_EQ(d.DosouJk.replacement_soil, 1);
  EXPECT_DOUBLE_EQ(d.DosouJk.backfill_slope, 1.5);
}

TEST_F(PageEditsTest, EditsSurviveSaveAsAndOpen) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  // Has to be read before edit_pages, which raises this count by one.
  const int layers = design_data().DosouJk.layer_counts[0];
  edit_pages(*this);
  expect_edits(design_data(), layers);

  const std::string saved = project("edited.vk3");
  // The reply is queued before file_add runs, because the command asks for the file name while it
  // is running.
  answers({saved});
  ASSERT_TRUE(file_add(f));
  // Emptying the record first means the design values checked after the load can come only from
  // the file just written.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  expect_edits(design_data(), layers);
  // From here the controls are checked instead of the record: opening a project also has to refill
  // the pages, including the half-ticked state and the row that was added.
  EXPECT_EQ(box("txt_gm1", 0)->text(), "岸壁改良");
  EXPECT_TRUE(option("opt_gm1", 13)->isChecked());
  EXPECT_EQ(control<QCheckBox>("chk_gm3", 0)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(grid("qvxflg_gm15")->CellText(layers + 1, 2), "粘性土");
}

// Covers two kinds of input that nobody has confirmed: a box on a page that was left by choosing
// another one, and a grid cell whose editor is still open when the calculation is asked for.
TEST_F(PageEditsTest, ASurchargeAndALayerTypedJustBeforeF5ReachTheConditionFile) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  box("txt_gm1", 2)->setText("23.45");
  choose_item(6);
  QvxFlg* land = grid("qvxflg_gm15");
  const int row = land->LastUsedRow() + 1;
  land->setFocus();
  land->setCurrentCell(row, 1);
  // The level column is left empty here, so a -21.50 in the condition file can only have come from
  // the open editor.
  land->AddRowText(row, QString::number(row) + "\t\t砂質土\t18.000\t20.000\t31.0\t\t");
  land->editItem(land->item(row, 1));
  ASSERT_TRUE(land->editing());
  // Qt item views make a cell's editor a child of the viewport, which is why it is looked up
  // there. setText changes the editor only; the cell keeps its empty text until the editor's
  // content is committed.
  land->viewport()->findChildren<QLineEdit*>().last()->setText("-21.5");  // still being typed

  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  // The file is searched line by line for a piece of text, so the check does not depend on where a
  // value stands. The level is looked for with two decimals, as -21.50, though it was typed as
  // -21.5.
  const auto lines = lines_of(programs() / "CAL_DAT.DAT");
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("23.45")) << "the surcharge";
  EXPECT_TRUE(has("-21.50")) << "the layer whose level was still in its editor";
  EXPECT_EQ(design_data().DosouJk.active_layers[row - 1].strength[0], 31);
}

// The bad text stays in its box through the whole loop, so each command meets the same state and
// has to refuse by itself. Only after closing has been refused too is a number typed, which shows
// that the refusal leaves the window usable.
TEST_F(PageEditsTest, CommandsStopWhileANumberFieldHoldsNoNumber) {
  Form1& f = start_with_pages();
  box("txt_gm1", 2)->setText("ab");
  for (const char* command : {"file_save", "file_add", "mnuCal", "file_new", "file_open", "mnuRecentFile_1", "trun",
                              "trun_n", "trun_c", "mnuCalHkeBan", "file_print", "set_settlement"}) {
    // A marker put back before each command. The box holds no number, so a command that stored the
    // page before checking it would overwrite the -1 and be named in the failure.
    design_data().SekkeiJk.surcharge_active[0] = -1;
    const auto boxes = boxes_of([&] { f.run_command(command); });
    // An ASSERT, since boxes[0] is read next and would not exist if the command had gone through
    // silently.
    ASSERT_EQ(boxes.size(), 1u) << command;
    EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK") << command;
    EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], -1) << command << ": nothing stored";
  }
  // close() returns false when the window turns the close down; the window has to stay open,
  // because the save below still uses it.
  const auto boxes = boxes_of([&] { EXPECT_FALSE(f.close()); });
  ASSERT_EQ(boxes.size(), 1u) << "closing";
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK");
  box("txt_gm1", 2)->setText("1.00");
  for (const std::string& line : boxes_of([&] { f.run_command("file_save"); }))
    EXPECT_EQ(line.find("入力値不正"), std::string::npos) << "a number lets the save go on: " << line;
  // The marker of -1 from the last pass is still in the record until this save, so a 1 here shows
  // that the save took the value from the box.
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], 1) << "stored by the save";
}

// A value outside its physical domain would pass a failing wall or divide by
// zero: save and F5 stop at it as they stop at a text that is no number, and
// neither writes it into the project nor computes with it.
TEST_F(PageEditsTest, CommandsStopAtAValueOutsideItsDomain) {
  struct Case {
    int item;    // of the page menu
    int option;  // of opt_gm14 chosen first, -1 for none
    const char* array;
    int member;
    const char* typed;
    const char* refusal;
    const char* inside;  // the save goes on with it
    // A plain function pointer, which the lambdas of the table convert to because they capture
    // nothing. It lets one loop read a different field of the design data for each case.
    double (*stored)(const DesignData&);
  } cases[] = {
      {5, 1, "txt_gm14", 0, "2.00", "数値は1以下を設定してください.", "1.00",
       [](const DesignData& d) { return d.FusyokuJk.protection_rate; }},
      {5, -1, "txt_gm14", 2, "-0.100", "数値は0以上を設定してください.", "0.000",
       [](const DesignData& d) { return d.FusyokuJk.front_rate[0]; }},
      {2, -1, "txt_gm4", 6, "0.05", "数値は0.1以上を設定してください.", "0.5",
       [](const DesignData& d) { return d.YaitaJk.embedment_rounding; }},
      {3, -1, "txt_gm8", 2, "-295.0", "数値は0.1以上を設定してください.", "1.0",
       [](const DesignData& d) { return d.TaiJk.distance_rounding; }},
      {0, -1, "txt_gm1", 1, "-10.10", "水の単位体積重量は0以上を設定してください.", "0.00",
       [](const DesignData& d) { return d.SekkeiJk.water_unit_weight; }},
      {4, -1, "txt_gm9", 33, "-1.00", "低減率は0より大きく1以下を設定してください.", "1.00",
       [](const DesignData& d) { return d.HikaeJk.joint_efficiency_section_z; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.array) + "_" + std::to_string(c.member) + " " + c.typed);
    Form1& f = start_on_sample_page(c.item);
    // The first case needs this: txt_gm14_0 takes input only while opt_gm14_1 is chosen, and
    // setText alone would not notice that the box is switched off.
    if (c.option >= 0) option("opt_gm14", c.option)->click();
    QLineEdit* field = box(c.array, c.member);
    ASSERT_TRUE(takes_input_on_page(field)) << "the sample offers the box";
    // The field and the bytes of the project file are both recorded before the bad value is typed,
    // so a refusal can be shown to have left each of them alone.
    const double before = c.stored(design_data());
    const std::string saved = bytes_of(sample_project());
    field->setText(c.typed);
    for (const char* command : {"file_save", "mnuCal"}) {
      // A file left by an earlier calculation would look like one written by this command, so it
      // is removed before each of them.
      std::filesystem::remove(programs() / "CAL_DAT.DAT");
      const auto boxes = boxes_of([&] { f.run_command(command); });
      ASSERT_EQ(boxes.size(), 1u) << command;
      EXPECT_EQ(boxes[0], std::string("KPZBOX\t入力値不正\t") + c.refusal + "\tOK") << command;
      EXPECT_DOUBLE_EQ(c.stored(design_data()), before) << command << ": nothing stored";
      EXPECT_EQ(bytes_of(sample_project()), saved) << command << ": nothing saved";
      EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_DAT.DAT")) << command << ": nothing computed";
      EXPECT_EQ(field->text(), c.typed) << command << ": the typed text stays";
    }
    // Some of these values lie on the limit itself: 1.00 where at most 1 is allowed, 0.000 where
    // at least 0 is. The limit therefore has to be accepted.
    field->setText(c.inside);
    for (const std::string& line : boxes_of([&] { f.run_command("file_save"); }))
      EXPECT_EQ(line.find("入力値不正"), std::string::npos) << "a value inside lets the save go on: " << line;
    EXPECT_DOUBLE_EQ(c.stored(design_data()), leading_number(c.inside)) << "stored by the save";
    // Comes last, after the final use of f and field; the next pass fetches both again.
    fresh();
  }
}

// A layer's unit weight still being typed outside its domain: F5 and Save each
// refuse it with one box, whose window takes the focus from the cell's editor
// (another window made active stands for it), and the typed text stays open.
TEST_F(PageEditsTest, ABadCellStillInItsEditorIsRefusedOnceByF5AndSave) {
  Form1& f = start_on_sample_page(6);
  // A widget has the keyboard focus only while its window is active, so the main window is
  // activated first. Otherwise the editor would have no focus to lose further down.
  f.activateWindow();
  QvxFlg* land = grid("qvxflg_gm15");
  land->setFocus();
  land->setCurrentCell(1, 3);
  land->editItem(land->item(1, 3));
  ASSERT_TRUE(land->editing());
  land->viewport()->findChildren<QLineEdit*>().last()->setText("-18.0");
  const double before = design_data().DosouJk.active_layers[0].gamma[0];
  // The second command starts with the editor as the first one left it, so this also shows that a
  // refusal can be repeated on the same open cell.
  for (const char* command : {"mnuCal", "file_save"}) {
    QWidget box;
    const auto boxes = boxes_of([&] {
      f.run_command(command);
      // Focus changes arrive through event processing, hence the rounds of processEvents. They run
      // inside boxes_of so that a second refusal, raised when the editor loses the focus or gets
      // it back, would be counted and fail the size check.
      box.show();
      box.activateWindow();
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      box.hide();
      f.activateWindow();
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
    });
    ASSERT_EQ(boxes.size(), 1u) << command;
    EXPECT_NE(boxes[0].find("KPZBOX\t入力値不正\t"), std::string::npos) << boxes[0];
    EXPECT_TRUE(land->editing()) << command;
    EXPECT_EQ(land->text_at(1, 3), "-18.0") << command;
    EXPECT_DOUBLE_EQ(design_data().DosouJk.active_layers[0].gamma[0], before) << command << ": nothing stored";
  }
}

// A project whose rounding units are finer than the pages' step (0.01, as the
// two oldest file states hold) opens with them; clicking into each box and
// leaving it without typing keeps the value, so F5 computes with it.
TEST_F(PageEditsTest, ARoundingUnitFromAnOlderFileSurvivesALook) {
  struct Case {
    int item;  // of the page menu
    const char* array;
    int member;
    // Returns a reference so that the same accessor plants the 0.01, zeroes it and reads it back.
    // The lambdas name double& as their result because they would otherwise return a copy.
    double& (*field)(DesignData&);
  } cases[] = {
      {2, "txt_gm4", 6, [](DesignData& d) -> double& { return d.YaitaJk.embedment_rounding; }},
      {3, "txt_gm8", 2, [](DesignData& d) -> double& { return d.TaiJk.distance_rounding; }},
      {4, "txt_gm9", 19, [](DesignData& d) -> double& { return d.HikaeJk.embedment_rounding; }},
  };
  Form1& f = start_with_pages();
  const std::string project = sample_project();
  ASSERT_TRUE(load_project(f, project));
  for (const Case& c : cases) c.field(design_data()) = 0.01;
  // The boxes must show the planted 0.01 before the save, since saving stores what the pages hold
  // and would put their old values back over it.
  fill_all_pages(f);
  // Boxes that refuse a typed 0.05 as below 0.1 must let this 0.01 through without a message,
  // because it came from the record and was not typed.
  ASSERT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(f)); }).empty());
  // Zeroed so that the 0.01 found after the load must have come from the file.
  for (const Case& c : cases) c.field(design_data()) = 0;
  ASSERT_TRUE(load_project(f, project));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.array) + "_" + std::to_string(c.member));
    ASSERT_DOUBLE_EQ(c.field(design_data()), 0.01) << "opened with the file's unit";
    choose_item(c.item);
    QLineEdit* unit = box(c.array, c.member);
    // The focus events are sent straight to the box, so entering and leaving it is tried without
    // the window having to be active.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(unit, &in);
    QFocusEvent out(QEvent::FocusOut);
    const auto boxes = boxes_of([&] { QApplication::sendEvent(unit, &out); });
    // The streamed part is evaluated only when the expectation fails, that is when boxes is not
    // empty, so front() has an element to return.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(unit->text(), "0.01");
  }
  std::filesystem::remove(programs() / "CAL_DAT.DAT");
  // Other questions may appear on the way to the calculation; only the refusal of an input is
  // ruled out.
  for (const std::string& line : boxes_of([&] { f.run_command("mnuCal"); }))
    EXPECT_EQ(line.find("入力値不正"), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::exists(programs() / "CAL_DAT.DAT")) << "the calculation started";
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.field(design_data()), 0.01) << c.array << "_" << c.member;
}

TEST_F(PageEditsTest, TheTitleTakesThirtyTwoCharactersTheFileCanHold) {
  start_with_pages();
  QLineEdit* title = box("txt_gm1", 0);
  // validate() takes the text and the cursor position by non-const reference, so both have to be
  // variables.
  int position = 0;
  QString thirty_two(32, QChar(0x3042));
  // One plain letter more than the limit, and a letter that is accepted by itself, so the length
  // alone causes the refusal.
  QString thirty_three = thirty_two + "x";
  EXPECT_EQ(title->validator()->validate(thirty_two, position), QValidator::Acceptable);
  EXPECT_EQ(title->validator()->validate(thirty_three, position), QValidator::Invalid);
  // These are far shorter than 32 characters, so here it is the characters that are refused: a
  // double quote, an emoji and accented letters.
  for (const char* refused : {"a\"b", "💧", "\u00e9t\u00e9"}) {
    QString text = QString::fromUtf8(refused);
    EXPECT_EQ(title->validator()->validate(text, position), QValidator::Invalid) << refused;
  }
  // Half-width katakana with separate sound marks, a space, kanji and a circled digit: ten
  // characters, all of which the title has to accept.
  QString katakana = QString::fromUtf8("ｶﾞﾝﾍﾟｷ 岸壁①");
  EXPECT_EQ(title->validator()->validate(katakana, position), QValidator::Acceptable);
}

}  // namespace
}  // namespace kpz::test
