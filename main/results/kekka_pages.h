#pragma once
// What the calculation summary shows: the texts of its label arrays and the
// visible tabs, computed from a result set without any window.

#include <array>
#include <string>

#include "main/results/kekka_results.h"

namespace kpz {

inline constexpr const char* kMarkMet = "○";
inline constexpr const char* kMarkFailed = "×";
inline constexpr const char* kNoValue = "─";

struct KekkaTexts {
  // Every data and name label starts at "─": a cell no rule writes shows it.
  std::array<std::string, 8> lblZen;
  std::array<std::string, 12> lblTai;
  std::array<std::string, 14> lblHra;
  std::array<std::string, 17> lblHke;
  std::array<std::string, 28> lblHkm;
  std::array<std::string, 22> lblSiji;
  std::array<std::string, 49> lblTitle;  // captions, some set by the rules
  std::array<bool, 6> tab_visible{};
  std::array<bool, 17> lblHke_visible{};
  bool lblTitle16_visible = true;
  bool lblTitle17_visible = true;
};

// The fixed captions of the titles, before any rule changes one.
std::array<std::string, 49> kekka_title_captions();

KekkaTexts fill_kekka_pages(const KekkaResults& results);

}  // namespace kpz
