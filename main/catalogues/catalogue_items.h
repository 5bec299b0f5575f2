#pragma once
// Items of the catalogue and user-section lines, read by the list input of
// platform/text_tools.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_tools.h"

namespace kpz {

using CatalogueItem = ListItem;

// Items separated by commas, as list input reads them (split_list_input): the
// first kListItemsKept, and the count of all.
inline ListItems split_catalogue_items(std::string_view line) { return split_list_input(line); }

}  // namespace kpz
