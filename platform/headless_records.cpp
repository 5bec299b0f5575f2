/*
 * Supplies scripted answers and the one-line records that log them. The answer file is itself the
 * queue: each take removes its first line, so the order of questions must match the order of
 * lines. Titles and answers are escaped before they enter a tab-separated record.
 */
#include "platform/headless_records.h"

#include <cstdio>
#include <cstdlib>

#include "platform/msgbox.h"
#include "platform/textio.h"

namespace kpz {

std::string record_field(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Only a CR directly before LF is dropped, as the LF then writes the "\n"; a lone CR becomes
    // "\x0D".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      // U+0085 is the two bytes C2 85 in UTF-8; the extra step keeps the second from being copied
      // on its own. The three-byte separators below skip two.
      out += "\\u0085";
      ++i;
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA8") {
      out += "\\u2028";
      i += 2;
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA9") {
      out += "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> take_answer_line() {
  const char* name = std::getenv("KPZ_ANSWERS");
  if (!name || !*name) return std::nullopt;
  auto bytes = read_file_bytes(name);
  if (!bytes || bytes->empty()) return std::nullopt;
  auto end = bytes->find('\n');
  // Without a line end the whole remainder is the answer, and an empty file is left, which the
  // next call treats as no answer.
  std::string line = bytes->substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string rest = end == std::string::npos ? std::string() : bytes->substr(end + 1);
  // Writing the rest back moves the queue on: "Yes\nNo\n" returns "Yes" and leaves "No\n" for the
  // next question.
  write_file_bytes_atomic(name, rest);
  return line;
}

std::string step_title(std::string_view title) {
  const char* coefficient = std::getenv(kTrialStepVariable);
  if (!coefficient || !*coefficient) return std::string(title);
  return std::string(title) + " (設計震度 " + coefficient + ")";
}

std::optional<std::string> scripted_dialog_answer(std::string_view title) {
  if (!is_headless()) return std::nullopt;
  auto line = take_answer_line();
  // The record is written even when no line was left; it then looks the same as one for an empty
  // line.
  std::string record = "KPZDLG\t" + record_field(step_title(title)) + "\t" + record_field(line.value_or("")) + "\n";
  std::fputs(record.c_str(), stderr);
  std::fflush(stderr);
  return line;
}

}  // namespace kpz
