/*
 * Carries out the small menu commands, most of which hand the work to another program or to the
 * help window. Printing and updating run a child program and decide by its exit code what to do
 * next. The manual and revision-history commands first work out a path and then choose how to show
 * it. install_utility_commands binds part of these handlers to command names on the form,
 * capturing the form by reference.
 */
#include "main/shell/utility_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "main/model/app_state.h"
#include "main/shell/about.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/settlement.h"
#include "platform/desktop.h"
#include "platform/help_window.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// Strips spaces and tabs only; a text of blanks alone becomes empty, which
// revision_history_document treats as no document.
std::string trimmed(std::string text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

// Compares the path texts without touching the disk, so both paths must already be canonical. With
// folder /p, the file /p/docs/a.txt gives docs/a.txt and counts as inside, while /q/a.txt gives
// ../q/a.txt and does not. An empty result means that no relative path exists, for example between
// different drives.
bool lies_inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

constexpr const char* kPrintTitle = "帳票印刷";
constexpr const char* kUpdateTitle = "最新バージョンの確認";
constexpr int kRenewerEndsProgram = 3;

// Enables the main window and gives it the focus however the wait ends.
class WindowDisabled {
 public:
  explicit WindowDisabled(Form1& form) : form_(form) { form_.setEnabled(false); }
  ~WindowDisabled() {
    form_.setEnabled(true);
    form_.activateWindow();
    form_.setFocus();
  }
  // Not copyable: a second copy would enable the window when it is destroyed, while the first
  // still means to keep it disabled.
  WindowDisabled(const WindowDisabled&) = delete;
  WindowDisabled& operator=(const WindowDisabled&) = delete;

 private:
  Form1& form_;
};

// The run copies of the last calculation against the current data.
bool data_changed_since_calculation() {
  constexpr std::pair<const char*, const char*> kPairs[] = {{"CAL_RQD.DAT", "EDT_RQD.DAT"},
                                                            {"KOUYAITA.APD", "EDT_KYT.DAT"},
                                                            {"PCYAITA.APD", "EDT_PCYT.DAT"},
                                                            {"HROKS.APD", "EDT_HRKS.DAT"},
                                                            {"CAL_GMMA.DAT", "EDT_GMMA.DAT"}};
  bool changed = false;
  // cmp_file stands left of ||, so all five pairs are compared even after one has differed.
  for (const auto& [run_copy, current] : kPairs) changed = cmp_file(run_copy, current) || changed;
  return changed;
}

}  // namespace

// The position in this table is the n of cmdHelp_n, so inserting or moving an entry changes which
// page the later buttons open. Too many entries fail to compile, but too few would leave null
// pointers at the end, so kHelpPages must change together with the list.
const std::array<const char*, kHelpPages> kHelpPageFiles = {
    "第１タブ（設計条件１）.htm",
    "第２タブ（設計条件２）.htm",
    "第３タブ（高さ条件１）.htm",
    "第４タブ（高さ条件２－控え矢板・直杭）.htm",
    "第４タブ（高さ条件２－控え版）.htm",
    "第４タブ（高さ条件２－控え組杭）.htm",
    "第１タブ（変動状態1）.htm",
    "第２タブ（変動状態2）.htm",
    "第１タブ（前面矢板）.htm",
    "第２タブ（矢板任意）.htm",
    "第３タブ（鋼管指定）.htm",
    "第４タブ（PC矢板任意）.htm",
    "第１タブ（タイ材）.htm",
    "第２タブ（腹おこし材）.htm",
    "第１タブ（控え矢板・直杭－条件１）.htm",
    "第２タブ（控え矢板・直杭－条件２）.htm",
    "第３タブ（控え矢板・直杭－矢板任意）.htm",
    "第４タブ（控え矢板・直杭－鋼管杭指定）.htm",
    "第５タブ（控え矢板・直杭－PC矢板任意）.htm",
    "第６タブ（控え矢板・直杭－H形鋼指定）.htm",
    "第１タブ（控え版－条件）.htm",
    "第２タブ（控え版－安全係数）.htm",
    "第１タブ（控え組杭－条件）.htm",
    "第２タブ（控え組杭－杭条件）.htm",
    "第３タブ（控え組杭－支持力条件）.htm",
    "第１タブ（腐食）.htm",
    "第１タブ（陸側）.htm",
    "第２タブ（海側）.htm",
    "第３タブ（裏込め形状）.htm",
    "第４タブ（置換え土層）.htm",
    "第１タブ（陸側土層）.htm",
    "第２タブ（海側土層）.htm",
    "第３タブ（置換え土層）.htm",
    "第４タブ（控え版－主働側）.htm",
    "第５タブ（控え版－受働側）.htm",
    "第１タブ（その他外力）.htm",
    "第１タブ（模式図）.htm",
};

