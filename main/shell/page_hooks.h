#pragma once
// The input pages joined to the main window: built into its page containers with
// what they need of it, their routines handed to the commands, and the commands
// that store pages held back while a number field holds no number.

namespace kpz {

class Form1;

void join_input_pages(Form1& form);
void guard_page_commands(Form1& form);
// Before closing stores the pages: false (after the box) while a number field holds no number.
bool pages_ready_to_close(Form1& form);

}  // namespace kpz
