#pragma once
// The partial factors a design computes with: the editor takes any value, but a
// factor at or below 0 turns a check around (a failing wall would pass), so the
// calculation refuses one, naming the factor, its set and its value.

#include <optional>
#include <string>

#include "main/catalogues/gamma.h"
#include "main/model/design_data.h"

namespace kpz {

// The first factor the calculation of the design would take (the columns the
// condition files carry for its situations, method and anchorage) that is not
// above 0, as its box says it:
// "部分係数 前面矢板[応力計算用]の構造解析係数（永続状態）「-1」が範囲外です。0より大きい値にしてください。"
// The persistent kh factor, which the files carry as a dummy 0, is not one of them.
std::optional<std::string> nonpositive_partial_factor(const GammaJkRecord& set, const DesignData& design);

}  // namespace kpz
