/*
 * Checks how input text is read, from single tokens through lines and CSV records up to values
 * taken by position and the run stamp. Expected strings are CP932 bytes, with characters whose
 * second byte is a backslash used to catch code that looks at single bytes. Input that must be
 * refused ends the program with a message box, so such calls run inside run_engine_routine, which
 * hands back the exit code and the box texts. Calls made outside it are expected to succeed. Tests
 * that use CAL_FILE.INF also change the current folder of the process and put it back at their
 * end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engines/kit/cal_file_info.h"
#include "engines/kit/readers.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

using namespace kpz;
using namespace kpz::kit;

namespace {
// Double-byte characters whose second byte is 0x5C, the backslash.
const std::string kSo = "\x83\x5C";   // ソ
const std::string kHyo = "\x95\x5C";  // 表
const std::string kNou = "\x94\x5C";  // 能
}  // namespace

// Leading blanks are dropped, and the blank that ends the token stays at the front of the rest: "
// 12.50 $key" gives "12.50" and " $key". A text in apostrophes keeps its blanks and its
// apostrophes and ends at the closing one, even if more characters follow directly. The line feed
// is not part of a token, so a line of blanks gives an empty token and leaves the line feed.
TEST(TakeToken, SplitsTheFirstTokenOffTheLine) {
  struct Case {
    std::string line, token, rest;
  } cases[] = {
      {"  12.50 $key\n", "12.50", " $key\n"},
      {"'abc def' 3\n", "'abc def'", " 3\n"},
      {"-5 6\n", "-5", " 6\n"},
      {"", "", ""},
      {"\n", "", "\n"},
      {"   \n", "", "\n"},
      {"7\tx 8\n", "7\tx", " 8\n"},  // a tab is an ordinary byte
      {"12", "12", ""},              // a last line without its line feed
      {kSo + kHyo + " " + kNou + "\n", kSo + kHyo, " " + kNou + "\n"},
      {"'" + kSo + " " + kNou + "'" + kHyo + " 1\n", "'" + kSo + " " + kNou + "'", kHyo + " 1\n"},
      {"\x81\x40" "5\n", "\x81\x40" "5", "\n"},  // the ideographic blank is no blank
  };
  for (const auto& c : cases) {
    // The token starts as "old" so that the cases with an empty result also show that an earlier
    // token is cleared.
    std::string line = c.line, token = "old";
    take_token(line, token);
    EXPECT_EQ(token, c.token) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

// A minus followed by a blank is returned without being removed, so a second call gives the same
// token and the 5 behind it is not reached. A negative number such as "-5" is taken off the line
// as usual.
TEST(TakeToken, ALoneMinusStaysInTheLineAndReadsAsZero) {
  std::string line = "- 5\n", token;
  take_token(line, token);
  EXPECT_EQ(token, "-");
  EXPECT_EQ(line, "- 5\n");
  take_token(line, token);
  EXPECT_EQ(token, "-");
  EXPECT_EQ(token_to_double(token), 0.0);
}

TEST(TakeToken, AnUnclosedApostropheEndsTheProgramWithItsBox) {
  ScratchFolder dir;
  // The apostrophe is left open before a line feed, at the end of the text, and behind a character
  // whose second byte is a backslash. The loop copies each text because take_token changes its
  // argument.
  for (std::string text : {std::string("'abc\n"), std::string("'abc"), "'" + kSo}) {
    auto outcome = test::run_engine_routine(dir.path(), "", [&] {
      std::string token;
      take_token(text, token);
    });
    EXPECT_EQ(outcome.exit_code, 1) << text;
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], "error\t(ERROR)-対応する ' が検索できません.\tOK");
  }
}

// Both conversions read the longest numeric start and give 0 if there is none. They differ on an
// exponent: in "1e2" the integer stops before the e and gives 1, while the real takes it in and
// gives 100. Nothing is refused here, unlike in number_field and integer_field.
TEST(TokenNumbers, FollowTheDecimalPrefixRule) {
  struct Case {
    const char* token;
    int integer;
    double real;
  } cases[] = {{"12.50", 12, 12.5}, {"-3", -3, -3.0}, {".5", 0, 0.5}, {"", 0, 0.0},
               {"abc", 0, 0.0},     {"2x", 2, 2.0},   {"1e2", 1, 100.0}, {"+7", 7, 7.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(token_to_int(c.token), c.integer) << c.token;
    EXPECT_DOUBLE_EQ(token_to_double(c.token), c.real) << c.token;
  }
}

// strip_newline cuts at the first line feed, not just a final one, so "a\nb\n" becomes "a".
// cut_at_last_blank removes the trailing key but keeps blanks inside the name, and leaves a text
// without a blank as it is.
TEST(LineHelpers, StripCutAndPrefix) {
  struct Strip {
    std::string in, out;
  } strips[] = {{"abc\n", "abc"}, {"abc", "abc"}, {"a\nb\n", "a"}, {"\n", ""}};
  for (const auto& c : strips) {
    std::string text = c.in;
    strip_newline(text);
    EXPECT_EQ(text, c.out);
  }
  struct Cut {
    std::string in, out;
  } cuts[] = {{"岸壁 荷重 $名称", "岸壁 荷重"}, {" $名称", ""}, {"noblank", "noblank"}, {kSo + " " + kHyo, kSo}};
  for (const auto& c : cuts) {
    std::string text = c.in;
    cut_at_last_blank(text);
    EXPECT_EQ(text, c.out);
  }
  // The prefix is the first argument; an empty prefix and the whole text both count.
  EXPECT_TRUE(is_prefix_of("", "abc"));
  EXPECT_TRUE(is_prefix_of("abc", "abc"));
  EXPECT_TRUE(is_prefix_of("ab", "abc"));
  EXPECT_FALSE(is_prefix_of("abcd", "abc"));
  EXPECT_FALSE(is_prefix_of("b", "abc"));
}

// A CR LF pair becomes one line feed, as in text mode, while a CR on its own stays in the line. A
// last line without a line end comes back without a line feed, which lets a caller tell it from a
// complete one.
TEST(LineReader, GivesTextModeLines) {
  LineReader file("a\r\nb\n\r\nc\rd\r\nlast");
  std::vector<std::string> lines;
  std::string line;
  while (file.next(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "b\n", "\n", "c\rd\n", "last"}));
  LineReader empty("");
  EXPECT_FALSE(empty.next(line));
}

// The result is false when no data line is left, and the buffer then holds the last line that was
// read, even a $ line. In the second case "1" is returned, both $ lines are passed over, and the
// buffer ends as "$b". An empty file changes nothing, so the buffer still holds "before".
TEST(ReadLineSkippingComments, SkipsDollarLinesAndKeepsTheLastLineAtTheEnd) {
  struct Case {
    std::string file;
    std::vector<std::pair<bool, std::string>> reads;
  } cases[] = {
      {"$title\r\n 2 $a\r\n$x\r\n 3 $b\r\n", {{true, " 2 $a\n"}, {true, " 3 $b\n"}, {false, " 3 $b\n"}}},
      {"1\r\n$a\r\n$b\r\n", {{true, "1\n"}, {false, "$b\n"}, {false, "$b\n"}}},
      {"$only\r\n", {{false, "$only\n"}}},
      {"4\r\n5", {{true, "4\n"}, {true, "5"}, {false, "5"}}},
      {"", {{false, "before"}}},
      {"'" + kSo + "'\r\n", {{true, "'" + kSo + "'\n"}}},
  };
  for (const auto& c : cases) {
    LineReader file(c.file);
    // The buffer is filled beforehand so that the empty file can show that it is left alone.
    std::string buffer = "before";
    for (const auto& [more, text] : c.reads) {
      EXPECT_EQ(read_line_skipping_comments(file, buffer), more) << c.file;
      EXPECT_EQ(buffer, text) << c.file;
    }
  }
}

// Cells in double quotes go to the texts and the others to the numbers, each list counted from 0
// by itself. A number cell is kept as its raw text, so an unquoted soil name lands there too.
// Inside quotes a doubled quote stands for one quote and a comma belongs to the text. The
// backslash byte that ends a double-byte character must not be taken as an escape for the quote
// behind it.
TEST(ReadCsvLine, SplitsRecordsTextsAndComments) {
  struct Case {
    std::string line;
    int result;
    std::vector<std::string> numbers, texts;
  } cases[] = {
      {"1,\"a\"\"b\",2.5\r\n", kCsvRecord, {"1", "2.5"}, {"a\"b"}},
      {"a,,b\r\n", kCsvRecord, {"a", "", "b"}, {}},
      {"\"" + kSo + kHyo + kNou + "\",1\r\n", kCsvRecord, {"1"}, {kSo + kHyo + kNou}},
      {"\"" + kSo + "\"\"" + kNou + "\",\"x,y\"\r\n", kCsvRecord, {}, {kSo + "\"" + kNou, "x,y"}},
      {kNou + ",7\r\n", kCsvRecord, {kNou, "7"}, {}},
      {*to_cp932("港湾砂質土,10.1\r\n"), kCsvRecord, {*to_cp932("港湾砂質土"), "10.1"}, {}},
      {"\r\n", kCsvRecord, {""}, {}},
      {"# 1,2\r\n", kCsvComment, {}, {}},
      {"", kCsvEnd, {}, {}},
  };
  for (const auto& c : cases) {
    LineReader file(c.line);
    CsvSlots slots;
    EXPECT_EQ(read_csv_line(file, slots), c.result) << c.line;
    for (std::size_t i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(slots.number(i), c.numbers[i]) << c.line << " #" << i;
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(slots.text(i), c.texts[i]) << c.line << " #" << i;
    // A comment line or the end of the file adds no slot. An empty line is different: it is a
    // record with one empty number.
    if (c.result != kCsvRecord) {
      EXPECT_TRUE(slots.numbers.empty());
      EXPECT_TRUE(slots.texts.empty());
    }
  }
}

// The slots live on from one record to the next, and a line overwrites just those it has cells
// for. After "1,2,3" the record "4" replaces number 0, and numbers 1 and 2 still read "2" and "3".
// A caller that needs to know which cells a line really had cannot tell it from the slots.
TEST(ReadCsvLine, KeepsSlotsALineDoesNotReachAndReadsTheLastLineWithoutLineEnd) {
  LineReader file("1,2,3\r\n#c\r\n4\r\n\"t\",5");
  CsvSlots slots;
  EXPECT_EQ(read_csv_line(file, slots), kCsvRecord);
  EXPECT_EQ(read_csv_line(file, slots), kCsvComment);
  EXPECT_EQ(slots.number(2), "3");
  EXPECT_EQ(read_csv_line(file, slots), kCsvRecord);
  EXPECT_EQ(slots.number(0), "4");
  EXPECT_EQ(slots.number(1), "2");  // untouched by the short record
  EXPECT_EQ(read_csv_line(file, slots), kCsvRecord) << "a last line without line end is a record";
  EXPECT_EQ(slots.text(0), "t");
  // The 5 is the second cell of its line but the first one without quotes, so it is number 0.
  EXPECT_EQ(slots.number(0), "5");
  EXPECT_EQ(read_csv_line(file, slots), kCsvEnd);
}

// A line of a million cells costs no more than the cells a reader asks for: the
// slots past kCsvKeptCells are read over, and the record's count still counts them all.
TEST(ReadCsvLine, AHugeLineKeepsOnlyTheCellsAReaderCanAskFor) {
  std::string line;
  // Each turn adds one number and one text, which makes 100,000 of both and puts the limit of each
  // list to the test.
  for (int i = 0; i < 100'000; ++i) line += std::to_string(i) + ",\"t" + std::to_string(i) + "\",";
  LineReader file(line);
  CsvSlots slots;
  EXPECT_EQ(read_csv_line(file, slots), kCsvRecord);
  EXPECT_LE(slots.numbers.size(), kCsvKeptCells);
  EXPECT_LE(slots.texts.size(), kCsvKeptCells);
  EXPECT_EQ(slots.number(0), "0");
  EXPECT_EQ(slots.number(kCsvKeptCells - 1), std::to_string(kCsvKeptCells - 1));
  EXPECT_EQ(slots.text(kCsvKeptCells - 1), "t" + std::to_string(kCsvKeptCells - 1));
  // Asking for a slot beyond the kept ones throws, so a dropped cell cannot pass for an empty one.
  EXPECT_THROW(slots.number(kCsvKeptCells), std::out_of_range);
  EXPECT_THROW(slots.text(kCsvKeptCells), std::out_of_range);

  ScratchFolder dir;
  // A million commas behind two cells make 1,000,002 cells. The layout "itn" has three letters for
  // three items, and the box gives both counts, though most of the cells were not kept.
  const std::string record = "101,\"A\"" + std::string(1'000'000, ',');
  const auto refused =
      test::run_engine_routine(dir.path(), "", [&] { read_catalogue_record(record, "itn", "X.APD", 2); });
  EXPECT_EQ(refused.boxes,
            std::vector<std::string>{"error\t(ERROR)-X.APDの2行目の項目の数が1000002です(3項目の行です).\tOK"});
}

// Values carry no lookup key: each call takes the next line that does not start with $, and the
// text behind the value is ignored. The order of the calls must therefore match the order of the
// lines in the file.
TEST(ConditionReader, ReadsValuesByPositionAndNoticesTheEnd) {
  const std::string names = "岸壁 荷重";
  ConditionReader reader(LineReader("$プログラム名:Dorvan\r\n2\r\n$各種\r\n 1 $計算モードフラグ\r\n 3.25 $x\r\n" +
                                    *to_cp932(names + " $名称") + "\r\n -12.5 $y\r\n"));
  EXPECT_EQ(reader.integer(), 2);
  EXPECT_EQ(reader.integer(), 1);
  EXPECT_DOUBLE_EQ(reader.real(), 3.25);
  std::string name = reader.line();
  cut_at_last_blank(name);
  EXPECT_EQ(name, *to_cp932(names));
  EXPECT_DOUBLE_EQ(reader.real(), -12.5);
  // Reading the last line does not yet count as running out. Only the next read finds the end,
  // repeats -12.5 and sets the mark, so a caller has to ask ran_out() after its last read.
  EXPECT_FALSE(reader.ran_out());
  EXPECT_DOUBLE_EQ(reader.real(), -12.5) << "past the end the last line repeats";
  EXPECT_TRUE(reader.ran_out());
}

TEST(ReadCalFileInfo, ReadsTheRunStamp) {
  ScratchFolder dir;
  const auto previous = std::filesystem::current_path();
  // read_cal_file_info takes no path and finds CAL_FILE.INF in the current folder, so the test
  // moves into the scratch folder.
  std::filesystem::current_path(dir.path());
  const std::string long_name = std::string(31, 'a') + kSo;  // 33 bytes: the character does not fit
  struct Case {  // CP932 bytes
    std::string file;
    std::string name, title;
    std::array<int, 6> stamp;
  } cases[] = {
      {*to_cp932("岸壁A\r\nタイトル\r\n2024\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"), *to_cp932("岸壁A"), *to_cp932("タイトル"),
       {2024, 5, 6, 7, 8, 9}},
      {"name\r\n12 title\r\n", "name", "12 title", {12, 12, 12, 12, 12, 12}},
      {long_name + "\r\n" + std::string(70, 'T') + "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", std::string(31, 'a'),
       std::string(66, 'T'), {0, 0, 0, 0, 0, 0}},
  };
  // In the second case the file ends after the title, so the six stamp reads repeat the line "12
  // title" and each gives 12. In the third the name is cut before the double-byte character, which
  // leaves 31 bytes and no half character, and the title is cut from 70 to 66 bytes.
  for (const auto& c : cases) {
    write_file_bytes_atomic("CAL_FILE.INF", c.file);
    CalFileInfo info;
    EXPECT_EQ(read_cal_file_info(info), 0);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.title, c.title);
    EXPECT_EQ(info.stamp, c.stamp);
  }
  std::filesystem::remove("CAL_FILE.INF");
  // The fields start with values so that the missing file shows both effects: the result is 1, and
  // name, title and stamp are cleared.
  CalFileInfo info{"x", "y", {1, 2, 3, 4, 5, 6}};
  EXPECT_EQ(read_cal_file_info(info), 1);
  EXPECT_EQ(info.name, "");
  EXPECT_EQ(info.title, "");
  EXPECT_EQ(info.stamp, (std::array<int, 6>{}));
  std::filesystem::current_path(previous);
}

// A number field must hold a number: blank and "-" read as 0;
// text without digits and values beyond the type's or a field's range are refused.
TEST(NumberFields, RefuseTextWithoutANumberAndValuesOutOfRange) {
  // An empty optional means the text is refused. The two columns can differ for one token:
  // "99999999999" is a good real but too large for an int, while "1e400" is too large as a real
  // but reads as the integer 1, because the integer stops at the e. In "0x1A" reading stops at the
  // x and gives 0, so hexadecimal is not understood.
  struct Case {
    const char* token;
    std::optional<double> real;
    std::optional<int> integer;
  } cases[] = {
      {"12.50", 12.5, 12},
      {"-3", -3.0, -3},
      {".5", 0.5, 0},
      {"", 0.0, 0},
      {"-", 0.0, 0},
      {"2x", 2.0, 2},
      {"1e2", 100.0, 1},
      {"+7", 7.0, 7},
      {"1e", 1.0, 1},
      {" 4", 4.0, 4},
      {"abc", {}, {}},
      {"nan", {}, {}},
      {"inf", {}, {}},
      {"-inf", {}, {}},
      {"Infinity", {}, {}},
      {"1e400", {}, 1},
      {"-1e400", {}, -1},
      {".", {}, {}},
      {"-.", {}, {}},
      {"e5", {}, {}},
      {"--1", {}, {}},
      {"99999999999", 99999999999.0, {}},
      {"0x1A", 0.0, 0},
      // Beyond what a field of the project file holds (1e15).
      {"1e15", 1e15, 1},
      {"-1e15", -1e15, -1},
      {"1.000001e15", {}, 1},
      {"1e308", {}, 1},
      {"-1e308", {}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_field(c.token), c.real) << c.token;
    EXPECT_EQ(integer_field(c.token), c.integer) << c.token;
  }
}

TEST(ConditionReader, ANumberFieldWithoutANumberEndsTheProgramNamingTheLine) {
  ScratchFolder dir;
  struct Case {
    std::string file;
    bool integer;
    std::string box;
  } cases[] = {
      {"$t\r\n2\r\nabc $x\r\n", false, "error\t(ERROR)-A.DATの3行目の値「abc」は数値として読めません.\tOK"},
      {"$t\r\n\r\n$u\r\nnan $x\r\n", false, "error\t(ERROR)-A.DATの4行目の値「nan」は数値として読めません.\tOK"},
      {"$t\r\n1\r\n1e99999\r\n", false, "error\t(ERROR)-A.DATの3行目の値「1e99999」は数値として読めません.\tOK"},
      {"2\r\n$t\r\nx1 $key\r\n", true, "error\t(ERROR)-A.DATの3行目の値「x1」は数値として読めません.\tOK"},
  };
  for (const auto& c : cases) {
    ConditionReader reader(LineReader(c.file), "A.DAT");
    // This read stays outside the harness, since it has to succeed and moves the reader to the
    // line under test.
    reader.real();  // the first value is fine
    const auto outcome = test::run_engine_routine(dir.path(), "", [&] {
      if (c.integer)
        reader.integer();
      else
        reader.real();
    });
    EXPECT_EQ(outcome.exit_code, 1) << c.file;
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{c.box}) << c.file;
  }
}

TEST(ReadCalFileInfo, AStampWithoutANumberIsRefused) {
  ScratchFolder dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // The third value of the stamp is the fifth line of the file, and the box gives the line of the
  // file.
  write_file_bytes_atomic("CAL_FILE.INF", "name\r\ntitle\r\n2024\r\n5\r\nabc\r\n7\r\n8\r\n9\r\n");
  CalFileInfo info;
  const auto outcome = test::run_engine_routine(dir.path(), "", [&] { read_cal_file_info(info); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-CAL_FILE.INFの5行目の値「abc」は数値として読めません.\tOK"});
  std::filesystem::current_path(previous);
}

// Every engine's condition reader names the file it opened, without being told.
TEST(ConditionReader, NamesTheFileItsLinesWereOpenedFrom) {
  ScratchFolder dir;
  write_file_bytes_atomic(dir / "CAL_NIR.DAT", "$t\r\n 3 $a\r\nx $b\r\n");
  // No name is passed here. The box shows the file's name without its folder, so it comes from the
  // path given to open.
  ConditionReader reader(*LineReader::open(dir / "CAL_NIR.DAT"));
  EXPECT_EQ(reader.integer(), 3);
  const auto outcome = test::run_engine_routine(dir.path(), "", [&] { reader.real(); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-CAL_NIR.DATの3行目の値「x」は数値として読めません.\tOK"});
}

// A file that is no CP932 text is refused when opened, naming its first such
// line; a file cut inside its last double-byte character is left to the reader,
// which names it short.
TEST(LineReader, AFileThatIsNoTextIsRefusedWhenOpened) {
  ScratchFolder dir;
  // Two inputs hold NUL bytes and need an explicit length, since a C string would end at the first
  // one. The length 6 also leaves out the final line feed of that text. The UTF-16 literal is
  // split after \xFE because the escape would otherwise take in the digit 1 behind it.
  struct Case {
    std::string bytes;
    int refused_line;  // 0: opened
  } cases[] = {
      {"1\r\n2\r\n", 0},
      {"1\r\n\x8c\x57\r\n", 0},             // a double-byte character
      {"1\r\n\x8c", 0},                     // cut inside it
      {std::string("1\r\n2\0\r\n", 6), 2},  // a NUL byte
      {"1\r\n2\r\n\x80\x80\r\n", 3},        // no CP932 character
      {std::string("\xFF\xFE"
                   "1\0\r\0\n\0",
                   8),
       1},  // UTF-16
  };
  for (const auto& c : cases) {
    write_file_bytes_atomic(dir / "A.SIK", c.bytes);
    // When the open is refused the program ends inside the routine, so the expectation around it
    // counts for the accepted files only.
    const auto outcome =
        test::run_engine_routine(dir.path(), "", [&] { EXPECT_TRUE(LineReader::open(dir / "A.SIK")); });
    EXPECT_EQ(outcome.exit_code, c.refused_line == 0 ? 0 : 1) << c.refused_line;
    if (c.refused_line == 0) continue;
    EXPECT_EQ(outcome.boxes,
              std::vector<std::string>{"error\t(ERROR)-A.SIKの" + std::to_string(c.refused_line) +
                                       "行目は文字として読めません(テキストファイルではありません).\tOK"});
  }
}

// The checked number fields of a hand-over file name the file and the line.
TEST(NumberFields, AFileFieldOutOfRangeEndsTheProgramNamingFileAndLine) {
  ScratchFolder dir;
  // 1e308 fits a double but lies beyond the 1e15 a field may hold. file_real is given the reader
  // as well as the text, and the name and line number in the box are those of the reader, so it
  // has to be called before the next line is read.
  LineReader file("1.5\r\n1e308\r\n", "NEIRE.SIK");
  std::string line;
  file.next(line);
  EXPECT_EQ(file_real(file, line), 1.5);
  file.next(line);
  strip_newline(line);
  const auto outcome = test::run_engine_routine(dir.path(), "", [&] { file_real(file, line); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes,
            std::vector<std::string>{"error\t(ERROR)-NEIRE.SIKの2行目の値「1e308」は数値として読めません.\tOK"});
}

// A value outside its physical domain names the file, the line, the value and the domain.
TEST(ConditionReader, AValueOutsideItsDomainEndsTheProgramNamingIt) {
  ScratchFolder dir;
  ConditionReader reader(LineReader("$φ\r\n89.9\r\n$φ\r\n95.0 $内部摩擦角\r\n"), "CAL_DAT.DAT");
  // The key picks the range and the wording of the box. The angle must be at least 0 and below 90,
  // so 89.9 passes and 95.0 is refused, quoted as written in the file.
  EXPECT_EQ(reader.domain_real("internal_friction_angle"), 89.9);
  const auto outcome = test::run_engine_routine(dir.path(), "", [&] { reader.domain_real("internal_friction_angle"); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-CAL_DAT.DATの4行目の値「95.0」が範囲外です.\\n"
                                                    "内部摩擦角は0以上90未満にして下さい.\tOK"});

  // Past the last data line the value repeats that line: the caller refuses the
  // short file, so no domain is named for a value the file does not hold.
  ConditionReader short_file(LineReader("0.0 $内部摩擦角\r\n"), "CAL_DAT.DAT");
  EXPECT_EQ(short_file.domain_real("internal_friction_angle"), 0.0);
  const auto repeated =
      test::run_engine_routine(dir.path(), "", [&] { short_file.domain_real("soil_unit_weight_wet"); });
  EXPECT_EQ(repeated.exit_code, 0);
  EXPECT_TRUE(short_file.ran_out());

  // A held value is checked once later lines tell whether it is used, naming its own line.
  ConditionReader held(LineReader("600.0 $外径\r\n400.0 $肉厚\r\n"), "CAL_NIR.DAT");
  held.real();
  const ConditionReader::HeldValue wall = held.held_real();
  EXPECT_EQ(wall.value, 400.0);
  held.require_domain(wall, "pipe_wall_thickness");
  // The wall thickness passes its own range but is not below half the diameter: 400 against 600 /
  // 2 = 300. The diameter is not handed over, so the comparison is the caller's task and
  // refuse_relation reports it.
  const auto relation = test::run_engine_routine(dir.path(), "", [&] { held.refuse_relation(wall, "pipe_wall"); });
  EXPECT_EQ(relation.boxes, std::vector<std::string>{"error\t(ERROR)-CAL_NIR.DATの2行目の値「400.0」が範囲外です.\\n"
                                                     "鋼管の肉厚は外径の1/2より小さくしてください。\tOK"});

  // An item of a section record names the file, the line, the item and the value as written.
  const CatalogueRecord row =
      read_catalogue_record("101,\"追加矢板A\",52000, -2600 ,0,600,200", "itnnnnn", "KOUYAITA.APD", 3);
  // The index counts the items without quotes, while the box counts every item of the line. Number
  // 2 is -2600, after 101 and 52000, but the quoted name stands between them, so the box calls it
  // item 4. The blanks around the value are dropped in the message.
  EXPECT_EQ(row.domain_number(0, "section_modulus"), 101);
  const auto item = test::run_engine_routine(dir.path(), "", [&] { row.domain_number(2, "section_modulus"); });
  EXPECT_EQ(item.boxes,
            std::vector<std::string>{"error\t(ERROR)-KOUYAITA.APDの3行目の4番目の項目「-2600」が範囲外です.\\n"
                                     "断面係数は0より大きい値にして下さい.\tOK"});
}

// A value whose bound a later line decides, and two values a relation ties together:
// the box names the file, each line and each value.
TEST(ConditionReader, AValueReadEarlierAndARelationNameTheirLines) {
  ScratchFolder dir;
  // 100 is the upper end of the range and still belongs to it. The call stands outside the harness
  // because it must return.
  check_domain_at("CAL_HKE.DAT", 114, "100", 100, "reduction_rate_percent");
  auto outcome = test::run_engine_routine(
      dir.path(), "", [] { check_domain_at("CAL_HKE.DAT", 114, "150", 150, "reduction_rate_percent"); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{"error\t(ERROR)-CAL_HKE.DATの114行目の値「150」が範囲外です.\\n"
                                                    "低減率（%）は0より大きく100以下にして下さい.\tOK"});
  // The function is given texts and line numbers but no numbers to compare, so it stops without a
  // test of its own. Equal levels break the rule, since the top must be higher than the bottom.
  outcome = test::run_engine_routine(
      dir.path(), "", [] { stop_outside_relation("CAL_HKE.DAT", 140, "-1.50", 141, "-1.50", "slab_levels"); });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.boxes, std::vector<std::string>{
                               "error\t(ERROR)-CAL_HKE.DATの140行目の値「-1.50」と141行目の値「-1.50」が範囲外です.\\n"
                               "控え版天端高は控え版下端高より高くしてください。\tOK"});
}
