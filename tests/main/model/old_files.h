/*
 * Produces the lines of an old project file from a version state and a calculation mode. lines()
 * writes the tag and title, core() adds the block up to record 26 that is present in full whatever
 * length is asked for, and appended() adds the later records one number at a time. The state
 * decides the units of the numbers and how many fields or lines a record has, so most branches are
 * comparisons with the state in which a layout changed. All helpers append to one shared buffer,
 * which makes the order of calls the order of the file.
 */
#pragma once
// Project files as earlier versions wrote them: records 1 to `last_record` in
// the layout of the given version state, with values that show where each item
// lands. Written from the format's record tables, not from the reader.
//
// States: 15..6 the tags "<15>".."<6>", 1 "<2.00>", 2 "<1.01>", 3 "<2.01>",
// 4 "<1.02>", 5 "<2.02>", 0 untagged. States 0, 2 and 4 hold gravitational units.

#include <string>
#include <vector>

namespace kpz::test {

// States 1 to 5 are codes unlike their tags and need the switch; from 6 up the number is the tag,
// so 12 gives "<12>". State 0 would give "<0>", so lines() leaves the tag out for it.
inline std::string tag_of_state(int state) {
  switch (state) {
    case 1: return "<2.00>";
    case 2: return "<1.01>";
    case 3: return "<2.01>";
    case 4: return "<1.02>";
    case 5: return "<2.02>";
    default: return "<" + std::to_string(state) + ">";
  }
}

// The untagged files and the 1.xx tags use gravitational units; the 2.xx tags and the whole-number
// tags do not.
inline bool gravitational(int state) { return state == 0 || state == 2 || state == 4; }

class OldFile {
 public:
  OldFile(int state, int calc_mode) : state_(state), calc_mode_(calc_mode) {}

  // The buffer is cleared first, so one object can be asked for several lengths in turn. A
  // last_record below 27 still gives the whole core.
  std::vector<std::string> lines(int last_record) {
    out_.clear();
    if (state_ != 0) add("\"" + tag_of_state(state_) + "\"");
    add("\"岸壁A\"");
    core();
    for (int record = 27; record <= last_record; ++record) appended(record);
    return out_;
  }

 private:
  void add(const std::string& line) { out_.push_back(line); }
  void repeat(const std::string& line, int times) {
    for (int i = 0; i < times; ++i) add(line);
  }
  bool grav() const { return gravitational(state_); }

  // The numbers in the trailing comments are record numbers; a record can span many lines.
  void core() {
    const int s = state_;
    // Files before state 9 have no such line, so the calculation mode given to the constructor has
    // no effect on them.
    if (s >= 9) add(std::to_string(calc_mode_));                                       // 3
    // The gravitational figures are about a tenth of the others, 1.03 against 10.1 and 0.5 against
    // 5, so a missed unit conversion shows up plainly.
    add(std::string("1,1,2,1,1,") + (grav() ? "1.03,1,0.5" : "10.1,10,5") + ",45,45,40,40");  // 4
    // From state 8 the record has 13 values instead of 12: -8.5 is inserted after the first -9 and
    // shifts the rest by one.
    add(s >= 8 ? "2.1,0.1,1.5,2,3.5,2.5,2,1,-9,-8.5,0,-9,-30" : "2.1,0.1,1.5,2,3.5,2.5,2,1,-9,0,-9,-30");  // 5
    add("1,0.2,0.15,1.2,1,2,0.3,1,0,1,0,0");                                            // 6
    add(grav() ? "0,3,1,2.0,6,180,270,0,1" : "0,3,1,200,0,180,270,0,1");               // 7
    // With the nine zero lines below, the record holds 100 entries. The 0 between 5 and 7 leaves a
    // gap in the list.
    add("5,0,7,0,0,0,0,0,0,0");                                                          // 8
    repeat("0,0,0,0,0,0,0,0,0,0", 9);
    repeat("0,0,0,0,0,0,0,0,0,0", 10);                                                   // 9
    // Both branches write six lines; only the width differs, seven values from state 6 and four
    // before it. The old branch fills two rows and the new one fills one.
    if (s >= 6) {                                                                        // 10
      add("1000,12,1,0,100,200,300");
      repeat("0,0,1,0,0,0,0", 5);
    } else {
      add("1000,12,4,35");
      add("800,10,0,25");
      repeat("0,0,1,0", 4);
    }
    repeat("0,0,0,0,0,0,0,0,0,0", 20);  // 11, 12
    add("0,1,2,0");                     // 13
    // States 0 to 3 write 3 in the first field of record 14 and later ones write 0. The same
    // record gains a third value, 150, after 140 and 210 from state 7.
    const std::string anchor_mode = s <= 3 ? "3" : "0";
    const std::string modulus = grav() ? "2.1,6" : "200,0";
    add(anchor_mode + ",3,1," + modulus + (s >= 7 ? ",140,210,150" : ",140,210") + ",1.2,2.4,0.8,1,0");  // 14
    add(std::string(grav() ? "1.5" : "15000") + ",10,12,0,1,8,0.5,1,1.8,1.6,30,1,0.5");  // 15
    repeat("0,0,0,0,0,0,0,0,0,0", 20);  // 16, 17
    if (s >= 6) {                       // 18
      add("600,9,100,200,7");
      repeat("0,0,0,0,0", 5);
    } else {
      add("600,9");
      repeat("0,0", 5);
    }
    repeat("0,0,0,0,0,0,0,0,0,0", 20);  // 19, 20
    if (s >= 6) {                       // 21
      add("300,300,10,15,20000,1300,9");
      repeat("0,0,0,0,0,0,0", 5);
    } else {
      add("300,300,10,15,20000,1300");
      repeat("0,0,0,0,0,0", 5);
    }
    add("1,0.9,50,0.1,0.02,50,10,0.02,0.03,40,5,1,3");  // 22
    // Four filled rows and eleven zero rows make the 15 rows of the table; record 24 has 15 as
    // well, with one filled. The first value falls from row to row: 3, -4, -12, -20.
    add("3,1.8,2,0,30,0,0");                            // 23
    add("-4,1.6,1.6,1,0,3,0.2");
    add("-12,0,0,0,35,0,0");  // no layer: both unit weights 0
    add("-20,1.9,2,0,35,0,0");
    repeat("0,0,0,0,0,0,0", 11);
    add("-9,1.6,1.6,1,0,2,0.1");  // 24
    repeat("0,0,0,0,0,0,0", 14);
    add("\"船舶牽引力\",0,1,2");   // 25
    repeat("\"\",0,0,0", 2);
    repeat("\"\",0,0,0", 3);       // 26
  }

