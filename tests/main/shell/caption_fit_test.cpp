// Every caption of the main window's pages and of the dialogs shows whole in the
// font and style in use (tests/support/caption_fit.h), with the grids' headers and
// the number fields' longest values: each page and sub-tab of a new project, the
// anchorage layouts and the river mode's captions, then each dialog at its own size.
#include "tests/support/caption_fit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/frmHkBanKekka.h"
#include "main/catalogues/frmDefKenGanma.h"
#include "main/catalogues/frmGamma.h"
#include "main/model/app_state.h"
#include "main/results/frmKekka.h"
#include "main/run_dialogs/frmKh_Tc.h"
#include "main/run_dialogs/frmKh_Tc_n.h"
#include "main/run_dialogs/frmPariPara.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/shell/about.h"
#include "main/shell/form1.h"
#include "main/shell/settlement.h"
#include "main/shell/startup.h"
#include "main/widgets/forms.h"
#include "main/widgets/qvx_flg.h"
#include "tests/main/anchorslab/slab_fixture.h"
#include "tests/main/shell/shell_fixture.h"

namespace kpz::test {
namespace {

using CaptionFitTest = ShellTest;

// The faults one per line, so a failure reads as the captions it names.
std::string listed(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void click(Form1& form, const char* name, int index) {
  if (auto* option = member<QRadioButton>(&form, name, index)) option->click();
  settle();
}

// Each page and sub-tab the page menu reaches, with the faults of each.
void check_every_page(Form1& form, const std::string& state) {
  for (int item = 0; item < 10; ++item) {
    click(form, "opt_menu", item);
    QTabWidget* page = form.tab_gm(form.tab_no);
    for (int sub = 0; sub < std::max(page->count(), 1); ++sub) {
      page->setCurrentIndex(sub);
      settle();
      SCOPED_TRACE(state + ": page " + std::to_string(form.tab_no) + " sub-tab " + std::to_string(sub));
      const auto faults = caption_faults(form);
      EXPECT_TRUE(faults.empty()) << listed(faults);
    }
  }
}

TEST_F(CaptionFitTest, EveryPageShowsItsCaptionsWhole) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  check_every_page(form, "new project");
  // The anchorage layouts: anchor slab, coupled piles, anchor slab behind a wedge.
  for (int layout : {13, 14, 19}) {
    click(form, "opt_menu", 0);
    click(form, "opt_gm1", layout);
    check_every_page(form, "anchorage option " + std::to_string(layout));
  }
  click(form, "opt_menu", 0);
  click(form, "opt_gm1", 12);
  if (auto* river = form.findChild<QAction*>("mode_menu_1")) river->trigger();
  settle();
  check_every_page(form, "river mode");
}

// The check itself on a made-up dialog: each kind of fault is found, a sound
// layout passes, so a lax check cannot pass every page.
TEST_F(CaptionFitTest, TheCheckFindsEachKindOfFault) {
  QDialog window;
  window.resize(400, 420);
  auto* frame = new QGroupBox("枠", &window);
  frame->setGeometry(10, 10, 380, 200);
  auto* label = new QLabel("横方向地盤反力係数", frame);
  label->setObjectName("lbl_sound");
  label->setGeometry(10, 30, 200, 20);
  auto* box = new QLineEdit(frame);
  box->setObjectName("txt_sound");
  box->setGeometry(220, 30, 60, 20);
  // A grid whose header shows in two lines, and a number field of the kh input.
  auto* grid = new QvxFlg(&window);
  grid->setObjectName("qvxflg_sound");
  grid->setGeometry(10, 220, 260, 120);
  grid->RowCount(3);
  grid->ColCount(2);
  grid->RowHeightOf(0, 800);
  auto lay_out_grid = [grid] {
    grid->ColWidthOf(0, 500);
    grid->ColWidthOf(1, 1200);
    grid->RowHeightOf(0, 800);
    grid->CellText(0, 1, "単位体積重量(kN/m3)");
  };
  lay_out_grid();
  auto* kh = new QLineEdit(&window);
  kh->setObjectName("txt_gm9_7");  // "#####0.0"
  kh->setProperty("kpz_number_field", true);
  kh->setGeometry(300, 220, 80, 22);
  window.show();
  settle();
  EXPECT_EQ(caption_faults(window), std::vector<std::string>{});

  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* found;
  } cases[] = {
      {"narrow label", [&] { label->resize(60, 20); }, "lbl_sound \"横方向地盤反力係数\": needs"},
      {"label into its box", [&] { box->move(label->x() + 90, 30); }, "lbl_sound \"横方向地盤反力係数\" runs into txt_sound"},
      {"box across the border", [&] { box->move(340, 30); }, "txt_sound \"\" at"},
      {"long frame caption", [&] { frame->setTitle(QString("とても長い枠の見出し").repeated(4)); }, "(frame caption)"},
      {"narrow option",
       [&] {
         auto* option = new QRadioButton("永続状態(L1地震動)", frame);
         option->setGeometry(10, 60, 50, 20);
         option->show();  // made after the window was shown
       },
       "QRadioButton \"永続状態(L1地震動)\": needs"},
      {"header broken inside a word", [&] { grid->CellText(0, 1, "単位体積重量(kN/\nm3)"); }, "breaks inside a word"},
      {"narrow header column", [&] { grid->ColWidthOf(1, 700); }, "qvxflg_sound header \"単位体積重量(kN/m3)\": line"},
      {"header taller than its row", [&] { grid->RowHeightOf(0, 250); }, "lines, the row holds"},
      {"column beyond the grid", [&] { grid->ColWidthOf(1, 3800); }, "is cut by the grid's edge"},
      {"field narrower than its longest value", [&] { kh->resize(48, 22); }, "txt_gm9_7 (\"#####0.0\") needs"},
  };
  for (const auto& c : cases) {
    label->setGeometry(10, 30, 200, 20);
    box->setGeometry(220, 30, 60, 20);
    frame->setTitle("枠");
    lay_out_grid();
    kh->resize(80, 22);
    c.spoil();
    settle();
    std::string all;
    for (const std::string& fault : caption_faults(window)) all += fault + "\n";
    EXPECT_NE(all.find(c.found), std::string::npos) << c.name << ":\n" << all;
  }
}

// The seismic-coefficient trial's layout of the pages (KH_TRIAL.DAT present).
TEST_F(CaptionFitTest, TheTrialLayoutShowsItsCaptionsWhole) {
  touch("KH_TRIAL.DAT");
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  check_every_page(*start.window, "trial layout");
}

template <class Dialog>
void check_dialog(Dialog& dialog, const char* name) {
  dialog.show();
  settle();
  if (auto* tabs = dialog.template findChild<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      settle();
      SCOPED_TRACE(std::string(name) + " tab " + std::to_string(i));
      const auto faults = caption_faults(dialog);
      EXPECT_TRUE(faults.empty()) << listed(faults);
    }
  } else {
    SCOPED_TRACE(name);
    const auto faults = caption_faults(dialog);
    EXPECT_TRUE(faults.empty()) << listed(faults);
  }
  dialog.hide();
}

