#pragma once
// The input pages as a whole: built into the page containers of the main window,
// registered page by page in the page order (the page registry), with their rules
// and number fields wired. The main window joins them to its commands (shell/page_hooks).

class QWidget;

namespace kpz {

struct PageHost;

// The fill and store routines of the pages that exist, in the page order of the
// commands (basic conditions, variable situation, ..., soil layers, ...).
void fill_all_pages(QWidget& form);
void store_all_pages_built(QWidget& form);
void store_page(QWidget& form, int page);

void build_general_pages(const PageHost& host);

// Registers the pages that exist in the page registry (replacing what it held),
// one entry per page container in the page order.
void register_general_pages(QWidget& form);

}  // namespace kpz