  // Writes a run of tables, each a count followed by its rows, with a lone 0 for each empty one. A
  // table uses up two record numbers: record 83 starts ten tables and so reaches 102, and record
  // 138 starts eight and reaches 153.
  void table_rows(const std::string& first_count, const std::vector<std::string>& rows, int empty_tables) {
    add(first_count);
    for (const auto& row : rows) add(row);
    repeat("0", empty_tables);
  }

  void appended(int record) {
    const int s = state_;
    const bool three_states = s >= 7;
    switch (record) {
      case 27: add("0.05,30,40"); break;
      case 28: add(s == 0 ? "0" : s == 1 ? "2" : "0.25"); break;
      case 29: add("0.06,35"); break;
      case 30: add("2.5"); break;
      case 31: add(three_states ? "1,1.5,1,10,15,20" : "1,1.5,1,10,15"); break;
      // A given toe level below the seabed (-9).
      case 32:
        add("1,20,1,-12.5,1,1");
        break;
      case 33:  // the four tie kinds: all; entries 3 and 7; none; 5 and one beyond the catalogue
        // Each list starts with its count: -1 and 0 have no entries after them, while 2 is
        // followed by two.
        for (const char* line : {"-1", "2", "3", "7", "0", "2", "5", "99"}) add(line);
        break;
      case 36:  // wales 1, 4 and 20
        for (const char* line : {"3", "1", "4", "20"}) add(line);
        break;
      case 39: add("2"); break;
      case 40: add("1,1"); break;
      case 41: add("1,25,1,8"); break;
      case 42: add("1"); break;
      case 43:
        // Before state 7 this record also carries 140 and 210. From state 7 they stand in record
        // 44 with a third value, so records 44 and 45 write nothing for older states.
        if (three_states) {
          add("235,236,237,215,216,217");
        } else {
          add("235,236,215,216,140,210,1");
        }
        break;
      case 44: if (three_states) add("140,210,211"); break;
      case 45: if (three_states) add("0,1,0"); break;
      case 46: add("20,-10,18,-9"); break;
      case 47: add("1,-10,-10.5,0.6"); break;
      case 48: add("8,1,5,30,2800,1,2"); break;
      case 49: add("1"); break;
      case 50: add(three_states ? "1,-1.5,0,3,2.5,2.2,1" : "1,-1.5,0,3,2.5,1"); break;
      case 51: add("2,0,3,1,0.5"); break;
      case 52: add("1,1,23,200,1,1,2"); break;
      case 53: add("2,0,0,12,0,0,0"); break;
      case 54: add(s >= 6 ? "-30,600,12,1,15,100,200,7" : "-30,600,12,1,15"); break;
      case 55: add(s >= 6 ? "-28,500,10,0,-15,90,180,8" : "-28,500,10,0,-15"); break;
      case 56: add("50"); break;
      case 57: add("2,-3,5,1.5"); break;
      case 58: add("-3,1.8,2,0,32,0,0"); repeat("0,0,0,0,0,0,0", 14); break;
      case 59: add("16,-16,14,-14"); break;
      case 60: add("1"); break;
      case 61: add("12,1,2"); repeat("0,0,0", 14); break;
      case 62: repeat("0,0,0", 15); break;
      case 63: add("3,2,1,4,5,0.8,0.9"); break;
      case 64: add("11,12,13,14,15"); break;
      case 65: add("16,17,18,19,20"); break;
      case 66: add("21,22,23,24,25"); break;
      case 67: add("26,27,28,29,30"); break;
      case 68: add("31,32,33,34,35"); break;
      case 69: add("36,37,38,39,40"); break;
      case 70: add("0,0.5"); break;
      case 71: add("5,6,150,200"); break;
      case 72: add(three_states ? "4,345,180,270,300,3,4" : "4,345,180,270,3,4"); break;
      case 73: add(three_states ? "24,8,12,13,0.39,0.59,0.6,1.6,2.4,2.5" : "24,8,12,0.39,0.59,1.6,2.4"); break;
      case 74: add("200,25,0.005"); break;
      case 75: add("1.3,1,1,1"); break;
      // The three older values, 1.2, 1 and 1, become the last three of six.
      case 76: add(three_states ? "1.1,1,1,1.2,1,1" : "1.2,1,1"); break;
      case 77: add("1.15,1,1"); break;
      case 78: add("1.3,1.15,1"); break;
      case 79: add("1.1,1,1"); break;
      case 80: add("5"); break;
      case 81: add("3,1.5"); break;
      case 82: add("1"); break;
      case 83: table_rows("2", {"0,-5,10,20,30,-30", "-5,-10,20,40,31,-31"}, 9); break;
      case 103: add("1"); break;
      case 104: add(s >= 6 ? "-25,400,400,13,21,66600,3330,1,10,4" : "-25,400,400,13,21,66600,3330,1,10"); break;
      case 105: add(s >= 6 ? "-26,300,300,10,15,20000,1300,0,-10,5" : "-26,300,300,10,15,20000,1300,0,-10"); break;
      case 106: add("1,0"); break;
      case 107: add("1.5,1.2,1.2,1.1"); break;
      case 108: add("8"); break;
      case 109: add("1,0,1"); break;
      case 110: add("1"); break;
      case 111: add("1"); break;
      case 112: add("0,1"); break;
      case 113: add("1"); break;
      case 114: add("1,1.2"); break;
      case 115: add("3"); break;
      case 116: add("1,1.5,2"); break;
      case 117: add("0.5,0.6,0.7"); break;
      case 118: add("0.12"); break;
      case 119: add("1,150,2"); break;
      case 120: add("2"); add("5.5"); add("7.5"); break;
      case 122: add("1"); add("3"); break;
      case 124: add("1,2,3,4"); break;
      case 125: add("0,0.8,0.9,0.95"); break;
      case 126: add("1,2"); break;
      case 127: add("1,1,1,1,9"); break;
      case 128: add("6,7"); break;
      case 129: add("1,1,1,0"); break;
      case 130: add("1"); break;
      // Records 131 to 135 appear in stages from state 11 to 14. An older file has no line at all
      // for them, so in state 10 record 136 directly follows record 130.
      case 131: if (s >= 11) { add("2"); add("5"); add("6"); } break;
      case 132: if (s >= 11) add("0.9,0.8"); break;
      case 133: if (s >= 12) add("1"); break;
      case 134: if (s >= 13) add("12"); break;
      case 135: if (s >= 14) add("0"); break;
      case 136: add("1"); break;
      case 137: add("1"); break;
      case 138: table_rows("1", {"0,-5,1,2,3,4"}, 7); break;
      case 154: add("0,1"); break;
      case 155: repeat("0", 4); break;
      case 163: add("0"); break;
      case 164: add("2"); break;
      case 165: add("5,6"); break;
      default: break;  // records written with an earlier one (tables, lists, counts)
    }
  }

  int state_;
  int calc_mode_;
  std::vector<std::string> out_;
};

}  // namespace kpz::test