TEST_F(CaptionFitTest, EveryDialogShowsItsCaptionsWhole) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  {
    frmGamma d(&form);
    check_dialog(d, "frmGamma");
  }
  {
    frmDefKenGanma d(&form);
    check_dialog(d, "frmDefKenGanma");
  }
  {
    frmAPDKouYaita d(&form);
    check_dialog(d, "frmAPDKouYaita");
  }
  {
    frmAPDPCYaita d(&form);
    check_dialog(d, "frmAPDPCYaita");
  }
  {
    frmAPDHroks d(&form);
    check_dialog(d, "frmAPDHroks");
  }
  {
    frmKh_Tc d(&form);
    check_dialog(d, "frmKh_Tc");
  }
  for (std::int16_t flag : {0, 1}) {
    frmKh_Tc_n d(&form, flag);
    check_dialog(d, flag == 0 ? "frmKh_Tc_n (trial)" : "frmKh_Tc_n (proposed model)");
  }
  {
    frmPariPara d(&form);
    check_dialog(d, "frmPariPara");
  }
  {
    settlement_Dlg d(&form);
    check_dialog(d, "settlement_Dlg");
  }
  {
    frmKekka d(programs(), &form);  // no result files: every value shows its dash
    check_dialog(d, "frmKekka");
  }
  // The anchor slab's result dialog for the worked slab, two states, each check method.
  AppState.rounding_switch = 0;
  HikaebanDat dat;
  dat.situations = 2;
  dat.tie_width = 2;
  dat.tie_persistent = 200;
  dat.tie_variable = 260;
  for (bool limit_state : {false, true}) {
    const auto design = design_anchor_slab(worked_slab(limit_state), dat);
    ASSERT_TRUE(design);
    frmHkBanKekka d(*design, &form);
    check_dialog(d, limit_state ? "frmHkBanKekka (limit state)" : "frmHkBanKekka (allowable stress)");
  }
  {
    frmAbout d(&form);
    check_dialog(d, "frmAbout");
  }
  {
    frmSplash d;
    check_dialog(d, "frmSplash");
  }
}

}  // namespace
}  // namespace kpz::test
