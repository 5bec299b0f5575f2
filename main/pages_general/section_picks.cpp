/*
 * Builds the lists in which sheet-pile sections are picked, and translates between selected rows
 * and stored entry numbers. Rows carry the index of their catalogue entry, and the code that
 * selects, limits and stores works through that index rather than the row position. Tagging
 * therefore has to follow the filling of the list: select_section_picks and the click handler do
 * it themselves, while store_section_picks relies on tags already set. Installed and user-added
 * sections are counted and stored apart.
 */
#include "main/pages_general/section_picks.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QFont>
#include <QLabel>
#include <QListWidget>

#include "main/model/app_state.h"
#include "main/pages/page_kit.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

// An untagged row gives -1, which is no catalogue index, so such rows drop out of matching,
// counting and storing.
int entry_of(const QListWidgetItem* item) {
  const QVariant entry = item->data(kEntryRole);
  return entry.isValid() ? entry.toInt() : -1;
}

void select_matches(QListWidget& list, const SheetPileCatalogue& catalogue, const PickList& picks, bool user_added) {
  // Bounded by the size of the number table as well as by the stated count, so a count that is too
  // large cannot lead to reads past its end.
  const int count = std::min<int>(catalogue.count, static_cast<int>(catalogue.number.size()));
  for (std::int16_t pick : picks) {
    // Zero marks an unused place. It is skipped rather than taken as the end, so picks after a gap
    // still select their rows.
    if (pick == 0) continue;
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
      if ((catalogue.user_added[i] != 0) == user_added && catalogue.number[i] == pick) found = i;
    if (found < 0) continue;
    for (int row = 0; row < list.count(); ++row)
      if (entry_of(list.item(row)) == found) list.item(row)->setSelected(true);
  }
}

// The list font: fixed pitch, so the columns the rows are padded to line up.
QFont section_list_font() {
  QFont font("IPAGothic");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(10);
  return font;
}

}  // namespace

// Columns in CP932 bytes: name 25, I 10, Z 18, after the selection mark.
QListWidget* build_section_list(QWidget* frame, const char* name, const SheetPileCatalogue& catalogue,
                                std::string_view label_array) {
  const QFont font = section_list_font();
  int next_label = 0;
  // Label numbers are handed out in call order, so the headings become labels 0 to 5 and
  // reordering the calls would renumber them.
  auto heading = [&](const QString& text, int left, int top, int width) {
    QLabel* label = label_array.empty() ? caption_at(frame, text, px(left, top, width, 18))
                                        : label_at(frame, label_array, next_label++, text, px(left, top, width, 18));
    label->setFont(font);
    return label;
  };
  const int x = 12;
  const int cw = 8;  // one byte of the list font, in pixels
  heading("選択", x, 8, 5 * cw);
  heading("矢板名称", x + 4, 26, 25 * cw);
  heading("断面二次ﾓｰﾒﾝﾄ", x + 4 + 22 * cw, 8, 14 * cw);
  heading("Ｉ（cm4/m）", x + 4 + 24 * cw, 26, 12 * cw);
  heading("断面係数", x + 4 + 47 * cw, 8, 10 * cw);
  heading("Ｚ（cm3/m）", x + 4 + 42 * cw, 26, 12 * cw);
  auto* list = new QListWidget(frame);
  list->setObjectName(name);
  list->setFont(font);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  place(list, px(x, 46, 56 * cw + 24, 380));
  // The catalogue is held by reference and must outlive the list. Tagging comes first because
  // refuse_extra_pick reads the tag of the clicked row.
  QObject::connect(list, &QListWidget::itemClicked, list, [list, &catalogue](QListWidgetItem* row) {
    tag_section_rows(*list, catalogue);
    refuse_extra_pick(*list, catalogue, row);
  });
  return list;
}

bool refuse_extra_pick(QListWidget& list, const SheetPileCatalogue& catalogue, QListWidgetItem* row) {
  // A click that switched a row off cannot exceed the limit, so it needs no check.
  if (row == nullptr || !row->isSelected()) return false;
  const int entry = entry_of(row);
  const int count = std::min<int>(catalogue.count, static_cast<int>(catalogue.number.size()));
  if (entry < 0 || entry >= count) return false;
  const bool user = catalogue.user_added[entry] != 0;
  // The clicked row is already selected and counts too. With a limit of 100, the 101st row of one
  // kind is refused, while rows of the other kind do not count against it.
  int chosen = 0;
  for (int r = 0; r < list.count(); ++r) {
    const int other = entry_of(list.item(r));
    if (list.item(r)->isSelected() && other >= 0 && other < count && (catalogue.user_added[other] != 0) == user)
      ++chosen;
  }
  if (chosen <= kMaxSectionPicks) return false;
  row->setSelected(false);
  BoxOptions options;
  options.icon = BoxIcon::Exclamation;
  message_box(kProgramTitle, "選択できる矢板は" + std::to_string(kMaxSectionPicks) + "個までです。", options);
  return true;
}

void tag_section_rows(QListWidget& list, const SheetPileCatalogue& catalogue) {
  const int count = std::min<int>(catalogue.count, static_cast<int>(catalogue.number.size()));
  // Relies on the list showing the entries numbered above 0 in catalogue order. With numbers 5, 0
  // and 7, row 0 gets entry 0 and row 1 gets entry 2.
  int row = 0;
  for (int i = 0; i < count && row < list.count(); ++i)
    if (catalogue.number[i] > 0) list.item(row++)->setData(kEntryRole, i);
}

void select_section_picks(QListWidget& list, const SheetPileCatalogue& catalogue, const SectionPicks& picks) {
  tag_section_rows(list, catalogue);
  // select_matches only adds to the selection, so the old one has to go first.
  list.clearSelection();
  select_matches(list, catalogue, *picks.picks, false);
  select_matches(list, catalogue, *picks.user_picks, true);
}

void store_section_picks(const QListWidget& list, const SheetPileCatalogue& catalogue, const SectionPicks& picks) {
  *picks.count = 0;
  *picks.user_count = 0;
  picks.picks->fill(0);
  picks.user_picks->fill(0);
  const int count = std::min<int>(catalogue.count, static_cast<int>(catalogue.number.size()));
  // Marking entries here and collecting them below makes the stored order independent of the row
  // order, and two rows with the same tag store one pick.
  std::vector<bool> chosen(static_cast<std::size_t>(std::max(count, 0)), false);
  for (int row = 0; row < list.count(); ++row) {
    const int entry = entry_of(list.item(row));
    if (entry >= 0 && entry < count && list.item(row)->isSelected()) chosen[static_cast<std::size_t>(entry)] = true;
  }
  for (int i = 0; i < count; ++i) {
    if (!chosen[static_cast<std::size_t>(i)]) continue;
    const bool user = catalogue.user_added[i] != 0;
    // A reference, so the increment below advances the stored count itself: the first pick goes to
    // index 0 and leaves the count at 1.
    std::int16_t& n = user ? *picks.user_count : *picks.count;
    PickList& table = user ? *picks.user_picks : *picks.picks;
    if (n >= kMaxSectionPicks) continue;  // the file holds no more; the list refuses such a choice
    table[static_cast<std::size_t>(n++)] = catalogue.number[i];
  }
}

}  // namespace kpz
