/*
 * Finds start-up files in the work folder and turns their text, and the text of stored settings,
 * into typed values. The two readers share one path: read the bytes, split them into lines, take
 * first_item of one line and convert it. They keep nullopt for a file that could not be read,
 * while missing content gives an empty text or 0, so the caller can tell the two cases apart.
 */
#include "main/shell/start_up_files.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::filesystem::path> find_work_file(std::string_view name) {
  auto found = find_file_nocase(work_folder(), name);
  std::error_code ec;
  if (!found || !std::filesystem::exists(*found, ec)) return std::nullopt;
  return found;
}

std::string first_item(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && is_blank(line[start])) ++start;
  line.remove_prefix(start);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    // Without a closing quote find gives npos and substr takes the rest of the line. Commas inside
    // the quotes stay: "a,b",c gives a,b.
    return std::string(line.substr(0, line.find('"')));
  }
  std::string_view item = line.substr(0, line.find(','));
  while (!item.empty() && is_blank(item.back())) item.remove_suffix(1);
  return std::string(item);
}

std::optional<std::string> read_program_version(const std::filesystem::path& sysver) {
  auto bytes = read_file_bytes(sysver);
  if (!bytes) return std::nullopt;
  auto lines = split_lines(*bytes);
  if (lines.empty()) return std::string();
  return from_cp932_lossy(first_item(lines.front()));
}

std::optional<std::int16_t> read_proposed_model_flag(const std::filesystem::path& parical) {
  auto bytes = read_file_bytes(parical);
  if (!bytes) return std::nullopt;
  auto lines = split_lines(*bytes);
  if (lines.size() < 2) return std::int16_t{0};
  long flag = parse_long_prefix(first_item(lines[1]));
  // The range is checked before the narrowing cast, which would turn 40000 into -25536.
  if (flag < std::numeric_limits<std::int16_t>::min() || flag > std::numeric_limits<std::int16_t>::max()) return std::int16_t{0};
  return static_cast<std::int16_t>(flag);
}

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<long> whole_number(std::string_view text) {
  text = trim(text);
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so 12x is refused instead of being read as 12. An empty text
  // fails as well, which makes an empty setting false and an empty mode 0.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool setting_is_true(std::string_view text) {
  text = trim(text);
  if (text.size() == 4) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
  }
  auto number = whole_number(text);
  return number && *number != 0;
}

std::string setting_text(bool value) { return value ? "True" : "False"; }

std::int16_t calc_mode_from_setting(std::string_view text) {
  auto number = whole_number(text);
  return number && *number == 1 ? std::int16_t{1} : std::int16_t{0};
}

}  // namespace kpz
