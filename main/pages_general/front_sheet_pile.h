#pragma once
// Page 2, "前面矢板": its builder, fill and store, the two grids it shares with
// the anchorage page, and its rule handlers.

#include <array>
#include <cstdint>

#include "main/model/design_data_members.h"

class QString;
class QWidget;

namespace kpz {

struct PageHost;
class QvxFlg;

void build_front_sheet_pile_page(const PageHost& host);
void set_yaita_jk(QWidget& form);
void put_yaita_jk(QWidget& form);

// The reference-moment depths (pages 2 and 4): one depth per row, three decimals.
// The store counts the rows up to the last one used, after committing a pending
// edit; a gap row is kept as depth 0.
void set_optposm_grd(QvxFlg& grid, std::int16_t count, const std::array<double, kMomentLevelSize>& levels);
void put_optposm_grd(QvxFlg& grid, std::int16_t& count, std::array<double, kMomentLevelSize>& levels);

// The steel pipe sheet piles of the front wall; the joint code follows the
// joint text (1 for any other text, an empty cell included).
std::int16_t joint_code_of(const QString& text);
void set_kokanyaita_grd(QvxFlg& grid, const std::array<KokanYaitaRow, kPileRowSize>& rows);
void put_kokanyaita_grd(QvxFlg& grid, std::array<KokanYaitaRow, kPileRowSize>& rows);

// Rules of the page. The fill applies the kind and method rules itself.
void apply_kind_rules(QWidget& form, int section_mode);
void write_range_end_items(QWidget& form);
void apply_embedment_method_rules(QWidget& form);
void opt_gm4_Click(QWidget& form, int index);
void cbo_gm4_Click(QWidget& form, int index);
void cbo_gm4_LostFocus(QWidget& form, int index);
void chk_gm4_Click(QWidget& form, int index);

}  // namespace kpz
