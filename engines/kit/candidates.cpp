#include "engines/kit/candidates.h"

#include <algorithm>
#include <limits>

#include "engines/kit/engine.h"
#include "platform/numfmt.h"
#include "platform/process.h"
#include "platform/textio.h"

namespace kpz::kit {

std::string candidate_request(int situation, int case_index, CandidateKind kind,
                              const std::vector<std::string>& candidates) {
  std::string out = c_format("%d\r\n%d\r\n%d\r\n", situation, case_index, static_cast<int>(kind));
  for (const auto& line : candidates) out += line + "\r\n";
  return out;
}

int parse_candidate_answer(std::string_view first_line, int count) {
  std::size_t pos = 0;
  while (pos < first_line.size() && (first_line[pos] == ' ' || first_line[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < first_line.size() && (first_line[pos] == '+' || first_line[pos] == '-')) negative = first_line[pos++] == '-';
  long value = 0;
  bool digits = false;
  for (; pos < first_line.size() && first_line[pos] >= '0' && first_line[pos] <= '9'; ++pos) {
    digits = true;
    value = value * 10 + (first_line[pos] - '0');
    if (value > std::numeric_limits<int>::max()) return -1;
  }
  if (!digits || negative) return value == 0 && digits ? 0 : -1;
  return value < count ? static_cast<int>(value) : -1;
}

namespace {

bool remembering = false;

// One kept answer a line: the kind and the candidate lines, tab-separated, then a
// tab and the chosen index. The candidate lines are formatted numbers, never tabs.
std::string answer_key(CandidateKind kind, const std::vector<std::string>& candidates) {
  std::string key = std::to_string(static_cast<int>(kind));
  for (const auto& line : candidates) key += "\t" + line;
  return key;
}

// The index kept for the key, -1 when there is none; a garbled file keeps nothing.
int recall_answer(const std::string& key, int count) {
  const auto kept = read_file_bytes(kTrialCandidateAnswersFileName);
  if (!kept) return -1;
  for (const std::string& line : split_lines(*kept)) {
    const std::size_t tab = line.rfind('\t');
    if (tab != std::string::npos && std::string_view(line).substr(0, tab) == key)
      return parse_candidate_answer(std::string_view(line).substr(tab + 1), count);
  }
  return -1;
}

// Keeping is a convenience: a file that cannot be written only means the
// question is asked again at the next step.
void keep_answer(const std::string& key, int index) {
  std::string kept = read_file_bytes(kTrialCandidateAnswersFileName).value_or("");
  kept += key + "\t" + std::to_string(index) + "\r\n";
  (void)write_file_bytes_atomic(kTrialCandidateAnswersFileName, kept);
}

}  // namespace

void remember_candidate_answers(bool on) { remembering = on; }

int ask_candidate_dialog(int situation, int case_index, CandidateKind kind, const std::vector<std::string>& candidates,
                         const CandidateMessages& messages) {
  const std::string key = remembering ? answer_key(kind, candidates) : std::string();
  if (remembering)
    if (const int kept = recall_answer(key, static_cast<int>(candidates.size())); kept >= 0) return kept;
  const std::string request = candidate_request(situation, case_index, kind, candidates);
  remove_spent_file(kCandidateFileName);
  if (!write_file_bytes_atomic(kCandidateFileName, request).empty()) stop_with_error(messages.request_not_written);
  // The answer overwrites the request; a failed start, a crash or an untouched
  // file must not pass for a choice (its first line would read as an index).
  const RunResult run = run_program("CANDPICK.EXE");
  if (run.status != RunResult::Status::Exited) stop_with_error(messages.picker_not_run);
  const auto answer = read_file_bytes(kCandidateFileName);
  if (!answer || *answer == request) stop_with_error(messages.no_answer);
  std::string_view first = *answer;
  first = first.substr(0, std::min<std::size_t>({first.find('\n'), first.size(), 255}));
  const int index = parse_candidate_answer(first, static_cast<int>(candidates.size()));
  if (index < 0) stop_with_error(messages.out_of_range);
  if (remembering) keep_answer(key, index);
  return index;
}

}  // namespace kpz::kit
