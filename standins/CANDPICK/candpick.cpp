#include "standins/CANDPICK/candpick.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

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

std::optional<Request> read_request() {
  const auto bytes = read_file_bytes(kFileName);
  return bytes ? parse_request(*bytes) : std::nullopt;
}

int write_answer(const std::string& answer) {
  return write_file_bytes_atomic(kFileName, answer + "\r\n").empty() ? 0 : 1;
}

int answer_from_script(const Request& request) {
  // A scripted answer goes to the engine as given, so its own checks can be
  // exercised; with no answer the list's initial selection, the first, stands.
  const std::string answer = trim(scripted_dialog_answer(request_title(request.kind)).value_or("0"));
  if (answer == "Cancel") return 1;
  return write_answer(answer);
}

int run_candpick() {
  // Only a scripted answer to a readable request is given here. A person's
  // question and the refusal of a garbled request go to the dialog program, so
  // that this static program links neither the box nor the module loader.
  if (is_headless())
    if (const auto request = read_request()) return answer_from_script(*request);
  const RunResult result = run_executable(program_folder() / kWindowProgram, {}, std::filesystem::current_path());
  if (result.status == RunResult::Status::Exited) return result.exit_code;
  std::fprintf(stderr, "%s\n", describe_failure(kWindowProgram, result).c_str());
  return 1;
}

}  // namespace kpz::candpick
