/*
 * Builds the input files of a run as lists of lines from public fields with usable defaults. A
 * test changes fields and then calls write(), which asks each line builder for its list, converts
 * the text to CP932 and stores the files in one folder. The anchorage file is put together from a
 * header, one of three blocks chosen by the fields, and closing lines. Most lines carry plain
 * numbers that are told apart by their position alone, so a line added or dropped in a builder
 * moves everything behind it.
 */
#pragma once
// The five input files of a proposed-model run, built from a few numbers that
// tests change: CECJDATA and PARICAL.DAT as the main program writes them, and
// DOATSU.ECJ, NEIRE.ECJ and HIKAE.ECJ line for line as the engines write them.
// The modelled pair is situation 1, case 1; every other case holds other numbers
// so that a wrong block would show in CALDATA.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::test {

// One stretch of a load diagram between two levels, with the intensity at each end. In the default
// rows a stretch starts with the level and intensity at which the one above it ended, for example
// -2.0 with 15.0.
struct LoadRow {
  double upper_level, upper_intensity, lower_level, lower_intensity;
};

struct ForceRow {
  double level, force;
  std::string name;
};

struct CoupledPileSpec {
  std::string name;
  double length, angle, inertia, width, area;
};

// Six decimals, as in the other number lines: 18.5 becomes "18.500000".
inline std::string f6(double v) { return c_format("%f", v); }

struct ProposedModelFixture {
  std::string title = "/home/kpz/岸壁_pari.TXT";
  // CECJDATA values 1 to 34 as the main program prints them (index 0 unused):
  // C-type ground in front with Kc 1500 given, C-type anchorage with Kc 2000 given.
  std::array<std::string, 35> cecj = {"",     " 0 ",   " 0 ", " 0 ", " 1500 ", " 10 ", " 0 ", " 0 ", " 0 ",
                                      " 0 ",  " 0 ",   " 0 ", " 0 ", " 0 ",    " 0 ",  " 0 ", " 0 ", " 0 ",
                                      " 2 ",  " 0 ",   " 0 ", " 0 ", " 2000 ", " 0 ",  " 0 ", " 0 ", " 0 ",
                                      " 0 ",  " 0 ",   " 1 ", " 1 ", " 1 ",    " .5 ", " 1 ", " 1 "};
  // Title lines starting with $ alternate with values, so a test that changes a value must address
  // the odd indices: 1, 3, 5, 7 and 9.
  std::vector<std::string> parical = {"$計算フラグ", " 0 ", "$DelDD", " .1 ", "$TLEM", " .01 ",
                                      "$TLERF",     " .01 ", "$初期値", " .5 "};

  // Two situations are needed for the modelled pair to exist, since its index is 1 counted from 0.
  // Traction 1 adds a third case to situation 0 in NEIRE.ECJ.
  int situations = 2;
  int traction = 0;
  double superstructure_top = 3.0;

  int embedment_method = 1;
  double front_tie_level = 1.5;
  std::vector<LoadRow> rows = {{1.5, 0.0, -2.0, 15.0}, {-2.0, 15.0, -6.0, 30.5}, {-6.0, 30.5, -10.0, 42.25}};
  std::vector<ForceRow> forces = {{2.5, 12.0, "係船柱"}};
  double wall_toe = -18.0, wall_inertia = 39600.0, wall_young = 200.0;

  // Type 2 writes the coupled piles and type 0 one of the two single-wall blocks, depending on
  // chang(). Any other value writes the header and the closing lines without a block.
  int anchorage_type = 0;
  double tie_spacing = 1.6;
  int section_kind = 1;
  int tie_rod = 1;
  double ground_width = 0.0, anchorage_width = 0.0, pile_width = 0.0;
  double anchor_head = 1.5, anchor_toe = -9.0, anchor_young = 200.0, anchor_inertia = 8740.0;
  // Kept different from anchor_inertia, which stands one line below it in the block, so that a
  // mix-up of the two gives 50000 instead of 8740.
  double beta_inertia = 50000.0;  // Chang: I for β (cm4)
  // One entry for each of the six moment curves at the end of the Chang block. The block's length
  // changes with them.
  std::array<int, 6> curve_points = {3, 3, 3, 2, 2, 2};
  double coupled_head = 1.0, coupled_young = 200.0;
  std::array<CoupledPileSpec, 2> coupled = {CoupledPileSpec{"鋼管杭 φ600", 20.0, 15.0, 120000.0, 0.6, 0.018},
                                            CoupledPileSpec{"鋼管杭 φ500", 18.0, -10.0, 80000.0, 0.5, 0.015}};
  double distance = 18.5, tie_area = 1134.0;

