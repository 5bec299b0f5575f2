#pragma once
// Page 2, "前面矢板": its builder, fill and store and the two grids it shares
// with the anchorage page; its rule handlers are in
// main/pages_rules/front_sheet_pile_rules.h.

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

}  // namespace kpz
