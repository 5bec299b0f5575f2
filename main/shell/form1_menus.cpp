// Menus, toolbar and status bar of the main window, and the dispatch of their commands.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "main/catalogues/frmGamma.h"
#include "main/model/app_state.h"
#include "main/shell/controls.h"
#include "main/shell/form1.h"
#include "main/shell/utility_commands.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

// create_toolbar recognises a separator by its null text, Toolbar1_ButtonClick by its null
// command, so an entry leaves both null or sets both.
struct ToolbarButton {
  int index;
  const char* text;
  const char* command;  // nullptr: a separator
  QStyle::StandardPixmap icon;
};

// The buttons appear in the order of the table. A separator uses up a number too, so the run
// button after separator 4 is 5. The commands are names of menu items, which makes a button and
// its menu item share one handler and one caption.
constexpr ToolbarButton kToolbarButtons[] = {
    {1, "新規", "file_new", QStyle::SP_FileIcon},
    {2, "開く", "file_open", QStyle::SP_DialogOpenButton},
    {3, "上書き保存", "file_save", QStyle::SP_DialogSaveButton},
    {4, nullptr, nullptr, QStyle::SP_CustomBase},
    {5, "計算実行", "mnuCal", QStyle::SP_MediaPlay},
    {6, "控え版断面計算", "mnuCalHkeBan", QStyle::SP_FileDialogDetailedView},
    {7, "印刷", "file_print", QStyle::SP_FileDialogContentsView},
    {8, nullptr, nullptr, QStyle::SP_CustomBase},
    {9, "ヘルプ", "help_rqd", QStyle::SP_DialogHelpButton},
};

// The position is the page item's number: entry 2 becomes "inp_menu_2" and ends in
// open_selected_page(2). The access letters do not follow that order. create_menus reads exactly
// ten entries.
constexpr const char* kInputMenuItems[] = {"基本条件(&A)", "変動状態(&B)", "前面矢板(&C)", "タイ材(&D)", "控え工(&E)",
                                           "腐食(&F)",     "土層(&G)",     "任意土圧(&N)", "他外力(&H)", "模式図(&I)"};

QAction* add_separator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  if (name) separator->setObjectName(name);
  return separator;
}

// "新規作成(&N)" becomes "新規作成": the pattern takes a bracketed one-character key at the end of the
// caption, and the second removal takes any ampersand left elsewhere.
QString without_access_key(QString caption) {
  static const QRegularExpression access_key("\\(&.\\)$");
  caption.remove(access_key);
  return caption.remove('&');
}

}  // namespace

// The name serves as the action's object name, as the key of its caption and as the command to
// run. The lambda keeps its own std::string because the loops in create_menus pass a pointer into
// a string that is gone before the user clicks. The handler is looked up at the click, so it may
// be set or replaced after the menus exist.
QAction* Form1::add_command(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  captions_[name] = without_access_key(caption);
  connect(action, &QAction::triggered, this, [this, command = std::string(name)] { run_command(command); });
  return action;
}