  // Read from the same string that goes into CECJDATA, so the two files cannot disagree about the
  // method. The default " 0 " gives the koken block; a test sets cecj[8] to " 2 " to change over.
  // It matters for anchorage type 0 only.
  bool chang() const { return parse_long_prefix(cecj[8]) == 2; }

  std::vector<std::string> cecjdata_lines() const {
    // The title takes index 0 in place of the unused entry, so value i stands at index i of the
    // list.
    std::vector<std::string> lines = {title};
    for (int i = 1; i <= 34; ++i) lines.push_back(cecj[i]);
    return lines;
  }

  std::vector<std::string> doatsu_lines() const {
    std::vector<std::string> lines = {c_format("%d %d %lf", situations, traction, superstructure_top)};
    for (int s = 0; s < situations; ++s)
      for (int sub = 0; sub < 2; ++sub) {
        // Gives 0, 1, 10 and 11 for two situations, so that each pair of lines has its own
        // numbers.
        const double k = s * 10.0 + sub;
        lines.push_back(c_format("%lf %lf %lf", 10.0 + k, 12.0 + k, 5.0 + k));
        lines.push_back(c_format("%lf %lf", 9.0 + k / 100.0, 0.3 + k / 1000.0));
      }
    // After the header each pair takes two lines, so situation 1, sub-case 1 starts at index 1 + 2
    // * 3 = 7. The test for exactly 2 keeps the indices inside the list, which has just five lines
    // with one situation. The values replace 21, 23 and 16 of the running pattern.
    if (situations == 2) {  // the modelled pair: situation 1, sub-case 1
      lines[7] = "21.500000 23.500000 8.000000";
      lines[8] = "9.300000 0.330000";
    }
    return lines;
  }

  // Writes a title, a count line and one more line, then three lines for each row and two closing
  // lines at the tie level. That makes 5 + 3n lines, or 14 for the three default rows. The count
  // is taken from the table, so a test can change the rows freely.
  static void add_reaction_block(std::vector<std::string>& out, const std::vector<LoadRow>& table, double tie) {
    out.push_back("$ 矢板反力データ[変動状態]");
    out.push_back(c_format("%d %f %f %f", static_cast<int>(table.size()), 55.5, 33.3, 0.0));
    out.push_back("1.000000 2.000000 3.000000 4.000000 5.000000 1");
    // Each row becomes a lead line, its upper end and its lower end. A level shared by two
    // neighbouring rows is therefore written twice.
    for (const LoadRow& row : table) {
      out.push_back("0 0.000000 0.000000");
      out.push_back(c_format("%f %f 1.000000 2.000000 3.000000", row.upper_level, row.upper_intensity));
      out.push_back(c_format("%f %f 1.000000 2.000000 3.000000", row.lower_level, row.lower_intensity));
    }
    out.push_back("0 0.000000 0.000000");
    out.push_back(c_format("%f 0.000000 0.000000 0.000000 0.000000", tie));
  }

  // Writes two lines for each force, the numbers and then the name, and one closing line. One
  // force gives 5 lines in all; an empty list gives just the title and the count 0.
  static void add_force_block(std::vector<std::string>& out, const std::vector<ForceRow>& list) {
    out.push_back("$ その他外力データ[変動状態]");
    out.push_back(c_format("%d", static_cast<int>(list.size())));
    for (const ForceRow& force : list) {
      // The number before the force is 0.9 times the force, 10.8 for 12, so taking the
      // neighbouring column shows up in the result.
      out.push_back(c_format("%f 1.000000 %f %f 7.000000", force.level, force.force * 0.9, force.force));
      out.push_back(force.name);
    }
    // The closing line exists only when there are forces. Writing it for an empty list would shift
    // every line behind the block.
    if (!list.empty()) out.push_back("0.000000 0.000000");
  }

