/*
 * Splits a comma-separated catalogue line into items, keeping commas inside double quotes and
 * marking which items were quoted.
 */
#include "catalogues/catalogue_items.h"

#include "shell/helpers.h"

namespace kpz {

std::vector<CatalogueItem> split_catalogue_items(std::string_view line) {
  std::vector<CatalogueItem> items;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    CatalogueItem item;
    std::size_t comma;
    if (pos < line.size() && line[pos] == '"') {
      const auto close = line.find('"', pos + 1);
      const auto end = close == std::string_view::npos ? line.size() : close;
      item.text = std::string(line.substr(pos + 1, end - pos - 1));
      item.quoted = true;
      // The search starts at the closing quote, so text between it and the next comma is dropped.
      // An unclosed quote takes the rest of the line.
      comma = line.find(',', end);
    } else {
      comma = line.find(',', pos);
      const auto end = comma == std::string_view::npos ? line.size() : comma;
      item.text = std::string(trim_blanks(line.substr(pos, end - pos), " \t"));
    }
    items.push_back(std::move(item));
    // A trailing comma yields a final empty item, and an empty line yields one.
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return items;
}

}  // namespace kpz