void Form1::create_menus() {
  QMenu* file = menuBar()->addMenu("ﾌｧｲﾙ(&F)");
  add_command(file, "file_new", "新規作成(&N)");
  add_command(file, "file_open", "開く(&O)");
  add_command(file, "file_save", "上書き保存(&S)");
  add_command(file, "file_add", "名前を付けて保存(&A)");
  add_separator(file, nullptr);
  add_command(file, "file_print", "印刷(&P)");
  // The recent-files entries stay hidden until the list fills them.
  add_separator(file, "mnuRecentFile_0")->setVisible(false);
  // The texts are placeholders, and the numbers start at 1 because number 0 is the separator above
  // the list.
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "mnuRecentFile_" + std::to_string(i);
    add_command(file, name.c_str(), "RecentFile" + QString::number(i))->setVisible(false);
  }
  add_separator(file, nullptr);
  add_command(file, "file_end", "Velkorの終了(&X)");

  QMenu* input = menuBar()->addMenu("ﾃﾞｰﾀ入力(&I)");
  for (int i = 0; i < 10; ++i) {
    const std::string name = "inp_menu_" + std::to_string(i);
    add_command(input, name.c_str(), kInputMenuItems[i]);
  }

  QMenu* calc = menuBar()->addMenu("計算(&C)");
  add_command(calc, "mnuCal", "実行")->setShortcut(Qt::Key_F5);
  add_command(calc, "mnuCalHkeBan", "控え版断面計算")->setShortcut(Qt::Key_F6);
  add_separator(calc, "dmy12");
  add_command(calc, "trun", "震度トライアル計算");
  add_command(calc, "tKekka", "震度トライアル計算結果");
  add_separator(calc, "dmy13");
  add_command(calc, "trun_n", "震度トライアル計算(提案モデル)");
  add_command(calc, "tKekka_n", "震度トライアル計算(提案モデル)結果");
  add_separator(calc, "dmy14");
  add_command(calc, "trun_c", "提案モデル実行");

  QMenu* options = menuBar()->addMenu("ｵﾌﾟｼｮﾝ(&O)");
  add_command(options, "edit_kyit", "鋼矢板データの追加");
  add_command(options, "edit_pyit", "PC矢板データの追加");
  add_command(options, "edit_hroks", "腹起しデータの追加");
  add_command(options, "edit_Ganma", "部分係数の追加");
  add_separator(options, nullptr);
  add_command(options, "mode_menu_0", "港湾・漁港");
  add_command(options, "mode_menu_1", "河川");
  add_separator(options, nullptr);
  add_command(options, "set_settlement", "沈下量");
  add_command(options, "forcalsaibu", "断面計算用計算書作成")->setCheckable(true);

  QMenu* help = menuBar()->addMenu("ﾍﾙﾌﾟ(&H)");
  add_command(help, "help_rqd", "操作説明書(&J)");
  add_command(help, "help_rqds", "商品概説書(&k)");
  add_separator(help, nullptr);
  add_command(help, "update", "最新バージョンの確認(&U)");
  add_command(help, "newver", "起動時に最新バージョンをチェック(&V)")->setCheckable(true);
  add_command(help, "revrec", "更新履歴の確認(&R)");
  add_separator(help, nullptr);
  add_command(help, "help_ver", "ﾊﾞｰｼﾞｮﾝ情報(&A)");
}

// The toolbar is a child of client_, which must exist by now, and is not handed to the window's
// own toolbar areas. No layout of the main window sizes it, hence the adjustSize at the end, once
// the buttons are in.
void Form1::create_toolbar() {
  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const ToolbarButton& button : kToolbarButtons) {
    QAction* action = button.text ? toolbar_->addAction(style()->standardIcon(button.icon), button.text)
                                  : toolbar_->addSeparator();
    // toolbar_button finds the action again by this name; separators are named as well, so 4 and 8
    // can be looked up.
    action->setObjectName("Toolbar1_" + QString::number(button.index));
    if (button.text)
      connect(action, &QAction::triggered, this, [this, index = button.index] { Toolbar1_ButtonClick(index); });
  }
  toolbar_->adjustSize();
}

void Form1::create_status_bar() {
  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName("stv_gm");
  status_panel_ = new QLabel(bar);
  status_panel_->setObjectName("stv_gm_1");
  // The stretch factor of 1 lets the hint panel take the free width of the bar.
  bar->addWidget(status_panel_, 1);
  setStatusBar(bar);
}

// Null for a number that is not in the table, such as 10.
QAction* Form1::toolbar_button(int index) const {
  return toolbar_->findChild<QAction*>("Toolbar1_" + QString::number(index));
}

