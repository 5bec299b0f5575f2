#pragma once
// Deformed-bar table of the anchor-slab section checks, the common error and
// the text form of the string getters.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kpz {

struct BanBar {
  const char* name;
  double diameter_mm;   // nominal diameter φ
  double perimeter_cm;  // nominal perimeter
};

inline constexpr int kBanBarCount = 13;
inline constexpr std::array<BanBar, kBanBarCount> kBanBars{{
    {"D6", 6.35, 2.0},   {"D10", 9.53, 3.0},  {"D13", 12.7, 4.0}, {"D16", 15.9, 5.0},
    {"D19", 19.1, 6.0},  {"D22", 22.2, 7.0},  {"D25", 25.4, 8.0}, {"D29", 28.6, 9.0},
    {"D32", 31.8, 10.0}, {"D35", 34.9, 11.0}, {"D38", 38.1, 12.0}, {"D41", 41.3, 13.0},
    {"D51", 50.8, 16.0},
}};
inline constexpr double kBanPi = 3.14159265358979;

// A section check that cannot be carried out: a zero divisor in the data, an
// index out of range. The object's results are then not valid.
class BanCheckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text that the string getters return: decimal, no trailing zeros, and
// exact (it reads back as the same double); ban_value turns it back.
std::string ban_text(double value);
double ban_value(std::string_view text);

// a / b, refusing a zero or non-finite outcome of bad data.
double ban_div(double a, double b, const char* what);
// b itself, refusing zero or a non-finite value as a divisor.
double ban_nz(double b, const char* what);
// x itself, refusing an infinite or NaN outcome.
double ban_fin(double x, const char* what);
// Throws unless 0 <= index <= last.
void ban_index(int index, int last, const char* what);
// The bar-area, perimeter shares of one size at a pitch (mm), per metre.
double ban_bar_area(int size, double pitch);
double ban_bar_perimeter(int size, double pitch);

}  // namespace kpz
