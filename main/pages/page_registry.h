#pragma once
// Where the input pages join the main program. A page registers its routines once,
// when the pages are built (build_input_pages), and the file commands and the
// calculation command reach every page through the registry:
//
//   page_registry().add({"sekkei", 0,
//                        [page](const DesignData& data) { page->set_sekkei_jk(data); },
//                        [page](DesignData& data) { page->put_sekkei_jk(data); },
//                        [page] { page->apply_rules(); }});
//
// fill copies the design data into the page's controls, store copies the controls
// back, apply_rules enables and shows controls by the data on screen. Routines
// hold no state of their own; any of them may be left empty.

#include <functional>
#include <string>
#include <vector>

namespace kpz {

struct DesignData;

struct PageEntry {
  std::string name;
  int tab = -1;  // the page container tab_gm_N the page lives in; -1 none
  std::function<void(const DesignData&)> fill;
  std::function<void(DesignData&)> store;
  std::function<void()> apply_rules;
};

class PageRegistry {
 public:
  // Pages are filled and stored in the order they were added.
  void add(PageEntry page);
  void clear();
  const std::vector<PageEntry>& pages() const { return pages_; }

  // Every page's fill, then every page's rules.
  void fill_all(const DesignData& data) const;
  void store_all(DesignData& data) const;
  // The pages of one container (the one on screen).
  void store_page(int tab, DesignData& data) const;
  void apply_rules() const;

  // The calculation mode chosen in the mode menu, applied to the pages; without
  // a handler the mode is only recorded in the project.
  std::function<void(int mode)> calc_mode;

 private:
  std::vector<PageEntry> pages_;
};

// The main window's pages.
PageRegistry& page_registry();

}  // namespace kpz
