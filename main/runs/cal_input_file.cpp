/*
 * Collects the lines of a condition file in memory and hands them to the text writer in one go.
 * Keyed values become text through the cal_ functions and then pass through fixed, which joins
 * text and key and appends the line. Lines are only ever appended, so the order of calls is the
 * order in the file.
 */
#include "main/runs/cal_input_file.h"

#include "platform/basic_print.h"
#include "platform/numfmt.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

namespace kpz {

std::string cal_integer(long long value) { return basic_print(value); }

std::string cal_raw_real(double value) { return basic_print(value); }

std::string cal_formatted(double value, std::string_view pattern) {
  // The trailing blanks are cut off before formatting and put back after it, so 12.5 with "###0.00
  // " becomes "12.50" plus one blank.
  std::string_view digits = pattern;
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  std::string text = format_pattern(value, digits);
  text.append(pattern.size() - digits.size(), ' ');
  return text;
}

std::string cal_name_text(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // Trimming follows the line-break replacement, so a break at either end goes too, and precedes
  // the "$" test, so a "$" behind leading blanks is still caught.
  text = std::string(trim_blanks(text));
  if (text.empty()) return {};
  if (text.front() == '$') text.replace(0, 1, "＄");
  return text;
}

void CalInputFile::header(std::string_view suffix) {
  lines_.push_back("$プログラム名:Dorvan" + std::string(suffix));
  lines_.push_back("2");
}

void CalInputFile::line(std::string text) { lines_.push_back(std::move(text)); }

void CalInputFile::integer(long long value, std::string_view key) { fixed(cal_integer(value), key); }

void CalInputFile::raw_real(double value, std::string_view key) { fixed(cal_raw_real(value), key); }

void CalInputFile::formatted(double value, std::string_view pattern, std::string_view key) {
  fixed(cal_formatted(value, pattern), key);
}

void CalInputFile::fixed(std::string_view text, std::string_view key) {
  lines_.push_back(std::string(text) + std::string(key));
}

void CalInputFile::name(std::string_view text, std::string_view key) { fixed(cal_name_text(text), key); }

std::string CalInputFile::write(const std::filesystem::path& file) const {
  return write_text_lines(file, lines_);
}

void CalInputFile::trial_switch(ChainRun run) {
  if (run != ChainRun::Single) integer(run == ChainRun::TrialStep ? 1 : 2, "$トライアル計算SW");
}

}  // namespace kpz
