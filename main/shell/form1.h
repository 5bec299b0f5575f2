#pragma once
// The main window: menus, toolbar, status bar, the page containers of the input
// pages, and the Load / QueryUnload / Unload events of the program's life cycle.

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;

namespace kpz {

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kPageContainers = 12;  // tab_gm_0 .. tab_gm_11, the input pages
  static constexpr int kHoldingContainers = 2;  // tab_gm_12, tab_gm_13: never shown

  Form1();
  ~Form1() override;

  // Runs once, before the window is first shown. False when the start cannot
  // go on (the box has been shown); the program then ends.
  bool Form_Load();

  // Form variables: the page container on screen, and the highest page laid out.
  std::int16_t tab_no = 0;
  std::int16_t tabs = 0;

  // Whether KH_TRIAL.DAT was there when the window loaded.
  bool kh_trial_mode() const { return kh_trial_mode_; }

  QWidget* client_area() const { return client_; }  // parent of the pages; twips from its top left
  QTabWidget* tab_gm(int index) const;
  QToolBar* Toolbar1() const { return toolbar_; }
  QAction* toolbar_button(int index) const;  // 1..9
  QAction* menu_item(const QString& name) const;
  QAction* mnuRecentFile(int index) const { return menu_item("mnuRecentFile_" + QString::number(index)); }

  // Panel 1 of the status bar stv_gm, where input hints appear.
  void set_status_text(const QString& text);
  QString status_text() const;

  // "Velkor5(部分係数法) Ver." + AppState.program_version + " - " + AppState.project_name.
  void show_project_caption();

  // A command of a menu item or toolbar button, by the item's name ("file_new",
  // "mnuCal", "inp_menu_3"). Commands without a handler say they are not
  // available yet.
  void set_command_handler(const std::string& name, std::function<void()> handler);
  // The handler set for the command; empty when there is none.
  std::function<void()> command_handler(const std::string& name) const;
  void run_command(const std::string& name);

  void Toolbar1_ButtonClick(int index);
  void file_end_Click();

  // Ends the program at once, without the closing events: nothing is asked and
  // no setting is written (an unreadable partial-factor file, for one).
  void end_program_at_once();

 signals:
  // The Unload event has run; the program ends.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void create_client_area();
  void create_menus();
  void create_toolbar();
  void create_status_bar();
  void create_page_containers();
  void install_own_commands();
  QAction* add_command(QMenu* menu, const char* name, const QString& caption);
  void command_not_available(const std::string& name);

  void centre_on_screen();
  void enable_slab_toolbar_button();
  void show_anchor_slab_controls();
  void arrange_normal_layout();
  void arrange_trial_layout();
  void delete_stale_work_files();
  void open_selected_page(int item);

  bool Form_QueryUnload();
  void Form_Unload();

  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QLabel* status_panel_ = nullptr;
  QTabWidget* pages_[kPageContainers + kHoldingContainers] = {};
  std::map<std::string, std::function<void()>> commands_;
  std::map<std::string, QString> captions_;
  bool kh_trial_mode_ = false;
  bool unloaded_ = false;
};

}  // namespace kpz
