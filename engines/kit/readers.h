#pragma once
// Readers of the text exchange files. They work on the raw CP932 bytes of a file:
// blanks, quotes, commas and "$" are single bytes that never occur as the second
// byte of a double-byte character, so no conversion is needed to split lines.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::kit {

// The lines of a whole file as a text-mode read gives them: each line keeps its
// line feed (a CR before it is dropped); a last line without a line end is kept.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(std::string bytes, std::string name = {});
  // nullopt when the file cannot be opened. A file that is no CP932 text (a NUL
  // byte, UTF-16, random bytes) ends the program with a box naming its first such
  // line: read on, it would give blanks and zeros that look like data.
  static std::optional<LineReader> open(const std::filesystem::path& path);

  // The next line, or false at the end of the file (line unchanged).
  bool next(std::string& line);
  // 1-based number of the line next() gave last (0 before the first).
  int line_number() const { return line_number_; }
  // The file's name for messages (empty for bytes given directly).
  const std::string& name() const { return name_; }
  void rename(std::string name) { name_ = std::move(name); }

 private:
  std::string bytes_;
  std::string name_;
  std::size_t position_ = 0;
  int line_number_ = 0;
};

// Ends the program with a box naming the file and its first line that is no CP932
// text (a NUL byte, UTF-16, random bytes); LineReader::open applies it.
void refuse_unreadable_text(const std::string& bytes, const std::string& name);

// Reads lines into the buffer until one does not begin with "$". At the end of the
// file the buffer keeps the last line read (or its old content when nothing was
// left) and the result is false; callers that keep going see that line again.
bool read_line_skipping_comments(LineReader& file, std::string& buffer);

// Cuts the text at its first line feed.
void strip_newline(std::string& text);

// Cuts the text at its last blank (0x20); text without a blank is unchanged.
// Removes the trailing " $key" of a name line.
void cut_at_last_blank(std::string& text);

// True when text is a prefix of other (the empty text and an equal text included).
bool is_prefix_of(std::string_view text, std::string_view other);

// Takes the first blank-separated token of the line into token and removes it from
// the line (only 0x20 is a blank). A token opening with an apostrophe runs to the
// next apostrophe, both kept; without one the program ends with its error box.
// A token that is exactly "-" stays in the line, so every later call returns "-".
void take_token(std::string& line, std::string& token);

// The decimal-prefix rule: sign and leading digits (and for reals a decimal point
// and exponent); anything else after them is ignored; no digits give 0.
int token_to_int(std::string_view token);
double token_to_double(std::string_view token);

// The same rule for a number field that must hold a number: an empty token and
// "-" read as 0, as every reader of the chain takes them; text that does not open with a number
// ("abc", "nan", "inf") and values beyond what a field holds (the project
// file's limit: "1e308", "1e400") give nullopt.
std::optional<double> number_field(std::string_view token);
std::optional<int> integer_field(std::string_view token);

// "(ERROR)-" text naming the file, the line and the token a number field could not take.
std::string bad_number_message(std::string_view file, int line, std::string_view token);

// The number fields of a hand-over file: number_field / integer_field, and a token
// they refuse ends the program with the box naming the file and the line the
// reader gave last.
double file_real(const LineReader& file, std::string_view token);
int file_integer(const LineReader& file, std::string_view token);

// A record of a catalogue or section file: items separated by commas outside
// double quotes. The layout names each item: 'i' a whole number, 'n' a number,
// 't' a text in double quotes. A record with another count of items, or an item
// that is not wholly what its place holds ("5200O", "２６００", an empty item;
// blanks around it allowed), ends the program with a box naming the file, the
// line and the item: a typo must not become another section.
struct CatalogueRecord {
  std::vector<double> numbers;     // the 'i' and 'n' items in order
  std::vector<std::string> texts;  // the 't' items in order, without their quotes
  double number(std::size_t index) const { return numbers.at(index); }
  int integer(std::size_t index) const { return static_cast<int>(numbers.at(index)); }
  // number(index), and a value outside the domain of the table (platform/value_domains.h)
  // ends the program with the box naming the file, the line, the item and the value.
  double domain_number(std::size_t index, std::string_view domain_key) const;

  std::string file;
  int line = 0;
  std::vector<std::string> number_texts;  // each number as written, for the boxes
  std::vector<int> number_items;          // its place in the record, counted from 1
};
CatalogueRecord read_catalogue_record(std::string_view line, std::string_view layout, std::string_view file,
                                      int line_number);