  std::vector<std::string> neire_lines() const {
    std::vector<std::string> out = {c_format("%d %d %d %f", embedment_method, 1, 2, front_tie_level),
                                    "1.100000 1.000000", "2", "3", "5", "0", "0", "0 1 0.600000 0.600000"};
    // With any other embedment method no case blocks are written, and the section data follow the
    // eight opening lines directly.
    if (embedment_method == 1)
      for (int s = 0; s < situations; ++s)
        for (int c = 1; c < (s == 0 && traction == 1 ? 4 : 3); ++c) {
          // Both counters must match: s runs from 0 and c from 1, so this is the last of the
          // blocks. Two situations give 4 blocks, or 5 when traction adds a third case to
          // situation 0.
          if (s == 1 && c == 1) {
            add_reaction_block(out, rows, front_tie_level);
            add_force_block(out, forces);
          } else {
            // The other cases differ in length as well as in values. Two rows and two forces take
            // 11 + 7 lines, against 14 + 5 for the default pair, so a reader has to go by the
            // counts and cannot skip a fixed number of lines.
            add_reaction_block(out, {{1.5, 99.0, -3.0, 99.0}, {-3.0, 99.0, -4.0, 99.0}}, front_tie_level);
            add_force_block(out, {{7.0, 99.0, "他"}, {8.0, 98.0, "他"}});
          }
        }
    out.push_back("$ 矢板の断面性能データ");
    out.push_back("1 0 0 10.000000 11.000000 12.000000 -8.000000");
    out.push_back("-10.000000 -15.000000 5.000000 -10.000000 -16.000000 6.000000");
    out.push_back("3.000000 -10.000000 6.000000 21.000000 21.000000");
    // The toe level is the third number of this line. The wall's inertia and Young's modulus
    // follow further down, each at a fixed place among filler numbers, so a change to these lines
    // must keep the number of values before them.
    out.push_back(c_format("3.000000 21.000000 %f 150.000000 180.000000", wall_toe));
    out.push_back("0.030000 0.020000 50.000000 0 0 1.500000 1.000000 0.000000 0.000000");
    out.push_back("7");
    out.push_back("SP-IIIw");
    out.push_back(c_format("600.000000 1.0 2.0 3.0 4.0 %f 2270.000000 1800.000000", wall_inertia));
    out.push_back("1.000000 1.000000 100.000000 120.000000 0.900000 0.900000");
    out.push_back("1.000000 1.000000 1.000000");
    out.push_back("295.000000 295.000000 295.000000");
    out.push_back("265.000000 295.000000 295.000000");
    out.push_back("1.000000 1.000000 1.000000 1.000000 1.000000");
    out.push_back(c_format("%f 2.000000 2.000000", wall_young));
    out.push_back("0.000000 0.000000 -18.000000 1.200000");
    out.push_back("0.000000 0.000000 -18.000000 1.100000");
    return out;
  }

  std::vector<std::string> hikae_header_lines() const {
    std::vector<std::string> out = {
        c_format("%d 0 0 %f 1 %d 2 %d 2", anchorage_type, tie_spacing, section_kind, tie_rod),
        "0",
        "0",
        "1",
        "600.000000 12.000000 9.000000 120000.000000 4000.000000 0.000000",
        "0",
        "0.600000 0.600000",
        "-1",
        "50.000000 0.030000",
        "1.000000 1.000000 1.000000",
        "1.000000 1.000000 1.000000",
        "235.000000 215.000000",
        "235.000000 215.000000",
        "235.000000 215.000000",
        c_format("%f %f 0.600000 0.600000", ground_width, anchorage_width)};
    // Only type 0 has this extra line, so the block behind the header starts one line later than
    // for the other types.
    if (anchorage_type == 0) out.push_back(f6(pile_width));
    return out;
  }

