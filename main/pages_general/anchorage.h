#pragma once
// Page 4, "控え工": the anchor sheet pile or vertical pile (HikaeJk) on six
// sub-tabs: two of conditions, the steel and PC sections the calculation may
// choose from, and the steel pipe and H-steel piles the user gives. Its builder,
// fill and store and its pile grids; its rule handlers are in
// main/pages_rules/anchorage_rules.h.

#include <array>
#include <cstdint>

#include "main/model/design_data_members.h"

class QWidget;

namespace kpz {

struct PageHost;
class QvxFlg;

// The kh methods of the anchorage and the coupled piles in code order (kh_method).
inline constexpr const char* kKhMethodCaptions[8] = {"直接入力(kN/m3)",
                                                     "Ｎ値より計算（横山の図）",
                                                     "Ｎ値より計算（Kh=1500N）",
                                                     "Ｎ値より計算（道路橋）",
                                                     "C(kN/m2)より計算（道路土工[仮設]）",
                                                     "Ｅ0(kN/m2)より計算",
                                                     "Ｎ値より計算（福岡・宇都の図）",
                                                     "Ｎ値より計算（相関式）"};

void build_anchorage_page(const PageHost& host);
void set_hikae_jk(QWidget& form);
void put_hikae_jk(QWidget& form);

// The start of the active failure plane that the front wall's embedment method
// allows: a start other than the design sea bed becomes the virtual sea bed (free
// earth support), the first zero of the moment (deflection curve) or the design
// sea bed (Rowe's method). The fill shows it and the store keeps to it.
std::int16_t fitted_active_plane_start(std::int16_t start, std::int16_t embedment_method);
// The kc/ks method that the ground type allows: other than direct input, kc from
// the mean N value on C-type ground and ks from the rate of increase of N on
// S-type ground; Chang's method keeps what is stored.
std::int16_t fitted_kc_method(std::int16_t kc_method, std::int16_t pile_embedment_method);

// The piles of the anchorage: six rows each, present rows shown one under another.
void set_kokankui_grd(QvxFlg& grid, const std::array<KokanKuiRow, kPileRowSize>& rows);
void put_kokankui_grd(QvxFlg& grid, std::array<KokanKuiRow, kPileRowSize>& rows);
// I and Z of an H-steel pile are 32-bit integers: the grid refuses a number
// outside that range, and the store rounds halves to the even integer.
void set_hkui_grd(QvxFlg& grid, const std::array<HKuiRow, kPileRowSize>& rows);
void put_hkui_grd(QvxFlg& grid, std::array<HKuiRow, kPileRowSize>& rows);

}  // namespace kpz