// The search goes down from the menu bar through its menus, so it finds named separators as well
// as commands. It gives null for an unknown name.
QAction* Form1::menu_item(const QString& name) const { return menuBar()->findChild<QAction*>(name); }

void Form1::set_status_text(const QString& text) { status_panel_->setText(text); }
QString Form1::status_text() const { return status_panel_->text(); }

// A later call for the same name replaces the earlier handler. guard_page_commands depends on
// this: it fetches a handler, wraps it in its checks and sets the wrapper under the same name.
void Form1::set_command_handler(const std::string& name, std::function<void()> handler) {
  commands_[name] = std::move(handler);
}

// The result is a copy, so a wrapper can go on calling the old handler after the map entry has
// been replaced.
std::function<void()> Form1::command_handler(const std::string& name) const {
  auto found = commands_.find(name);
  return found == commands_.end() ? std::function<void()>() : found->second;
}

// An entry holding an empty function counts as no handler, and the user gets the message instead
// of a call that would throw.
void Form1::run_command(const std::string& name) {
  if (auto found = commands_.find(name); found != commands_.end() && found->second) found->second();
  else command_not_available(name);
}

// A command that has no menu item, and so no caption, gets the sentence without a quoted name in
// front.
void Form1::command_not_available(const std::string& name) {
  auto caption = captions_.find(name);
  std::string text = "この機能はまだ使用できません。";
  if (caption != captions_.end()) text = "「" + caption->second.toStdString() + "」" + text;
  message_box(kProgramTitle, text, {BoxIcon::Information, BoxButtons::Ok, std::nullopt, false});
  // A check mark belongs to a command that ran; this one did not.
  if (QAction* item = menu_item(QString::fromStdString(name)); item && item->isCheckable())
    item->setChecked(!item->isChecked());
}

// A separator's number or an unknown one does nothing.
void Form1::Toolbar1_ButtonClick(int index) {
  for (const ToolbarButton& button : kToolbarButtons)
    if (button.index == index && button.command) run_command(button.command);
}

// Closing through close() passes closeEvent, so the closing events run, unlike in
// end_program_at_once.
void Form1::file_end_Click() { close(); }

// The page menu's option button runs the page navigator when it turns on.
void Form1::open_selected_page(int item) {
  // Setting an option that is already on changes nothing and emits no toggled signal, so picking
  // the current page again does not rerun the navigator.
  if (auto* option = find_control<QRadioButton>(this, "opt_menu", item)) {
    option->setChecked(true);
    return;
  }
  command_not_available("inp_menu_" + std::to_string(item));
}

// open_selected_page searches for its option button when the command runs, so the buttons need not
// exist yet when these handlers are set.
void Form1::install_own_commands() {
  set_command_handler("file_end", [this] { file_end_Click(); });
  for (int i = 0; i < 10; ++i)
    set_command_handler("inp_menu_" + std::to_string(i), [this, i] { open_selected_page(i); });
  // Qt flips the check mark before it emits triggered, so isChecked() already gives the new state
  // and the flag just copies it. The same holds for "forcalsaibu".
  set_command_handler("newver", [this] {
    RunFlags.check_new_version = menu_item("newver")->isChecked() ? kFlagTrue : kFlagFalse;
  });
  set_command_handler("forcalsaibu", [this] {
    RunFlags.detail_print = menu_item("forcalsaibu")->isChecked() ? kFlagTrue : kFlagFalse;
  });
  set_command_handler("help_ver", [this] { help_ver_Click(*this); });
  set_command_handler("help_rqd", [] { open_manual("操作説明.pdf"); });
  set_command_handler("help_rqds", [] { open_manual("商品概説.pdf"); });
  set_command_handler("revrec", [] { revrec_Click(); });
  // The basic-conditions page's button "部分係数" does what the menu item does.
  set_command_handler("edit_Ganma", [this] { edit_Ganma(this); });
  set_command_handler("Command1", [this] { edit_Ganma(this); });
}

}  // namespace kpz