// A value with an entry in the table of physical domains (platform/value_domains.h,
// named by the key of its field, or of its domain for a value no page names):
// file_real, and a value outside the domain ends the program with the box naming
// the file, the line, the value, the field as its page labels it and the domain.
double file_domain_real(const LineReader& file, std::string_view token, std::string_view domain_key);

// The same test of a value read earlier, whose bound applies only by what a later
// line says: the box names the file, the line and the token given.
void check_domain_at(std::string_view file, int line, std::string_view token, double value,
                     std::string_view domain_key);

// A bound that ties two values together (value_relations, by its key) does not hold:
// ends the program with the box naming the file, both lines and both values.
[[noreturn]] void stop_outside_relation(std::string_view file, int first_line, std::string_view first_token,
                                        int second_line, std::string_view second_token, std::string_view relation_key);

// A value read whose bound applies only by what later lines say: its token and
// line are kept for the box of check_domain_at or of a relation.
struct HeldValue {
  double value = 0;
  std::string token;
  int line = 0;
};

// A number of a table read by blank-separated tokens (item counted from 1): the
// whole token must be the number, else the program ends with the box naming the
// file, the line and the item ("1234O" is no 1234).
double file_table_real(const LineReader& file, std::string_view token, int item);

// file_table_real of a value with an entry in the table of physical domains: a
// value outside it ends the program with the box naming the file, the line, the
// item, the value and the domain (an installed row no steel can have).
double file_table_domain_real(const LineReader& file, std::string_view token, int item, std::string_view domain_key);

// Cells of a comma-separated record: numeric cells in order, quoted texts in their
// own order (a quoted text takes no numeric slot). Owned by the caller; slots a
// record does not reach keep their previous content. Only the first kCsvKeptCells
// slots of each kind are kept: no reader asks for more, and a line of a million
// commas then costs no more memory than its bytes.
inline constexpr std::size_t kCsvKeptCells = 32;
struct CsvSlots {
  std::vector<std::string> numbers;
  std::vector<std::string> texts;
  // The slot's text, empty when the slot was never filled; an index from
  // kCsvKeptCells on is a reader's fault (std::out_of_range).
  std::string_view number(std::size_t index) const;
  std::string_view text(std::size_t index) const;
};

inline constexpr int kCsvEnd = -1;
inline constexpr int kCsvRecord = 0;
inline constexpr int kCsvComment = 1;

// Reads one record: kCsvEnd at the end of the file, kCsvComment for a line that
// begins with "#" (slots untouched), kCsvRecord otherwise. A double-byte character
// is never taken as a comma or a quote; "" inside a quoted text is one quote.
int read_csv_line(LineReader& file, CsvSlots& slots);

// Reads the values of a key-value condition file by position: each value is the
// first token of the next line that does not begin with "$". A number field that
// holds no number ends the program with a box naming the file (file_name, else
// the name the lines were opened under) and the line.
class ConditionReader {
 public:
  explicit ConditionReader(LineReader lines, std::string file_name = {});
  int integer();
  double real();
  // A value outside its domain ends the program with the box naming the file, the
  // line, the value and the domain (file_domain_real); a value asked for after the
  // last data line is not checked, since the caller refuses the short file.
  double domain_real(std::string_view domain_key);
  int domain_integer(std::string_view domain_key);
  // A value whose check needs values read later (a rate used only by some sections,
  // a wall thinner than half the diameter read before it), to be checked once
  // ran_out() has shown the file whole.
  using HeldValue = kit::HeldValue;
  HeldValue held_real();
  // The box of domain_real for a held value outside the domain.
  void require_domain(const HeldValue& value, std::string_view domain_key) const;
  // The box naming a held value and the relation of the table it breaks
  // (platform/value_domains.h, value_relations()).
  [[noreturn]] void refuse_relation(const HeldValue& value, std::string_view relation_key) const;
  // The box of stop_outside_relation for two held values, unless holds.
  void relate(const HeldValue& first, const HeldValue& second, bool holds, std::string_view relation_key) const;
  // The whole next data line without its line feed (the name lines).
  std::string line();
  // True once a value was asked for after the last data line; such values repeat
  // the last line, so the caller must not use them.
  bool ran_out() const { return ran_out_; }

 private:
  std::string next_line();
  std::string next_token();

  LineReader lines_;
  std::string buffer_;
  bool ran_out_ = false;
};

}  // namespace kpz::kit
