// The condition sections as a case table: each row a small set of design
// conditions and the lines its section must hold. The expected lines were worked
// from the printed formats with an independent printf (Python's), values by hand.

#include <gtest/gtest.h>

#include <functional>

#include "engines/kit/rounding.h"
#include "reports/condprint/condition_sections.h"

namespace kpz::condprint {
namespace {

using Lines = std::vector<std::string>;

// The k_ constants are the expected output: a header line beginning with "@", the printed lines,
// then the empty string that closes the section. They are compared as whole strings, so a shifted
// column, a lost sign or a changed $U2$Z marker fails the row. kCases copies them along with the
// writers below, and constants in one file are initialised from top to bottom, so they must stay
// above the table. Here the level lies two thirds of the way from L.W.L. to H.W.L.: 0.0 + 2.0 x
// 2/3 = 1.333, printed as +1.33.
const Lines k_rwl0 = {"@-4 残留水位", "                 R.W.L.                                +1.33 m", ""};
// Mode 1 takes H.W.L. itself, 2.00, and not the 9.0 that the row puts in the entered-level field.
const Lines k_rwl1 = {"@-4 残留水位", "                 R.W.L.                                +2.00 m", ""};
const Lines k_rwl2 = {"@-4 残留水位", "                 R.W.L.                                +0.75 m", ""};
// An entered coefficient prints alone, without the product. Two rows share this text: the plain
// entry, and the row where design_standard 1 overrides the factors.
const Lines k_kh_direct = {"@-8 照査用震度", "                                                        0.15", ""};
const Lines k_kh2 = {"@-8 照査用震度", "                      0.15 x  1.20 x  1.00 =  0.180 =  0.18", ""};
// 0.15 x 1.20 x 1.00 = 0.180 is first shown to three decimals. In half steps of the second digit
// the choice lies between 0.15 and 0.20, and 0.18 goes to 0.20.
const Lines k_kh2half = {"@-8 照査用震度", "                      0.15 x  1.20 x  1.00 =  0.180 =  0.20", ""};
// With three digits the product is already the final value, so there is no second "=" as in the
// two-digit lines.
const Lines k_kh3 = {"@-8 照査用震度", "                      0.15 x  1.20 x  1.00 =  0.180", ""};
// Same text as k_kh3, because 0.180 is already a multiple of 0.005 and the half-step rounding
// leaves it alone.
const Lines k_kh3half = {"@-8 照査用震度", "                      0.15 x  1.20 x  1.00 =  0.180", ""};
const Lines k_disp = {"@-12 控え工天端許容変位量", "                                (永続状態)             3.00 cm", "                                (変動状態-L1地震動)     5.00 cm", "                                (変動状態-けん引力)     7.50 cm", ""};
// A river-mode allowance is entered in mm, without a rate or years. The factor 2 counts both faces
// of the rod: 2 x 1.0 = 2.00.
const Lines k_river_tie = {"@-10 腐食しろ", "     タイロッド            2 x    1.0 mm            =  2.00  mm", ""};
// The protection shortens the corroding time on the sea side only. Of 50 years, 30 are protected
// at a rate of 0.9 and count as 30 x (1 - 0.9) = 3, the other 20 count in full, so 23.0 years x
// 0.300 = 6.90 mm. The land side keeps 50.0 years and gives 15.00 mm.
const Lines k_cathodic = {"@-10 腐食しろ", "     鋼 矢 板   （海側）        0.300 mm/年 x 23.0 年 =  6.90  mm", "                （陸側）        0.300 mm/年 x 50.0 年 = 15.00  mm", ""};
const Lines k_pc_corrosion = {"@-10 腐食しろ", "     腹おこし (前面矢板側) 2 x  0.100 mm/年 x 50.0 年 = 10.00  mm", ""};
// The wall sides print their allowance once, the members print it doubled. The printed order is
// not the order of the input array: the two wale lines come from member_allowance[3] and [2], and
// the anchorage line after them from [1]. The tie rod, [0], is zero and has no line.
const Lines k_river_all = {"@-10 腐食しろ", "     鋼管矢板   （水側）                               2.00  mm", "                （陸側）                               1.00  mm", "     腹おこし (前面矢板側) 2 x    1.5 mm            =  3.00  mm", "     腹おこし ( 控え工側 ) 2 x    0.5 mm            =  1.00  mm", "     控 え 工              2 x    1.0 mm            =  2.00  mm", ""};
// Members multiply rate, years and two faces: the tie rod gives 2 x 0.030 x 40 = 2.40. The
// front-side wale has rate 0 and is left out. The last label names an anchor sheet pile, where
// k_river_all, with anchorage type 2, has the general anchorage label.
const Lines k_port_members = {"@-10 腐食しろ", "     鋼管矢板   （海側）        0.100 mm/年 x 50.0 年 =  5.00  mm", "                （陸側）        0.020 mm/年 x 50.0 年 =  1.00  mm", "     タイロッド            2 x  0.030 mm/年 x 40.0 年 =  2.40  mm", "     腹おこし ( 控え工側 ) 2 x  0.020 mm/年 x 30.0 年 =  1.20  mm", "     控え矢板              2 x  0.025 mm/年 x 50.0 年 =  2.50  mm", ""};
// In the trial mode only the variable-state values, 5 and 2.5, are printed. The side label then
// moves onto that line, which in k_surcharge carries no label of its own.
const Lines k_surcharge_trial = {"@-6 上載荷重", "                                  (主働側) 変動状態    5.000 kN/m$U2$Z", "                                  (受働側) 変動状態    2.500 kN/m$U2$Z", ""};
const Lines k_surcharge = {"@-6 上載荷重", "                                  (主働側) 永続状態   10.000 kN/m$U2$Z", "                                           変動状態    5.000 kN/m$U2$Z", "                                  (受働側) 永続状態    3.000 kN/m$U2$Z", "                                           変動状態    2.500 kN/m$U2$Z", ""};
const Lines k_surcharge_persistent = {"@-6 上載荷重", "                                  (主働側) 永続状態   10.000 kN/m$U2$Z", "                                  (受働側) 永続状態    3.000 kN/m$U2$Z", ""};
const Lines k_shape_river = {"@-2 形状寸法", "    地表面の天端高                                      3.00 m", "    上部工の天端高                                      3.50 m", "    矢板の天端高                                        2.00 m", "    タイ材の取り付け高                                  1.25 m", "    矢板前面の河床面の高さ[永続状態]                   -7.00 m", "    矢板前面の河床面の高さ[変動状態]                   -7.50 m", "    矢板前面の河床面の傾き                             10.0  度", ""};
// The zero level prints as +0.00, sign included. The port-mode text below differs from this one
// only in the header, which speaks of tide level instead of water level.
const Lines k_water_river = {"@-3 設計水位", "    H.W.L.                                             +2.00 m", "    L.W.L.                                             +0.00 m", ""};
const Lines k_water_port = {"@-3 設計潮位", "    H.W.L.                                             +2.00 m", "    L.W.L.                                             +0.00 m", ""};
const Lines k_cohesion = {"@-5 粘着基準線", "                                                       -1.25 m", ""};
const Lines k_gamma_w = {"@-7 水の単位体積重量", "                                                       10.10 kN/m$U3$Z", ""};
const Lines k_y_pipe0 = {"@-9 降伏応力度", "     鋼管矢板 (SKY400)                                 235.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
const Lines k_y_pipe1 = {"@-9 降伏応力度", "     鋼管矢板 (SKY490)                                 315.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
const Lines k_y_steel0 = {"@-9 降伏応力度", "     鋼 矢 板 (SYW295)                                 295.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
const Lines k_y_steel1 = {"@-9 降伏応力度", "     鋼 矢 板 (SYW390)                                 390.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
const Lines k_y_steel2 = {"@-9 降伏応力度", "     鋼 矢 板 (SYW430)                                 430.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
// An entered yield stress replaces the number but not the grade name: SYW390 stays beside 350.0,
// and SS400 beside 245.0.
const Lines k_y_user = {"@-9 降伏応力度", "     鋼 矢 板 (SYW390)                                 350.0 N/mm$U2$Z", "     一般鋼材 (SS400)                                  245.0 N/mm$U2$Z", ""};
// The general-steel line alone. It serves the prestressed-concrete wall and anchor sheet pile as
// well as the anchor slab and the short vertical pile, none of which adds a line.
const Lines k_y_pc = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", ""};
// SS400 and SS490 rods print two values, split at a diameter of 40 mm. The high-tensile grades
// after them print a single value without a diameter class.
const Lines k_y_tie0 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(SS400)     [φ≦40mm]                   235.0 N/mm$U2$Z", "                          [40mm＜φ]                   215.0 N/mm$U2$Z", ""};
const Lines k_y_tie1 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(SS490)     [φ≦40mm]                   275.0 N/mm$U2$Z", "                          [40mm＜φ]                   255.0 N/mm$U2$Z", ""};
const Lines k_y_tie2 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(高張力鋼490)                            325.0 N/mm$U2$Z", ""};
const Lines k_y_tie3 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(高張力鋼590)                            390.0 N/mm$U2$Z", ""};
const Lines k_y_tie4 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(高張力鋼690)                            440.0 N/mm$U2$Z", ""};
const Lines k_y_tie5 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(高張力鋼740)                            540.0 N/mm$U2$Z", ""};
// Only the value for rods up to 40 mm was entered, as 240. The entry for thicker rods is 0, so the
// standard 215 stays.
const Lines k_y_tie_user = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "    タイロッド(SS400)     [φ≦40mm]                   240.0 N/mm$U2$Z", "                          [40mm＜φ]                   215.0 N/mm$U2$Z", ""};
const Lines k_y_a_pipe0 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控 え 工 (SKK400)                                 235.0 N/mm$U2$Z", ""};
const Lines k_y_a_pipe1 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控 え 工 (SKK490)                                 315.0 N/mm$U2$Z", ""};
const Lines k_y_a_h0 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控 え 工 (SHK400)                                 235.0 N/mm$U2$Z", ""};
const Lines k_y_a_h1 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控 え 工 (SHK490)                                 315.0 N/mm$U2$Z", ""};
const Lines k_y_a_sp0 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控え矢板 (SYW295)                                 295.0 N/mm$U2$Z", ""};
const Lines k_y_a_sp1 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控え矢板 (SYW390)                                 390.0 N/mm$U2$Z", ""};
const Lines k_y_a_sp2 = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控え矢板 (SYW430)                                 430.0 N/mm$U2$Z", ""};
// Coupled piles print one line per pile, so the two may differ in grade.
const Lines k_y_kumi_h = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控え工1  (SHK400)                                 235.0 N/mm$U2$Z", "     控え工2  (SHK490)                                 315.0 N/mm$U2$Z", ""};
const Lines k_y_kumi_pipe = {"@-9 降伏応力度", "     一般鋼材 (SS400)                                  235.0 N/mm$U2$Z", "     控え工1  (SKK490)                                 315.0 N/mm$U2$Z", "     控え工2  (SKK400)                                 235.0 N/mm$U2$Z", ""};

// A port-mode project with a steel sheet pile, tie rods (type 1) and an anchorage that prints no yield line.
ConditionData base() {
  // What is not set here keeps the default of ConditionData, calc_mode among them. Both design
  // states are on, so a row that wants one missing switches it off. Tie type 1 and anchorage type
  // 1 keep the tie-rod and anchorage lines out of the yield section unless a row asks for them,
  // and two digits make the entered coefficient print as 0.15.
  ConditionData d;
  d.sekkei.review_persistent = 1;
  d.sekkei.review_seismic = 1;
  d.tai.tie_type = 1;
  d.sekkei.anchorage_type = 1;
  d.sindo.kh_digits = 2;
  return d;
}

using Writer = std::function<void(ConditionData&, SectionLines&)>;

// The writers share one signature so that the table can hold them side by side. The data is passed
// as non-const because this section stores its result back into it, which the second test checks.
const Writer residual = [](ConditionData& d, SectionLines& out) { write_residual_water_level_section(d, out); };
const Writer seismic = [](ConditionData& d, SectionLines& out) { write_seismic_coefficient_section(d, out); };
const Writer yield = [](ConditionData& d, SectionLines& out) { write_yield_stress_section(d, out); };
const Writer corrosion = [](ConditionData& d, SectionLines& out) { write_corrosion_allowance_section(d, out); };
const Writer surcharge = [](ConditionData& d, SectionLines& out) { write_surcharge_section(d, out); };
const Writer displacement = [](ConditionData& d, SectionLines& out) {
  // The section takes its switch as a separate argument. Passing the field from the same data lets
  // a row control it through its setter like other conditions.
  write_anchor_displacement_section(d, d.hikae.allowable_disp_switch, out);
};

// One row of the table. The runner applies set to a fresh base(), calls writer on the result and
// compares the lines with expected; an empty expected means that the section must write nothing at
// all, not even its header.
struct Case {
  const char* what;
  std::function<void(ConditionData&)> set;
  Writer writer;
  Lines expected;
};

// Modes 0 and 1 derive the residual level from the other two, mode 2 takes rwl as entered. The
// rows for modes 0 and 1 pass 9.0 as rwl, above H.W.L., so a writer that used it by mistake would
// show at once.
void water(ConditionData& d, double hwl, double lwl, double rwl, int mode) {
  d.sekkei.water_levels = {hwl, lwl, rwl};
  d.sekkei.residual_water_mode = mode;
}
void factors(ConditionData& d, int digits, int half_steps) {
  // Input mode 1 selects the product of the three factors, 0.15 x 1.20 x 1.00, in place of the
  // entered coefficient. A half_steps of 1 rounds the last digit to 0 or 5.
  d.sindo.kh_input_mode = 1;
  d.sindo.kh_factors = {0.15, 1.20, 1.00};
  d.sindo.kh_digits = digits;
  d.sindo.kh_rounding = half_steps;
}
// Forms 0 to 2 are used for steel sheet piles and 3 for steel pipe sheet piles, with the grade
// counted separately for the two families. The rows with forms 4, 5 and 6 expect no front-wall
// line, so other tests of the yield section use them to keep the output short.
void front(ConditionData& d, int form, int grade) {
  d.yaita.section_mode = form;
  d.yaita.grade = grade;
}
void tie(ConditionData& d, int grade) {
  // Type 0 turns the tie-rod lines on; base() has type 1, which prints none.
  d.tai.tie_type = 0;
  d.tai.tie_grade = grade;
}
void anchorage(ConditionData& d, int form, int grade) {
  d.yaita.section_mode = 4;  // no front-wall line, so the anchorage line follows the general steel
  // Type 0 is the anchorage whose line depends on form: 0 to 2 give sheet piles, 7 H-steel piles,
  // 8 steel pipe piles, and 5 prints nothing. The two rows that test types 1 and 3 overwrite this
  // value after the call.
  d.sekkei.anchorage_type = 0;
  d.hikae.section_mode = form;
  d.hikae.grade = grade;
}

// Rows do not depend on one another, since each starts again from base(), so they can be added or
// moved freely. A row states only what differs from that project. Several rows set values that
// must not appear, such as the front_allowance entered in port mode, where the corrosion section
// goes by the rates and the expected result is empty.
const Case kCases[] = {
    {"R.W.L. two thirds up", [](auto& d) { water(d, 2.0, 0.0, 9.0, 0); }, residual, k_rwl0},
    {"R.W.L. at H.W.L.", [](auto& d) { water(d, 2.0, 0.0, 9.0, 1); }, residual, k_rwl1},
    {"R.W.L. as entered", [](auto& d) { water(d, 2.0, 0.0, 0.75, 2); }, residual, k_rwl2},
    {"kh entered", [](auto& d) { d.sindo.design_kh = 0.15; }, seismic, k_kh_direct},
    {"kh of the fishing-port standard",
     [](auto& d) {
       // The factors are filled in on purpose: under design standard 1 the section must ignore
       // them and print the entered 0.15 alone.
       factors(d, 2, 0);
       d.sekkei.design_standard = 1;
       d.sindo.design_kh = 0.15;
     },
     seismic, k_kh_direct},
    {"kh from factors, two digits", [](auto& d) { factors(d, 2, 0); }, seismic, k_kh2},
    {"kh from factors, two digits in half steps", [](auto& d) { factors(d, 2, 1); }, seismic, k_kh2half},
    {"kh from factors, three digits", [](auto& d) { factors(d, 3, 0); }, seismic, k_kh3},
    {"kh from factors, three digits in half steps", [](auto& d) { factors(d, 3, 1); }, seismic, k_kh3half},
    {"no kh without the variable state", [](auto& d) { d.sekkei.review_seismic = 0; }, seismic, {}},
    {"steel pipe sheet pile SKY400", [](auto& d) { front(d, 3, 0); }, yield, k_y_pipe0},
    {"steel pipe sheet pile SKY490", [](auto& d) { front(d, 3, 1); }, yield, k_y_pipe1},
    {"steel sheet pile SYW295", [](auto& d) { front(d, 0, 0); }, yield, k_y_steel0},
    {"steel sheet pile SYW390", [](auto& d) { front(d, 1, 1); }, yield, k_y_steel1},
    {"steel sheet pile SYW430", [](auto& d) { front(d, 2, 2); }, yield, k_y_steel2},
    {"user yield stresses",
     [](auto& d) {
       front(d, 1, 1);
       // These two fields act on different lines, the wall on 350 and the general steel on 245.
       d.yaita.yield_stress = 350;
       d.tai.wale_yield_stress = 245;
     },
     yield, k_y_user},
    {"user yield stress 0 keeps the standard", [](auto& d) { front(d, 0, 0); }, yield, k_y_steel0},
    {"user yield stress -1 keeps the standard",
     [](auto& d) {
       front(d, 0, 0);
       // A negative entry counts as not entered, just as 0 does in the row above, so the result is
       // again 295 and 235.
       d.yaita.yield_stress = -1;
       d.tai.wale_yield_stress = -1;
     },
     yield, k_y_steel0},
    {"prestressed-concrete front wall", [](auto& d) { front(d, 5, 0); }, yield, k_y_pc},
    {"tie rod SS400", [](auto& d) { front(d, 6, 0), tie(d, 0); }, yield, k_y_tie0},
    {"tie rod SS490", [](auto& d) { front(d, 6, 0), tie(d, 1); }, yield, k_y_tie1},
    {"tie rod 490", [](auto& d) { front(d, 6, 0), tie(d, 2); }, yield, k_y_tie2},
    {"tie rod 590", [](auto& d) { front(d, 6, 0), tie(d, 3); }, yield, k_y_tie3},
    {"tie rod 690", [](auto& d) { front(d, 6, 0), tie(d, 4); }, yield, k_y_tie4},
    {"tie rod 740", [](auto& d) { front(d, 6, 0), tie(d, 5); }, yield, k_y_tie5},
    {"tie rod with a user value for the thin rods",
     [](auto& d) {
       front(d, 6, 0), tie(d, 0);
       // The first value belongs to rods up to 40 mm, the second to thicker ones, and they are
       // replaced independently.
       d.tai.rod_yield_stress = {240, 0};
     },
     yield, k_y_tie_user},
    {"anchor steel pipe pile SKK400", [](auto& d) { anchorage(d, 8, 0); }, yield, k_y_a_pipe0},
    {"anchor steel pipe pile SKK490", [](auto& d) { anchorage(d, 8, 1); }, yield, k_y_a_pipe1},
    {"anchor H-steel pile SHK400", [](auto& d) { anchorage(d, 7, 0); }, yield, k_y_a_h0},
    {"anchor H-steel pile SHK490", [](auto& d) { anchorage(d, 7, 2); }, yield, k_y_a_h1},
    {"anchor sheet pile SYW295", [](auto& d) { anchorage(d, 0, 0); }, yield, k_y_a_sp0},
    {"anchor sheet pile SYW390", [](auto& d) { anchorage(d, 1, 1); }, yield, k_y_a_sp1},
    {"anchor sheet pile SYW430", [](auto& d) { anchorage(d, 2, 2); }, yield, k_y_a_sp2},
    {"prestressed-concrete anchor sheet pile", [](auto& d) { anchorage(d, 5, 0); }, yield, k_y_pc},
    {"coupled raked H-steel piles",
     [](auto& d) {
       front(d, 4, 0);
       d.sekkei.anchorage_type = 2;
       // Pile kind 1 takes the grades from h_grade. The pipe grades are both 1, so reading the
       // wrong array would print two SKK490 lines. Note the grade codes: SHK490 is 1 here but 2 in
       // the single H-steel pile row.
       d.hikaekumi.pile_kind = 1;
       d.hikaekumi.h_grade = {0, 1};
       d.hikaekumi.pipe_grade = {1, 1};
     },
     yield, k_y_kumi_h},
    {"coupled raked steel pipe piles",
     [](auto& d) {
       front(d, 4, 0);
       d.sekkei.anchorage_type = 2;
       // With pile_kind left at its default the pipe grades count, 1 for the first pile and 0 for
       // the second. The reversed order shows that the two are not swapped.
       d.hikaekumi.pipe_grade = {1, 0};
       d.hikaekumi.h_grade = {0, 0};
     },
     yield, k_y_kumi_pipe},
    {"anchor slab: no anchorage line", [](auto& d) { anchorage(d, 0, 0), d.sekkei.anchorage_type = 1; }, yield,
     k_y_pc},
    {"short vertical pile: no anchorage line", [](auto& d) { anchorage(d, 0, 0), d.sekkei.anchorage_type = 3; },
     yield, k_y_pc},
    {"displacement with the traction line",
     [](auto& d) {
       d.sekkei.anchorage_type = 0;
       d.hikae.allowable_disp_switch = 1;
       // The order is persistent state, seismic variable state, traction, and it is also the order
       // of the printed lines.
       d.hikae.allowable_disp = {3.0, 5.0, 7.5};
       d.sekkei.review_traction = 1;
       d.sekkei.traction_anchor_check = 1;
     },
     displacement, k_disp},
    {"no displacement without the check",
     [](auto& d) {
       d.sekkei.anchorage_type = 0;
       // The values are entered but the switch is left alone, which must suppress the whole
       // section.
       d.hikae.allowable_disp = {3.0, 5.0, 7.5};
     },
     displacement, {}},
    {"no displacement for an anchor slab", [](auto& d) { d.hikae.allowable_disp_switch = 1; }, displacement, {}},
    {"river mode, tie-rod allowance only",
     [](auto& d) {
       d.calc_mode = kRiverMode;
       d.tai.tie_type = 0;
       d.fusyoku.member_allowance = {1.0, 0, 0, 0};
     },
     corrosion, k_river_tie},
    {"river mode, wall and members",
     [](auto& d) {
       d.calc_mode = kRiverMode;
       front(d, 3, 0);
       // Type 2 gives the general anchorage label in k_river_all.
       d.sekkei.anchorage_type = 2;
       d.fusyoku.front_allowance = {2.0, 1.0};
       d.fusyoku.member_allowance = {0, 1.0, 0.5, 1.5};
     },
     corrosion, k_river_all},
    {"cathodic protection",
     [](auto& d) {
       // Both sides get the same rate, so the difference between 6.90 and 15.00 mm comes from the
       // protected years alone.
       d.fusyoku.front_rate = {0.3, 0.3};
       d.fusyoku.front_years = 50;
       d.fusyoku.cathodic_protection = 1;
       d.fusyoku.protection_rate = 0.9;
       d.fusyoku.protection_years = 30;
     },
     corrosion, k_cathodic},
    {"port mode, wall and members",
     [](auto& d) {
       front(d, 3, 0);
       d.tai.tie_type = 0;
       d.sekkei.anchorage_type = 0;
       d.fusyoku.front_rate = {0.1, 0.02};
       d.fusyoku.front_years = 50;
       // Index 0 is the tie rod, 1 the anchorage, 2 the anchor-side wale and 3 the front-side
       // wale; the years follow the same order.
       d.fusyoku.member_rate = {0.03, 0.025, 0.02, 0};
       d.fusyoku.member_years = {40, 50, 30, 0};
     },
     corrosion, k_port_members},
    {"prestressed-concrete front wall: no wall corrosion line",
     [](auto& d) {
       front(d, 4, 0);
       // These wall rates are not zero, so it is the concrete form that removes the wall line,
       // while the wale line stays: 2 x 0.100 x 50 = 10.00.
       d.fusyoku.front_rate = {0.1, 0.1};
       d.fusyoku.front_years = 50;
       d.fusyoku.member_rate = {0, 0, 0, 0.1};
       d.fusyoku.member_years = {0, 0, 0, 50};
     },
     corrosion, k_pc_corrosion},
    {"no corrosion section without rates", [](auto& d) { d.fusyoku.front_allowance = {1, 1}; }, corrosion, {}},
    {"surcharge in the trial mode",
     [](auto& d) {
       d.trial_mode = true;
       // The first value of a pair is for the persistent state, the second for the variable state.
       // The persistent 10 and 3 must not be printed here, although base() has that state on.
       d.sekkei.surcharge_active = {10, 5};
       d.sekkei.surcharge_passive = {3, 2.5};
     },
     surcharge, k_surcharge_trial},
    {"surcharge of both states",
     [](auto& d) {
       d.sekkei.surcharge_active = {10, 5};
       d.sekkei.surcharge_passive = {3, 2.5};
     },
     surcharge, k_surcharge},
    {"surcharge of the persistent state alone",
     [](auto& d) {
       d.sekkei.review_seismic = 0;
       d.sekkei.surcharge_active = {10, 5};
       d.sekkei.surcharge_passive = {3, 2.5};
     },
     surcharge, k_surcharge_persistent},
    {"shape in river mode",
     [](auto& d) {
       d.calc_mode = kRiverMode;
       d.active_layers[0].top_level = 3.0;
       d.sekkei.superstructure_top = 3.5;
       d.sekkei.sheet_pile_top = 2.0;
       d.sekkei.tie_level = 1.25;
       // Persistent state first, then variable state; with both states on, the two levels get a
       // line apiece.
       d.sekkei.seabed_level = {-7.0, -7.5};
       d.sekkei.seabed_slope = 10;
     },
     [](ConditionData& d, SectionLines& out) { write_shape_section(d, out); }, k_shape_river},
    {"design water level in river mode",
     [](auto& d) {
       d.calc_mode = kRiverMode;
       water(d, 2, 0, 0, 0);
     },
     [](ConditionData& d, SectionLines& out) { write_design_water_level_section(d, out); }, k_water_river},
    {"design tide level in port mode", [](auto& d) { water(d, 2, 0, 0, 0); },
     [](ConditionData& d, SectionLines& out) { write_design_water_level_section(d, out); }, k_water_port},
    {"cohesion reference line", [](auto& d) { d.sekkei.cohesion_ref_level = -1.25; },
     [](ConditionData& d, SectionLines& out) { write_cohesion_reference_section(d, out); }, k_cohesion},
    {"unit weight of water", [](auto& d) { d.sekkei.water_unit_weight = 10.1; },
     [](ConditionData& d, SectionLines& out) { write_water_unit_weight_section(d, out); }, k_gamma_w},
};

TEST(ConditionSections, PrintTheirLinesByTheConditions) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The rounding method is held outside ConditionData, so a fresh base() does not reset it.
    // Setting it for every row keeps the printed digits independent of what ran before.
    kit::set_rounding_method(0);
    ConditionData d = base();
    c.set(d);
    SectionLines out;
    c.writer(d, out);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace above
    // names the row that failed.
    EXPECT_EQ(out, c.expected);
  }
}

TEST(ConditionSections, ResidualWaterLevelIsKeptForTheFigures) {
  ConditionData d = base();
  water(d, 2.0, 0.0, 9.0, 0);
  SectionLines out;
  write_residual_water_level_section(d, out);
  // The stored level is the rounded one. An unrounded 4/3 = 1.3333 would fail this comparison, so
  // the figures work with the same value that the section prints.
  EXPECT_DOUBLE_EQ(d.residual_water_level, 1.33);
}

TEST(ConditionSections, WrittenInReportOrderEachClosedByAnEmptyLine) {
  ConditionData d = base();
  // Type 0 and the switch bring in the displacement section, and the nonzero rate the corrosion
  // section. Without them those two headers would be absent from the list.
  d.sekkei.anchorage_type = 0;
  d.hikae.allowable_disp_switch = 1;
  d.fusyoku.front_rate = {0.1, 0.1};
  std::vector<std::string> headers;
  const SectionLines lines = write_condition_sections(d);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '@') {
      headers.push_back(lines[i]);
      // The first header has no line before it. For later ones the line before must be the empty
      // one that closes the previous section.
      if (i > 0) {
        EXPECT_EQ(lines[i - 1], "") << lines[i];
      }
    }
  }
  EXPECT_EQ(lines.back(), "");
  // The order is that of the report, not of the numbers: @-12 comes before @-10.
  EXPECT_EQ(headers, (std::vector<std::string>{"@-2 形状寸法", "@-3 設計潮位", "@-4 残留水位", "@-5 粘着基準線",
                                               "@-6 上載荷重", "@-7 水の単位体積重量", "@-8 照査用震度",
                                               "@-9 降伏応力度", "@-12 控え工天端許容変位量", "@-10 腐食しろ"}));
}

}  // namespace
}  // namespace kpz::condprint
