#pragma once
// Page 10, "控え工" for coupled raked piles (HikaekumiJk): a push-in and a
// pull-out pile. Sub-tab "条件" (calculation and moment methods, failure planes,
// kh, pile-head springs, pile kind), "杭条件" (the pile grids of either kind) and
// "支持力条件" (installation method and bearing inputs).

class QWidget;

namespace kpz {

struct PageHost;
struct HikaekumiJkRecord;
class QvxFlg;

void build_coupled_pile_page(const PageHost& host);
void set_hikaekumi_jk(QWidget& form);
void put_hikaekumi_jk(QWidget& form);

// The two pile rows of each kind, captioned by pile; both grids are filled and
// read back whatever the pile kind, and element 2 of every array is left alone.
void set_kumikui_grd(QvxFlg& grid, const HikaekumiJkRecord& kumi);
void put_kumikui_grd(QvxFlg& grid, HikaekumiJkRecord& kumi);
void set_hkumikui_grd(QvxFlg& grid, const HikaekumiJkRecord& kumi);
void put_hkumikui_grd(QvxFlg& grid, HikaekumiJkRecord& kumi);

}  // namespace kpz
