/*
 * Checks the order in which a page registry fills pages, applies their rules and stores them,
 * using pages that write each request into one shared list. The test compares the list after a
 * step and clears it before the next.
 */
#include "main/pages/page_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/model/design_data.h"

using namespace kpz;

namespace {

// Pages that log what the registry asks of them.
struct PageLog {
  std::vector<std::string> calls;
  // The routines capture this, so the log has to stay in place for as long as the registry may
  // call them.
  PageEntry page(const std::string& name, int tab) {
    return {name, tab, [this, name](const DesignData&) { calls.push_back("fill " + name); },
            [this, name](DesignData&) { calls.push_back("store " + name); },
            [this, name] { calls.push_back("rules " + name); }};
  }
};

}  // namespace

TEST(PageRegistry, PagesAreFilledInOrderAndTheRulesFollowTheFills) {
  PageLog log;
  PageRegistry registry;
  registry.add(log.page("sekkei", 0));
  registry.add(log.page("dosou", 3));
  registry.add({"bare", 4, {}, {}, {}});  // routines left empty do nothing
  auto data = std::make_unique<DesignData>();

  registry.fill_all(*data);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"fill sekkei", "fill dosou", "rules sekkei", "rules dosou"}));
  log.calls.clear();
  registry.store_all(*data);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"store sekkei", "store dosou"}));
  log.calls.clear();
  registry.store_page(3, *data);
  registry.store_page(7, *data);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"store dosou"})) << "only the container on screen";

  // Set to a function first, so that the check below shows clear() dropping it.
  registry.calc_mode = [](int) {};
  registry.clear();
  EXPECT_TRUE(registry.pages().empty());
  EXPECT_FALSE(registry.calc_mode);
}