  std::vector<std::string> koken_lines() const {
    std::vector<std::string> out = {"$ 控え工（港研方式）データ",
                                    c_format("1 2 %d 0", section_kind),
                                    c_format("3.000000 %f 0.000000 0.000000 0.000000", anchor_head),
                                    "1 2 3 4 5 6 7",
                                    "1 2 3",
                                    "0.020000 50.000000 1.000000 1.6 10 20 30",
                                    "SP-III",
                                    "1 2 3 4 5 6 7 8 9 10",
                                    c_format("1 2 3 1340.000000 %f 6", anchor_inertia),
                                    "1 2 3 4 5 6 7",
                                    "120.000000 150.000000 0.000000"};
    // The five equal lines are numbers 11 to 15; the ten numbered lines before them are in the
    // list above.
    for (int line = 11; line <= 15; ++line) out.push_back("1.000000 1.000000 1.000000");
    out.push_back("1 2 3 4 5 6");                                             // 16
    out.push_back("1 2 3 4");                                                 // 17
    out.push_back("1 2 3");                                                   // 18
    out.push_back("1 2 3");                                                   // 19
    out.push_back("8.000000 9.000000 10.000000 10.000000");                   // 20
    out.push_back("1 2 3 4");                                                 // 21
    out.push_back(c_format("0.000000 0.000000 %f 1.0 2.0 3.0", anchor_toe));  // 22
    out.push_back(c_format("1 2 3 %f 5 6", anchor_young));                    // 23
    out.push_back("1.600000 1.600000 1.000000 1.000000 0 0 0 0");             // 24
    return out;
  }

  std::vector<std::string> chang_lines() const {
    std::vector<std::string> out = {"$ 控え工（チャンの方式）データ",
                                    c_format("1 2 %d 0", section_kind),
                                    c_format("3.000000 %f 0.000000 0.000000 0.000000", anchor_head),
                                    "1 2 3 4 5 6",
                                    "1 2 3",
                                    "1 2 3 4 5 6",
                                    "1 2 3 4 5 6",
                                    c_format("0 0.000000 0.000000 0.000000 %f %f", pile_width, pile_width),
                                    "0.020000 50.000000 1.000000 1.6 10 20 30",
                                    "鋼管杭",
                                    c_format("1 2 3 4 5 6 %f 8 9 10", beta_inertia),
                                    c_format("1 2 3 1340.000000 %f 6", anchor_inertia),
                                    "1 2 3 4 5 6 7 120.000000 150.000000 10"};
    for (int i = 13; i <= 17; ++i) out.push_back("1.000000 1.000000 1.000000");
    out.push_back("1.000000");                                                    // 18
    out.push_back("1 2 3 4 5");                                                   // 19
    out.push_back("1 2 3");                                                       // 20
    out.push_back("1 2 3");                                                       // 21
    out.push_back("8.000000 9.000000 10.000000 10.000000");                       // 22
    out.push_back("1 2 3 4");                                                     // 23
    out.push_back(c_format("0.000000 0.000000 %f 1.0 2.0 3.0", anchor_toe));      // 24
    out.push_back(c_format("1 2 3 %f 5 6", anchor_young));                        // 25
    out.push_back("1.600000 1.600000 1.000000 1.000000 0 0 0 0");                 // 26
    for (int n : curve_points) {
      out.push_back("$ モーメント図");
      // The count n is written twice, but n + 2 points follow it. For n = 3 that means five lines,
      // with the first column running from 0 to 2.0 in steps of 0.5, and seven lines for the curve
      // with its title and counts. The default six curves take 39 lines.
      out.push_back(c_format("%d  %d  0", n, n));
      for (int j = 0; j < n + 2; ++j) out.push_back(c_format("%f %f %f", j * 0.5, 1.0, -2.0 * j));
    }
    return out;
  }

