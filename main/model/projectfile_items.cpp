#include "main/model/projectfile_items.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Length of the UTF-8 sequence a byte opens (1 for a stray continuation byte).
std::size_t sequence_length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// A decimal number as the reading statements accept it: sign, digits with an
// optional point, an optional exponent (E or D); nothing else around it.
std::optional<double> parse_number(std::string_view text) {
  std::string normal;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') normal += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    normal += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') normal += text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    int exponent_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') normal += text[i++], ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) return std::nullopt;
  return value;
}

std::string quote_for_message(std::string_view text) {
  return "「" + take_characters(text, 20) + (text.size() > 20 ? "…" : "") + "」";
}

}  // namespace

std::string format_project_real(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string shortest(buffer, result.ptr);
  if (shortest.size() <= kProjectRealWidth) return shortest;

  // Too long for CONDPRINT's cells (float noise such as 2.9000000000000004, or a
  // thirds value): the text of at most the width that comes closest to the value,
  // in plain or exponent form, fewer digits first when two are equally close.
  std::string best;
  double best_error = 0;
  auto consider = [&](std::chars_format format, int precision) {
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (written.ec != std::errc()) return;
    std::string text(buffer, written.ptr);
    if (format == std::chars_format::fixed && text.find('.') != std::string::npos) {
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
    }
    if (text.size() > kProjectRealWidth) return;
    double back = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), back);
    if (parsed.ec != std::errc() || back == 0.0) return;  // beyond the range, or every digit lost
    const double error = std::fabs(back - value);
    if (best.empty() || error < best_error || (error == best_error && text.size() < best.size())) {
      best = text;
      best_error = error;
    }
  };
  for (int precision = 1; precision <= 17; ++precision) consider(std::chars_format::general, precision);
  for (int decimals = 0; decimals <= 17; ++decimals) consider(std::chars_format::fixed, decimals);
  // Only a value at the very ends of the range has no such text: keep it whole.
  return best.empty() ? shortest : best;
}

std::string clean_project_text(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      plain += '\'';
    } else if (byte < 0x20 || byte == 0x7F) {
      plain += ' ';
    } else {
      plain += c;
    }
  }
  // Through CP932 and back: what cannot be stored becomes "?", and a character
  // with two Unicode forms takes the one a reader gives back.
  return from_cp932_lossy(to_cp932_lossy(plain));
}

std::string take_characters(std::string_view text, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t n = 0; n < count && position < text.size(); ++n) {
    position += sequence_length(static_cast<unsigned char>(text[position]));
  }
  return std::string(text.substr(0, std::min(position, text.size())));
}

std::string fit_characters(std::string_view text, std::size_t width) {
  std::string result = take_characters(text, width);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < result.size(); i += sequence_length(static_cast<unsigned char>(result[i]))) {
    ++characters;
  }
  result.append(width - characters, ' ');
  return result;
}

std::vector<ProjectItem> split_project_items(const std::vector<std::string>& lines) {
  std::vector<ProjectItem> items;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const int line_number = static_cast<int>(index + 1);
    std::size_t position = 0;
    while (position < line.size() && is_blank(line[position])) ++position;
    if (position == line.size()) continue;
    while (true) {
      while (position < line.size() && is_blank(line[position])) ++position;
      ProjectItem item;
      item.line = line_number;
      if (position < line.size() && line[position] == '"') {
        const auto close = line.find('"', position + 1);
        if (close == std::string_view::npos) {
          throw ProjectFormatError("文字列を閉じる引用符がありません。", line_number);
        }
        item.text = std::string(line.substr(position + 1, close - position - 1));
        item.quoted = true;
        position = close + 1;
        while (position < line.size() && is_blank(line[position])) ++position;
        if (position < line.size() && line[position] != ',') {
          throw ProjectFormatError("文字列の後に区切りのない文字があります。", line_number);
        }
      } else {
        const auto comma = line.find(',', position);
        const auto end = comma == std::string_view::npos ? line.size() : comma;
        std::string_view raw = line.substr(position, end - position);
        while (!raw.empty() && is_blank(raw.back())) raw.remove_suffix(1);
        item.text = std::string(raw);
        position = end;
      }
      items.push_back(std::move(item));
      if (position >= line.size()) break;
      ++position;  // the comma; one at the very end opens an empty last item
    }
  }
  return items;
}

int ProjectItemCursor::line() const {
  if (items_.empty()) return 0;
  return items_[std::min(next_, items_.size() - 1)].line;
}

const ProjectItem& ProjectItemCursor::take(const char* wanted) {
  if (at_end()) {
    throw ProjectFormatError(std::string("ファイルが途中で終わっています（") + wanted + "が足りません）。",
                             items_.empty() ? 0 : items_.back().line);
  }
  return items_[next_++];
}

double ProjectItemCursor::number(const ProjectItem& item, const char* wanted) {
  std::optional<double> value;
  if (!item.quoted) value = parse_number(item.text);
  if (!value) {
    throw ProjectFormatError(std::string(wanted) + "が必要な位置に" + quote_for_message(item.text) + "があります。",
                             item.line);
  }
  return *value;
}

std::string ProjectItemCursor::text() { return take("文字列").text; }

double ProjectItemCursor::real() {
  const ProjectItem& item = take("数値");
  const double value = number(item, "数値");
  // Beyond this no field can hold it, and the condition files could not carry it.
  if (!fits_a_field(value))
    throw ProjectFormatError("数値の範囲を超える値" + quote_for_message(item.text) + "があります。", item.line);
  return value;
}

std::int16_t ProjectItemCursor::int16() {
  const ProjectItem& item = take("整数");
  // A real in an integer place rounds half to even, as the reading statements did.
  const double value = std::nearbyint(number(item, "整数"));
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    throw ProjectFormatError("整数の範囲を超える値" + quote_for_message(item.text) + "があります。", item.line);
  }
  return static_cast<std::int16_t>(value);
}

std::int32_t ProjectItemCursor::int32() {
  const ProjectItem& item = take("整数");
  const double value = std::nearbyint(number(item, "整数"));
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw ProjectFormatError("整数の範囲を超える値" + quote_for_message(item.text) + "があります。", item.line);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace kpz
