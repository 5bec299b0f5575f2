#pragma once
// Items of the catalogue and user-section lines, read the way the old runtime's
// list input reads them.

#include <string>
#include <string_view>
#include <vector>

namespace kpz {

struct CatalogueItem {
  std::string text;
  bool quoted = false;
};

// Items separated by commas; blanks before an item are skipped; a quoted item
// runs to the next double quote and whatever follows it up to the comma is dropped.
std::vector<CatalogueItem> split_catalogue_items(std::string_view line);

}  // namespace kpz
