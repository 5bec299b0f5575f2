// The main window's construction and its Load / QueryUnload / Unload events.
#include "main/shell/form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

#include "main/model/app_state.h"
#include "main/shell/about.h"
#include "main/shell/controls.h"
#include "main/shell/recent_files.h"
#include "main/shell/shell_hooks.h"
#include "main/shell/start_up_files.h"
#include "main/shell/twips.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace kpz {
namespace {

// Without a window manager nothing gives the activation back when a modal dialog
// closes, and the keyboard shortcuts (F5) of the window under it would stay dead
// until a click: the window the dialog belongs to takes it back.
class ActivationAfterDialogs : public QObject {
 public:
  explicit ActivationAfterDialogs(QWidget* main_window) : QObject(main_window), main_window_(main_window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    auto* closing = static_cast<QWidget*>(watched);
    if (!closing->isWindow() || !closing->isModal()) return false;
    QPointer<QWidget> owner = closing->parentWidget() ? closing->parentWidget()->window() : main_window_;
    // Once the platform has taken the activation from the hidden dialog.
    QTimer::singleShot(0, this, [owner] {
      const QWidget* active = QApplication::activeWindow();
      if (owner && owner->isVisible() && (!active || !active->isVisible())) owner->activateWindow();
    });
    return false;
  }

 private:
  QWidget* main_window_;
};

constexpr int kWindowWidth = 800;   // pixels
constexpr int kWindowHeight = 610;  // pixels

// Work files of an earlier session that must not pass for this session's.
constexpr const char* kStaleWorkFiles[] = {"CAL_RQD.DAT", "EDT_RQD.DAT", "ORG_RQD.DAT", "CAL_DAT.DAT",
                                           "CAL_NIR.DAT", "CAL_HKE.DAT", "HIKAEBAN.DAT"};

// The window's client area below the menu bar: the toolbar spans its top edge,
// and the input pages are placed in it by twips, as the forms give them.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;
  QToolBar* toolbar = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (toolbar) toolbar->resize(width(), toolbar->sizeHint().height());
  }
};

void set_shown(QWidget* widget, bool shown, bool enabled) {
  if (!widget) return;
  widget->setVisible(shown);
  widget->setEnabled(enabled);
}

void set_control_text(QWidget* widget, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
}

}  // namespace

Form1::Form1() {
  setObjectName("Form1");
  setWindowIcon(QIcon(QString::fromStdString(program_icon_path().string())));
  create_client_area();
  create_toolbar();
  static_cast<ClientArea*>(client_)->toolbar = toolbar_;
  create_menus();
  create_status_bar();
  create_page_containers();
  install_own_commands();
  build_input_pages(*this);
  install_commands(*this);
  qApp->installEventFilter(new ActivationAfterDialogs(this));
}

Form1::~Form1() = default;

void Form1::create_client_area() {
  client_ = new ClientArea(this);
  client_->setObjectName("Form1_client");
  setCentralWidget(client_);
}

void Form1::create_page_containers() {
  for (int i = 0; i < kPageContainers + kHoldingContainers; ++i) {
    pages_[i] = new QTabWidget(client_);
    pages_[i]->setObjectName(control_name("tab_gm", i));
    pages_[i]->hide();
  }
}

QTabWidget* Form1::tab_gm(int index) const {
  if (index < 0 || index >= kPageContainers + kHoldingContainers) return nullptr;
  return pages_[index];
}

void Form1::show_project_caption() {
  setWindowTitle(QString(kProgramTitle) + " Ver." + QString::fromStdString(AppState.program_version) + " - " +
                 QString::fromStdString(AppState.project_name));
}

