#include "standins/CANDPICK/candpick.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_module.h"
#include "platform/text_tools.h"
#include "platform/textio.h"
#include "standins/CANDPICK/candpick_window.h"

namespace kpz::candpick {
namespace {

std::string trim(std::string_view text) { return std::string(trim_blanks(text, " \t\r")); }

bool is_integer(std::string_view text) {
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The dialog, from its module: the candidate levels, highest first as the
// engine lists them. nullopt when cancelled or when the module cannot be loaded.
std::optional<int> ask_person(const Request& request) {
  const auto show = reinterpret_cast<KpzCandpickWindowFunction>(program_module_symbol(kWindowModule, kWindowSymbol));
  if (!show) return std::nullopt;
  const std::string caption = describe_request(request);
  std::vector<std::string> entries;
  for (const auto& level : request.levels) entries.push_back(describe_candidate(request.kind, level));
  std::vector<const char*> pointers;
  for (const auto& entry : entries) pointers.push_back(entry.c_str());
  const std::string title = step_title(request_title(request.kind));
  const KpzCandpickRequest window{title.c_str(), caption.c_str(), pointers.data(), static_cast<int>(pointers.size())};
  const int chosen = show(&window);
  if (chosen < 0) return std::nullopt;
  return chosen;
}

using AskPerson = std::optional<int> (*)(const Request&);

int answer_request(AskPerson ask);

}  // namespace

const char* request_title(int kind) {
  switch (kind) {
    case 1:
      return "最大曲げモーメント位置の選択";
    case 2:
      return "つりあい深さの選択";
    default:
      return kTitle;
  }
}

std::string describe_candidate(int kind, std::string_view line) {
  if (kind != 1) return trim(line) + " m";
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return trim(line) + " m";
  return trim(line.substr(0, comma)) + " m   M = " + trim(line.substr(comma + 1)) + " kN·m/m";
}

std::optional<Request> parse_request(std::string_view bytes) {
  const auto lines = split_lines(bytes);
  if (lines.size() < 4) return std::nullopt;
  Request request;
  int* header[] = {&request.situation, &request.case_index, &request.kind};
  for (int i = 0; i < 3; ++i) {
    const std::string value = trim(lines[i]);
    if (!is_integer(value)) return std::nullopt;
    *header[i] = static_cast<int>(parse_long_prefix(value));
  }
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::string level = trim(lines[i]);
    if (!level.empty()) request.levels.push_back(std::move(level));
  }
  if (request.levels.empty()) return std::nullopt;
  return request;
}

std::string describe_request(const Request& request) {
  static const char* const cases[] = {"根入れ長計算用", "矢板応力計算用", "設計用値=特性値", "船舶の牽引力計算用"};
  std::string text = request.situation == 1 ? "地震時" : "常時";
  if (request.case_index >= 0 && request.case_index < 4) text += std::string("  <") + cases[request.case_index] + ">";
  switch (request.kind) {
    case 1:
      text += "\nせん断力０点の候補が複数あります。最大曲げモーメントとする位置を選んでください。";
      break;
    case 2:
      text += "\nつりあい深さの候補が複数あります。採用する位置を選んでください。";
      break;
    default:
      text += "\n仮想海底面の候補が複数あります。採用する位置を選んでください。";
  }
  return text;
}

namespace {

int answer_request(AskPerson ask) {
  const auto bytes = read_file_bytes(kFileName);
  const auto request = bytes ? parse_request(*bytes) : std::nullopt;
  if (!request) {
    message_box(kTitle, "候補ファイル(CANDPICK.DAT)を読めません。",
                {BoxIcon::Error, BoxButtons::Ok, std::nullopt, true});
    return 1;
  }
  std::string answer;
  if (is_headless()) {
    // A scripted answer goes to the engine as given, so its own checks can be
    // exercised; with no answer the list's initial selection, the first, stands.
    answer = trim(scripted_dialog_answer(request_title(request->kind)).value_or("0"));
    if (answer == "Cancel") return 1;
  } else {
    const auto chosen = ask(*request);
    if (!chosen) return 1;
    answer = std::to_string(*chosen);
  }
  if (!write_file_bytes_atomic(kFileName, answer + "\r\n").empty()) return 1;
  return 0;
}

}  // namespace

int run_candpick() {
  if (is_headless()) return answer_request(nullptr);
  // A static program cannot load the dialog module: the dialog program asks.
  const RunResult result = run_executable(program_folder() / kWindowProgram, {}, std::filesystem::current_path());
  if (result.status == RunResult::Status::Exited) return result.exit_code;
  std::fprintf(stderr, "%s\n", describe_failure(kWindowProgram, result).c_str());
  return 1;
}

int run_candpick_window() { return answer_request(ask_person); }

}  // namespace kpz::candpick