  // The data of each pile are split over two places: widths in the first loop, and name, length,
  // angle, inertia and area in the second. Both loops run through coupled in the same order, so
  // the first entry is the first pile in both places.
  std::vector<std::string> kumikui_lines() const {
    std::vector<std::string> out = {"$ 控え組杭データ",
                                    "2 0 0.000000 1 1 1 0 0 1",
                                    c_format("0.000000 2.000000 4.000000 %f 1.000000", coupled_head),
                                    "0.15 1.0 0.15 24.5 10.1",
                                    "1 10 10 1 1 1 10 10 10",
                                    "1 1 1",
                                    "0 1 18 10 9 9 9",  // the one layer on the cap
                                    "1 1 1 1"};
    out.push_back("0 24.5 24.5 24.5 1.0 1.0 1.0");
    out.push_back("1 2 3 4 5 6");
    out.push_back("1 2 3 4 5 6 7");
    out.push_back("0 10");
    out.push_back("1 1 1");
    // Four lines per pile, of which only the last holds a value of the fixture, with the width
    // given twice.
    for (const CoupledPileSpec& pile : coupled) {
      for (int i = 0; i < 3; ++i) out.push_back("1 2 3 4 5 6");
      out.push_back(c_format("1 2 %f %f", pile.width, pile.width));
    }
    out.push_back("0 0.02 50 1");
    out.push_back("1 2 3 4 5");
    out.push_back("1 2 3 4 5 6");
    out.push_back(c_format("%f 2 2", coupled_young));
    out.push_back("0");
    out.push_back("1 1 1");
    out.push_back("1 1 1");
    // Eighteen lines per pile, whose order must stay as it is. The length has a line of its own,
    // the angle is the second number of the fifth line, the inertia the fourth number of the
    // sixth, and the area the second number of the eleventh.
    for (const CoupledPileSpec& pile : coupled) {
      out.push_back(pile.name);
      out.push_back(f6(pile.length));
      out.push_back("600 598 12 10");
      out.push_back("0 0 0 0 0 0 0 0");
      out.push_back(c_format("1 %f", pile.angle));
      out.push_back(c_format("1 2 3 %f 5 6", pile.inertia));
      out.push_back("1 2 3");
      out.push_back("1 2 3");
      out.push_back("1 2 3");
      out.push_back("0.6 0.6 1 1");
      out.push_back(c_format("0.02 %f 21", pile.area));
      out.push_back("1 2 3 4 5 6");
      out.push_back("1 2 3 4");
      out.push_back("500 600 0 10 20 0");
      out.push_back("1 2 3");
      out.push_back("1 2 3");
      out.push_back("100 200 0");
      out.push_back("1 1");
    }
    for (int i = 0; i < 3; ++i) out.push_back("1 2 3");
    out.push_back("1 2");
    return out;
  }

  // The distance always follows the block, whatever the type. Its place in the file depends on the
  // length of the header and the block, so a reader reaches it only by taking the block at its
  // true length.
  std::vector<std::string> hikae_lines() const {
    std::vector<std::string> out = hikae_header_lines();
    std::vector<std::string> block;
    // Coupled piles are decided first, so a Chang setting left in cecj has no effect on them.
    if (anchorage_type == 2) block = kumikui_lines();
    else if (anchorage_type == 0) block = chang() ? chang_lines() : koken_lines();
    out.insert(out.end(), block.begin(), block.end());
    out.push_back(f6(distance));
    // Any other tie kind ends the file with the distance.
    if (tie_rod == 1) {
      out.push_back(f6(tie_area));
      out.push_back("120.000000 150.000000");
    }
    return out;
  }

  // Lines are held without a line end, and CR LF is added here to each, the last included. The
  // result of the conversion is used directly, so a text set by a test must be one that CP932 can
  // express.
  static std::string cp932_text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += *to_cp932(line) + "\r\n";
    return out;
  }

  // The files are built from the fields as they stand at this call; later changes need another
  // write(). Since all five are written together, shared fields such as cecj, which also selects
  // the anchorage block, stay in step between them.
  void write(const std::filesystem::path& folder) const {
    write_file_bytes_atomic(folder / "CECJDATA", cp932_text(cecjdata_lines()));
    write_file_bytes_atomic(folder / "PARICAL.DAT", cp932_text(parical));
    write_file_bytes_atomic(folder / "DOATSU.ECJ", cp932_text(doatsu_lines()));
    write_file_bytes_atomic(folder / "NEIRE.ECJ", cp932_text(neire_lines()));
    write_file_bytes_atomic(folder / "HIKAE.ECJ", cp932_text(hikae_lines()));
  }
};

}  // namespace kpz::test
