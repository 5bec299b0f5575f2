/*
 * Runs the pages' registered routines in the order they were added, skipping empty ones;
 * page_registry() creates the shared instance on first call.
 */
#include "main/pages/page_registry.h"

namespace kpz {

void PageRegistry::add(PageEntry page) { pages_.push_back(std::move(page)); }

void PageRegistry::clear() {
  pages_.clear();
  calc_mode = nullptr;
}

void PageRegistry::fill_all(const DesignData& data) const {
  for (const PageEntry& page : pages_)
    if (page.fill) page.fill(data);
  // Runs after every fill, since a page's rules may read controls that another page's fill has
  // just set.
  apply_rules();
}

void PageRegistry::store_all(DesignData& data) const {
  for (const PageEntry& page : pages_)
    if (page.store) page.store(data);
}

void PageRegistry::store_page(int tab, DesignData& data) const {
  for (const PageEntry& page : pages_)
    if (page.tab == tab && page.store) page.store(data);
}

void PageRegistry::apply_rules() const {
  for (const PageEntry& page : pages_)
    if (page.apply_rules) page.apply_rules();
}

PageRegistry& page_registry() {
  static PageRegistry registry;
  return registry;
}

}  // namespace kpz
