/*
 * Converts numbers to exact text and back, guards divisors, results and indices by throwing
 * BanCheckError with the caller's label, and derives bar area and perimeter per metre from the bar
 * table. The number guards return the value they checked, so they can sit inside a longer
 * expression.
 */
#include "main/anchorslab/ban_bars.h"

#include <charconv>
#include <cmath>
#include <string>

#include "main/model/helpers.h"

namespace kpz {

std::string ban_text(double value) {
  // The shortest text that reads back as the same double; the stored values
  // are rounded, so this is their plain decimal form.
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

double ban_value(std::string_view text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    throw BanCheckError("数値ではありません: " + std::string(text));
  }
  return value;
}

double ban_div(double a, double b, const char* what) {
  if (b == 0 || !std::isfinite(b) || !std::isfinite(a)) {
    throw BanCheckError(std::string("0で割る計算になります: ") + what);
  }
  double q = a / b;
  if (!std::isfinite(q)) throw BanCheckError(std::string("計算値が大きすぎます: ") + what);
  return q;
}

double ban_nz(double b, const char* what) {
  // An infinite divisor is refused along with zero, as it would otherwise turn a finite dividend
  // into a plausible 0.
  if (b == 0 || !std::isfinite(b)) throw BanCheckError(std::string("0で割る計算になります: ") + what);
  return b;
}

double ban_fin(double x, const char* what) {
  if (!std::isfinite(x)) throw BanCheckError(std::string("計算値が大きすぎます: ") + what);
  return x;
}

void ban_index(int index, int last, const char* what) {
  if (index < 0 || index > last) {
    throw BanCheckError(std::string("番号が範囲外です: ") + what + " " + std::to_string(index));
  }
}

double ban_bar_area(int size, double pitch) {
  ban_index(size, kBanBarCount - 1, "bar size");
  double phi = kBanBars[size].diameter_mm;
  // One bar's area in mm2 is scaled to a metre by 1000 / pitch and brought to cm2: 12.7 mm at 200
  // gives 126.68 * 5 / 100 = 6.33.
  return marume(ban_div(phi * (phi * kBanPi) / 4 * 1000, pitch, "bar area") / 100, 2);
}

double ban_bar_perimeter(int size, double pitch) {
  ban_index(size, kBanBarCount - 1, "bar size");
  // A perimeter of 4 cm at a pitch of 200 gives 40 * 1000 / 200 / 10 = 20 cm per metre.
  return marume(ban_div(kBanBars[size].perimeter_cm * 10 * 1000, pitch, "bar perimeter") / 10, 1);
}

}  // namespace kpz
