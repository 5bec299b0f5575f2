/*
 * Builds the eight-line run stamp and writes it with write_text_lines. The base name passes
 * through unchanged, while fixed_field brings the title to a width counted in characters and not
 * in bytes, which matters for Japanese text.
 */
#include "main/runs/cal_file_info.h"

#include "main/model/app_state.h"
#include "main/runs/calc_chain.h"
#include "platform/basic_print.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// Length in characters of a UTF-8 text (lead bytes counted).
std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The text as a fixed-length field of width characters.
std::string fixed_field(std::string_view text, std::size_t width) {
  std::size_t characters = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    // The end moves by whole characters, so a cut never splits one. "あbc" at width 2 moves it from
    // 0 to 3 to 4 and keeps "あb".
    if (characters == width) break;
    ++characters;
    end = next;
  }
  std::string field(text.substr(0, end));
  // The loop took at most width characters, so this unsigned difference cannot wrap below zero.
  field.append(width - character_count(field), ' ');
  return field;
}

}  // namespace

std::vector<std::string> run_stamp_lines(std::string_view base_name, std::string_view title) {
  std::vector<std::string> lines{std::string(base_name), fixed_field(title, kRunStampTitleChars)};
  for (int i = 0; i < 6; ++i) lines.push_back(basic_print(0));
  return lines;
}

std::string write_run_stamp(const std::filesystem::path& file, std::string_view base_name, std::string_view title) {
  return write_text_lines(file, run_stamp_lines(base_name, title));
}

std::string write_run_stamp(const std::filesystem::path& file) {
  return write_run_stamp(file, project_base_name(AppState.project_path), ProjectInfo.title);
}

}  // namespace kpz