void file_print_Click(Form1& form) {
  enter_work_folder();
  // The pages are stored before the snapshots are written, so that the EDT_ files hold what is
  // still on screen. data_changed_since_calculation reads those files further down and would
  // otherwise compare old data.
  store_all_pages();
  write_snapshots("EDT_");  // a snapshot that could not be written compares as changed
  std::error_code ec;
  if (!std::filesystem::exists(work_folder() / "CAL_RQD.DAT", ec)) {
    message_box(kPrintTitle, "未計算の為、印刷する帳票はありません。",
                {BoxIcon::Information, BoxButtons::Ok, std::nullopt, false});
    return;
  }
  if (data_changed_since_calculation())
    message_box(kPrintTitle, "前回の計算よりデータが更新されています。\n前回の計算結果の印刷を行います。",
                {BoxIcon::Information, BoxButtons::Ok, std::nullopt, false});

  RunResult result;
  {
    // The inner block ends the guard's life right after the run, so the main window is enabled
    // again before a failure box is shown.
    WindowDisabled disabled(form);
    result = run_program("PGSHOW.EXE", {"/PDTOPEN"});
  }
  if (!result.exited_with(0) && !result.exited_with(1))
    message_box(kPrintTitle, describe_failure("PGSHOW.EXE", result),
                {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

void update_Click(Form1& form) {
  enter_work_folder();
  // Checked before the updater starts, because a close it asks for skips the save question and
  // would lose the changes.
  if (project_changed(form)) {
    message_box("確認", "入力データが変更されています。\n最新バージョンの確認を実行するには、データの保存が必要です。",
                {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
    return;
  }
  // The close the updater may ask for has nothing to save.
  AppState.ask_save_on_close = kFlagFalse;
  const RunResult result = run_program("Renewer.exe", {"/update"});
  // On this exit code ask_save_on_close stays cleared while the window closes. After any other
  // result it is set again below, so a later close by the user asks as usual.
  if (result.exited_with(kRenewerEndsProgram)) {
    form.close();
    return;
  }
  AppState.ask_save_on_close = kFlagTrue;
  // An updater that ran to its end is not reported on here, whatever its exit code; the box is for
  // one that did not start or did not exit normally.
  if (result.status != RunResult::Status::Exited)
    message_box(kUpdateTitle, describe_failure("Renewer.exe", result),
                {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

std::optional<std::filesystem::path> help_page_path(int index) {
  if (index < 0 || index >= kHelpPages) return std::nullopt;
  return program_folder() / "help" / kHelpPageFiles[static_cast<std::size_t>(index)];
}

void cmdHelp_Click(int index) {
  if (auto page = help_page_path(index)) show_help_page(*page);
}

void install_utility_commands(Form1& form) {
  form.set_command_handler("file_print", [&form] { file_print_Click(form); });
  form.set_command_handler("update", [&form] { update_Click(form); });
  form.set_command_handler("set_settlement", [&form] { set_settlement_Click(form); });
  // i is captured by value because the handlers run after the loop has ended; a reference to it
  // would dangle.
  for (int i = 0; i < kHelpPages; ++i)
    form.set_command_handler("cmdHelp_" + std::to_string(i), [i] { cmdHelp_Click(i); });
}

void help_ver_Click(Form1& form) {
  frmAbout about(&form);
  about.exec();
}

void open_manual(std::string_view file_name) {
  const auto manual = program_folder() / std::string(file_name);
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be examined counts as missing and
  // leads on to the HTML source.
  if (std::filesystem::exists(manual, ec) && shell_open(manual)) return;
  // No PDF viewer answers: the HTML the manual is printed from, in the help window.
  if (show_help_page(manual_source_path(file_name))) return;
  message_box(kProgramTitle, "pdfファイルに関連づけられたアプリケーションが見つかりません",
              {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

std::filesystem::path manual_source_path(std::string_view file_name) {
  return program_folder() / "manuals" / std::filesystem::path(std::string(file_name)).replace_extension(".html");
}

std::optional<std::filesystem::path> revision_history_document() {
  auto lines = read_text_lines(work_folder() / "Renewer.inf");
  // Seven lines are needed because the name is taken from index 6.
  if (!lines || lines->size() < 7) return std::nullopt;
  std::string name = trimmed((*lines)[6]);
  // Backslashes become slashes so that docs\rev.txt is split into folder and file also where a
  // backslash is an ordinary character.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  const auto folder = std::filesystem::weakly_canonical(program_folder(), ec);
  if (ec) return std::nullopt;
  // Resolves links and .. parts before the inside test, which looks only at the text. If name is
  // an absolute path, the / operator drops folder and yields name alone, so the test below decides
  // about that case too.
  const auto document = std::filesystem::weakly_canonical(folder / name, ec);
  if (ec || !lies_inside(document, folder)) return std::nullopt;
  return document;
}

void revrec_Click() {
  // In the program's own window, as the help pages: a machine may have no text viewer.
  const auto document = revision_history_document();
  if (!document) return;
  std::string extension = document->extension().string();
  // Lower case first, so that .HTM is shown as HTML as well.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".htm" || extension == ".html") show_help_page(*document);
  else show_help_text(*document);
}

}  // namespace kpz
