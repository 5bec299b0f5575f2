/*
 * Starts the main program in stages, several of which can end it: the two instance locks, the
 * update check, the input files and the loading of the window. The settings are read before the
 * update check because RunFlags.check_new_version decides whether it runs. Main reports an ended
 * start by a null window, and run_kpzmain then returns exit_code without entering the event loop.
 */
#include "main/shell/startup.h"

#include <QApplication>

#include <filesystem>
#include <string_view>

#include "main/model/app_state.h"
#include "main/shell/start_up_files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace kpz {
namespace {

constexpr int kRefused = 1;
constexpr int kRenewerEndsProgram = 3;

// The result holds no locks; those the caller had already taken are freed when its own StartUp is
// destroyed on return.
StartUp refuse(const char* title, std::string_view text) {
  message_box(title, text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
  return StartUp{nullptr, nullptr, nullptr, kRefused};
}

}  // namespace

StartUp Main() {
  ProjectInfo = {};
  AppState = {};
  RunFlags = {};

  // The window repaints while the programs it starts run.
  set_wait_callback([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); });

  StartUp start;
  std::filesystem::path lock_folder;
  start.instance = acquire_single_instance("KPZMAIN", &lock_folder);
  if (!start.instance)
    return refuse("ロードエラー", "このアプリケーションは既に起動しています。\nロックフォルダ: " + lock_folder.string());

  RunFlags.check_new_version = setting_is_true(read_setting("Settings", "VerCheckFlag", "False")) ? kFlagTrue : kFlagFalse;
  RunFlags.detail_print = setting_is_true(read_setting("Settings", "ForCalSaibuPrintFlag", "False")) ? kFlagTrue : kFlagFalse;

  enter_work_folder();
  start.work_folder_lock = acquire_folder_lock(work_folder(), "KPZMAIN");
  if (!start.work_folder_lock)
    return refuse("ロードエラー",
                  "このアプリケーションは既に起動しています。\n作業フォルダ: " + work_folder().string());

  // An updater that cannot be started or that crashes does not keep the program from starting.
  if (RunFlags.check_new_version != 0 && run_program("Renewer.exe").exited_with(kRenewerEndsProgram)) {
    // Both locks are given up here. The window is still null and exit_code still 0, so the process
    // ends normally, unlike a refusal, which ends with 1.
    start.instance.reset();
    start.work_folder_lock.reset();
    return start;
  }

  auto parical = find_work_file("PARICAL.DAT");
  if (!parical) return refuse("エラー", "PARICAL.DATファイルが不足しています。");

  auto flag = read_proposed_model_flag(*parical);
  if (!flag) return refuse("エラー", "PARICAL.DATファイルを読み込めません。");
  RunFlags.proposed_model = *flag;

  if (find_work_file("KH_TRIAL.DAT") && RunFlags.proposed_model == 1)
    return refuse("エラー", "震度トライアル計算と、提案モデル通常計算は同時考慮できません。");

  start.window = std::make_unique<Form1>();
  if (!start.window->Form_Load()) return StartUp{nullptr, nullptr, nullptr, kRefused};
  start.window->show();
  return start;
}

int run_kpzmain(int argc, char** argv) {
  QApplication application(argc, argv);
  // Declared after application so that the window is destroyed before the QApplication, as Qt
  // requires of widgets.
  StartUp start = Main();
  if (!start.window) return start.exit_code;
  // Queued, so quit runs from the event loop after the code that emitted unloaded has returned.
  QObject::connect(start.window.get(), &Form1::unloaded, &application, &QCoreApplication::quit, Qt::QueuedConnection);
  return application.exec();
}

}  // namespace kpz
