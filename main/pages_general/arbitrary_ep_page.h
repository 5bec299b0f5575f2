#pragma once
// Page 11, "任意土圧": earth pressures and failure angles given by input (NdatsJk),
// in five sub-tabs: land side, sea side, replacement soil and the two sides of an
// anchor slab. Each side keeps four kinds of table and shows the chosen one.

#include "main/model/design_data.h"

class QWidget;

namespace kpz {

struct PageHost;

void build_arbitrary_ep_page(const PageHost& host);
void set_ndats_jk(QWidget& form);
void put_ndats_jk(QWidget& form);
// "≫高さ情報取得" of sub-tab k: the layer levels of the soil data into the shown grid,
// keeping the pressures typed since the last store.
void cmd_ndat_Click(QWidget& form, int index);

// Under the level-1 box: design-value row r takes the characteristic
// variable-state pressures of row r, for every characteristic row.
void copy_level1_pressures(const InpDatTable& characteristic, InpDatTable& design);

}  // namespace kpz
