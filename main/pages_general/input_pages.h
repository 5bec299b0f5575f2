#pragma once
// The input pages as the main window sees them: built into the page containers,
// registered page by page in the page order, with their rules and number fields
// wired, and the commands that store pages guarded against a number field that
// holds no number.

namespace kpz {

class Form1;

// The fill and store routines of the pages that exist, in the page order of the
// commands (basic conditions, variable situation, ..., soil layers, ...).
void fill_all_pages(Form1& form);
void store_all_pages_built(Form1& form);
void store_page(Form1& form, int page);

void build_general_pages(Form1& form);
void guard_page_commands(Form1& form);
// Before closing stores the pages: false (after the box) while a number field holds no number.
bool pages_ready_to_close(Form1& form);

}  // namespace kpz
