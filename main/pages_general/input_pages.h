#pragma once
// The input pages as the main window sees them: built into the page containers,
// registered page by page in the page order (the page registry), with their
// rules and number fields wired.

namespace kpz {

class Form1;

// The fill and store routines of the pages that exist, in the page order of the
// commands (basic conditions, variable situation, ..., soil layers, ...).
void fill_all_pages(Form1& form);
void store_all_pages_built(Form1& form);
void store_page(Form1& form, int page);

// Builds the pages into the window's page containers and registers them.
void build_general_pages(Form1& form);
// Registers the pages in the page registry (replacing what it held), in the page order.
void register_general_pages(Form1& form);

}  // namespace kpz