bool Form1::Form_Load() {
  AppState.program_folder = program_folder().string();
  while (AppState.program_folder.size() > 1 && AppState.program_folder.back() == '/')
    AppState.program_folder.pop_back();
  enter_work_folder();

  // An unreadable SYSVER.DAT only leaves the version text empty.
  auto sysver = find_work_file("SYSVER.DAT");
  AppState.program_version = sysver ? read_program_version(*sysver).value_or("") : "";

  {
    frmSplash splash;
    splash.show_now();
  }

  enable_slab_toolbar_button();

  resize(kWindowWidth, kWindowHeight);
  centre_on_screen();

  GetRecentFiles(*this);

  AppState.project_folder = folder_part(recent_file_path(*this, 1));
  AppState.project_name = kUntitled;

  tabs = kPageContainers - 1;
  for (int i = 0; i <= tabs; ++i) {
    move_twips(tab_gm(i), 120, 1020);
    tab_gm(i)->setVisible(false);
    tab_gm(i)->setEnabled(false);
  }

  show_anchor_slab_controls();

  menu_item("newver")->setChecked(RunFlags.check_new_version != 0);
  menu_item("forcalsaibu")->setChecked(RunFlags.detail_print != 0);

  fill_tie_member_lists(*this);

  if (!load_buoyancy_constants()) {
    message_box("エラー", "Furyoku.datファイルを読み込めません。", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    return false;
  }

  ProjectInfo.calc_mode = calc_mode_from_setting(read_setting("Settings", "CalMode", "0"));
  AppState.default_calc_mode = ProjectInfo.calc_mode;

  arrange_normal_layout();

  kh_trial_mode_ = find_work_file("KH_TRIAL.DAT").has_value();
  if (kh_trial_mode_) arrange_trial_layout();

  if (RunFlags.proposed_model == 1) menu_item("trun_c")->setVisible(true);

  delete_stale_work_files();

  file_new_at_start_up(*this);
  if (unloaded_) return false;  // New ended the program (the user gave up on a missing factor file)

  AppState.called_from_run = 0;
  AppState.ask_save_on_close = kFlagTrue;
  return true;
}

void Form1::centre_on_screen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// Toolbar button 6 (anchor-slab section calculation) only while the anchor slab is chosen.
void Form1::enable_slab_toolbar_button() {
  auto* slab = find_control<QAbstractButton>(this, "opt_gm1", 13);
  toolbar_button(6)->setEnabled(slab && slab->isChecked());
}

void Form1::show_anchor_slab_controls() {
  toolbar_button(6)->setVisible(true);
  menu_item("mnuCalHkeBan")->setVisible(true);
  if (tab_gm(9)->count() > 1) tab_gm(9)->setTabVisible(1, true);
  for (int index : {2, 33})
    if (auto* label = find_control<QWidget>(this, "lbl_gm20", index)) label->setVisible(true);
  for (int index : {2, 29})
    if (auto* box = find_control<QWidget>(this, "txt_gm20", index)) box->setVisible(true);
  for (int index : {2, 3, 8, 9, 10, 11, 12, 13})
    if (auto* frame = find_control<QWidget>(this, "fra_gm20", index)) frame->setVisible(true);
}

void Form1::arrange_normal_layout() {
  for (const char* name : {"dmy12", "trun", "tKekka", "dmy13", "trun_n", "tKekka_n", "trun_c"})
    menu_item(name)->setVisible(false);
  const int tops[] = {300, 600, 900};
  for (int i = 0; i < 3; ++i)
    if (auto* option = find_control<QWidget>(this, "opt_gm1", 12 + i)) move_twips(option, 240, tops[i]);
  if (auto* option = find_control<QWidget>(this, "opt_gm1", 19)) option->setVisible(false);
  if (auto* box = find_control<QWidget>(this, "txt_gm1", 21)) box->setVisible(false);
  // The extra apparent-seismic-coefficient inputs belong to the trial mode only.
  for (auto [array, index] : {std::pair{"opt_gm3", 3}, {"opt_gm3", 4}, {"lbl_gm3", 6}, {"cbo_gm3", 3}})
    set_shown(find_control<QWidget>(this, array, index), false, false);
}

void Form1::arrange_trial_layout() {
  if (auto* frame = find_control<QWidget>(this, "fra_gm3", 1)) resize_twips(frame, 5295, 1905);
  // The four apparent-coefficient options 270 twips apart below "直接入力", which
  // stands below the frame's caption (300): the inner frame grows to hold them.
  if (auto* frame = find_control<QWidget>(this, "fra_gm3", 10)) resize_twips(frame, 2235, 1395);
  const std::pair<int, int> option_places[] = {{3, 570}, {4, 840}};
  for (auto [index, top] : option_places) {
    if (auto* option = find_control<QWidget>(this, "opt_gm3", index)) {
      move_twips(option, 60, top);
      set_shown(option, true, true);
    }
  }
  if (auto* option = find_control<QWidget>(this, "opt_gm3", 13)) move_twips(option, 60, 1110);
  if (auto* frame = find_control<QWidget>(this, "fra_gm3", 8)) move_twips(frame, 3120, 900);
  set_shown(find_control<QWidget>(this, "lbl_gm3", 6), true, true);
  set_shown(find_control<QWidget>(this, "cbo_gm3", 3), true, true);

  for (const char* name : {"dmy12", "trun", "tKekka", "dmy13", "trun_n", "tKekka_n"})
    menu_item(name)->setVisible(true);

  // Four options at the trial's closer pitch, the first below the frame's caption
  // as in the normal layout.
  const int tops[] = {300, 540, 780};
  for (int i = 0; i < 3; ++i)
    if (auto* option = find_control<QWidget>(this, "opt_gm1", 12 + i)) move_twips(option, 240, tops[i]);
  if (auto* option = find_control<QWidget>(this, "opt_gm1", 19)) {
    move_twips(option, 240, 1020);
    option->setVisible(true);
  }
  if (auto* box = find_control<QWidget>(this, "txt_gm1", 21)) {
    box->setVisible(true);
    set_control_text(box, "ここに指定鋼材が表示されます");
  }
}

void Form1::delete_stale_work_files() {
  const auto folder = work_folder();
  for (const char* name : kStaleWorkFiles) {
    std::error_code ec;
    std::filesystem::remove(folder / name, ec);
  }
}

void Form1::end_program_at_once() {
  unloaded_ = true;
  close();
  emit unloaded();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    if (!Form_QueryUnload()) {
      event->ignore();
      return;
    }
    Form_Unload();
  }
  event->accept();
}

bool Form1::Form_QueryUnload() {
  if (AppState.ask_save_on_close == kFlagFalse) return true;
  enter_work_folder();
  return confirm_close_with_unsaved_changes(*this);
}

void Form1::Form_Unload() {
  write_setting("Settings", "CalMode", std::to_string(ProjectInfo.calc_mode));
  write_setting("Settings", "VerCheckFlag", setting_text(RunFlags.check_new_version != 0));
  write_setting("Settings", "ForCalSaibuPrintFlag", setting_text(RunFlags.detail_print != 0));
  enter_work_folder();
  unloaded_ = true;
  emit unloaded();
}

}  // namespace kpz
