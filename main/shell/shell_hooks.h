#pragma once
// Where the parts of the main program that are built apart from the shell join
// it. Each hook is called from exactly one place of the window's life cycle.

namespace kpz {

class Form1;

// Form1's constructor, after the page containers tab_gm_0 .. tab_gm_13 exist:
// builds the input pages and the page menu into them. The Load event then
// arranges whatever controls of the pages exist by their names.
void build_input_pages(Form1& form);

// Form1's constructor, after build_input_pages: registers the handlers of the
// menu and toolbar commands built outside the shell (Form1::set_command_handler).
void install_commands(Form1& form);

// Load event: the four tie-member lists lst_gm8_0 .. lst_gm8_3 from TIRDD.DAT,
// TIBL.DAT, TIKBL.DAT and TIROP.DAT, in that order.
void fill_tie_member_lists(Form1& form);

// Load event: the buoyancy constants of Furyoku.dat in the program folder.
// False when they cannot be read; the start then ends.
bool load_buoyancy_constants();

// Load event, last command: New. Loads the templates, sets the caption and shows
// the first page.
void file_new_at_start_up(Form1& form);

// QueryUnload event, while AppState.ask_save_on_close is set: stores the pages,
// compares the current data with the saved state and asks about saving.
// Returns false when the window must stay open.
bool confirm_close_with_unsaved_changes(Form1& form);

}  // namespace kpz
