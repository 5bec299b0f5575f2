#pragma once
// The input pages built so far: basic conditions (page 0), variable situation
// (page 1) and soil layers (page 6), with the holding page, and their fill
// (set_) and store (put_) routines. The routines keep no state: the design data
// are the only record. They take the main window, under which every control
// is found by its name.

class QWidget;

namespace kpz {

struct PageHost;

void build_basic_conditions_page(const PageHost& host);
void set_sekkei_jk(QWidget& form);
void put_sekkei_jk(QWidget& form);

void build_variable_situation_page(const PageHost& host);
void set_sindo_jk(QWidget& form);
void put_sindo_jk(QWidget& form);

void build_tie_member_page(const PageHost& host);
void set_tai_jk(QWidget& form);
void put_tai_jk(QWidget& form);

void build_corrosion_page(const PageHost& host);
void set_fusyoku_jk(QWidget& form);
void put_fusyoku_jk(QWidget& form);

void build_soil_layers_page(const PageHost& host);
void set_dosou_jk(QWidget& form);
void put_dosou_jk(QWidget& form);

// tab_gm_12 ("TEMP") and tab_gm_13 ("削除項目"): never shown; the second holds
// the retired inputs that the fills and stores still bind.
void build_holding_pages(const PageHost& host);

}  // namespace kpz
