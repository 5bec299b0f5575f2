/*
 * Turns typed text into numbers, and numbers into text or bounded integers. Both readers first
 * fold full-width characters to half-width and then let one scanner measure how much of the text
 * is a number, so they accept the same notation: one takes the leading part, the other insists on
 * the whole text. Only the measured part reaches the parser, and a result that is not finite
 * counts as no number.
 */
#include "main/widgets/number_text.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/numfmt.h"

namespace kpz {
namespace {

bool is_blank(QChar c) { return c == ' ' || c == '\t' || c == QChar(0x3000); }

// The length of the number at the text's start (sign, digits, point, exponent),
// 0 when no digit is there.
qsizetype number_prefix(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  qsizetype digits = 0;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  }
  // A sign or a point alone is no number: "-." has no digit and gives 0, while "5." and ".5" both
  // pass.
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is scanned with its own index, so an incomplete one is left out: "12e+" gives
    // 2, "12e+3" gives 5.
    qsizetype j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    qsizetype exponent_digits = 0;
    while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j, ++exponent_digits;
    if (exponent_digits > 0) i = j;
  }
  return i;
}

}  // namespace

QString half_width_number_text(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
      c = QChar(u - 0xFF10 + '0');
    else if (u == 0xFF0E)
      c = '.';
    else if (u == 0xFF0D || u == 0x2212)
      c = '-';
    else if (u == 0xFF0B)
      c = '+';
    else if (u == 0xFF45 || u == 0xFF25)
      c = 'e';
    else if (u == 0x3000)
      c = ' ';
  }
  return out;
}

double leading_number(const QString& text) {
  QString t = half_width_number_text(text);
  qsizetype start = 0;
  while (start < t.size() && is_blank(t[start])) ++start;
  t = t.mid(start);
  const qsizetype length = number_prefix(t);
  if (length == 0) return 0;
  const double value = parse_double_prefix(t.left(length).toStdString());
  return std::isfinite(value) ? value : 0;
}

std::optional<double> whole_number(const QString& text) {
  const QString t = half_width_number_text(text).trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Equal lengths mean that nothing is left over: "1.5m" measures 3 of 4 characters and is
  // refused.
  if (number_prefix(t) != t.size()) return std::nullopt;
  const double value = parse_double_prefix(t.toStdString());
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool blank_text(const QString& text) {
  for (QChar c : text)
    if (!is_blank(c)) return false;
  return true;
}

QString format_number(double value, const QString& pattern) {
  return QString::fromStdString(format_pattern(value, pattern.toStdString()));
}

std::int16_t to_int16_half_even(double value) {
  // NaN and both infinities give 0; only finite values are held at the limits.
  if (!std::isfinite(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<std::int16_t>(rounded);
}

std::optional<std::int32_t> to_int32_half_even(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);
  // Rounding comes first, so 2147483647.5 becomes 2147483648 and gives nullopt; past this test the
  // cast stays within the type's range.
  if (rounded > 2147483647.0 || rounded < -2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace kpz
