/*
 * Reads the text inputs of the engines and ends the program with a message naming file and line
 * when a value cannot be taken. LineReader hands out lines and counts them; on it stand three ways
 * of reading: condition files with one value per line (ConditionReader), catalogue records checked
 * against a layout, and CSV lines sorted into number and text cells. Condition values take the
 * number that opens a token, while catalogue and table items must be numbers as a whole. Range
 * checks come after the number has been read, so a bad number and a value out of range get
 * different messages.
 */
#include "engines/kit/readers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engines/kit/engine.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "platform/value_domains.h"

namespace kpz::kit {

LineReader::LineReader(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}

namespace {

bool is_cp932_text(std::string_view bytes) {
  return bytes.find('\0') == std::string_view::npos && from_cp932(bytes).has_value();
}

// A file cut inside its last double-byte character is a short file, for the
// reader to name as such.
std::string_view without_cut_character(std::string_view bytes) {
  // The run of lead-range bytes at the end starts on a character boundary, because the byte before
  // it cannot open a pair. Three such bytes are therefore one whole character and one cut lead
  // byte, which is dropped; two are a whole character and stay.
  std::size_t lead = bytes.size();
  while (lead > 0 && is_cp932_lead_byte(static_cast<unsigned char>(bytes[lead - 1]))) --lead;
  // An odd run of lead bytes at the end leaves the last one without its trail.
  if ((bytes.size() - lead) % 2 == 1) bytes.remove_suffix(1);
  return bytes;
}

}  // namespace

// Checks the text as a whole first; only when that fails does it go through the lines to find the
// number of the first bad one for the message. The cut last character is left out of the first
// check only, so a file whose sole defect is that cut passes.
void refuse_unreadable_text(const std::string& bytes, const std::string& name) {
  if (is_cp932_text(without_cut_character(bytes))) return;
  LineReader lines(bytes, name);
  for (std::string line; lines.next(line);)
    if (!is_cp932_text(line)) break;
  stop_with_error("(ERROR)-" + name + "の" + std::to_string(std::max(lines.line_number(), 1)) +
                  "行目は文字として読めません(テキストファイルではありません).");
}

// Gives nullopt only when the bytes cannot be read; a file that is read but is not CP932 text ends
// the program here. The check has to come before the bytes are moved into the reader.
std::optional<LineReader> LineReader::open(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  refuse_unreadable_text(*bytes, path.filename().string());
  return LineReader(std::move(*bytes), path.filename().string());
}

// A line that ended with LF or CR LF comes back with a single '\n'; a last line without an end
// comes back without one, so callers must cope with both. At the end of the file neither the line
// nor the line number changes, and messages then name the last line read.
bool LineReader::next(std::string& line) {
  if (position_ >= bytes_.size()) return false;
  ++line_number_;
  std::size_t end = bytes_.find('\n', position_);
  if (end == std::string::npos) {
    line.assign(bytes_, position_);
    position_ = bytes_.size();
    return true;
  }
  std::size_t length = end - position_;
  if (length > 0 && bytes_[end - 1] == '\r') --length;
  line.assign(bytes_, position_, length);
  line.push_back('\n');
  position_ = end + 1;
  return true;
}

// The buffer takes over every line read, comments too, so after a false return it holds the last
// line of the file, or its old content if nothing was left. ConditionReader::next_line hands that
// content out again.
bool read_line_skipping_comments(LineReader& file, std::string& buffer) {
  std::string line;
  while (file.next(line)) {
    buffer = line;
    if (line.empty() || line[0] != '$') return true;
  }
  return false;
}

void strip_newline(std::string& text) {
  std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
}

// Drops the last blank and all that follows it: "AB CD" becomes "AB". A text without a blank stays
// whole.
void cut_at_last_blank(std::string& text) {
  std::size_t blank = text.rfind(' ');
  if (blank != std::string::npos) text.resize(blank);
}

// The first argument is the prefix. An empty one matches everything, and one longer than the other
// text never matches.
bool is_prefix_of(std::string_view text, std::string_view other) { return other.substr(0, text.size()) == text; }

// Takes the next blank-separated token off the front of the line. A token in single quotes may
// contain blanks and keeps its quotes; its closing quote must come before the line end. With
// nothing left the token is empty, which the field readers take as 0.
void take_token(std::string& line, std::string& token) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) start = line.size();
  std::size_t rest;
  if (start < line.size() && line[start] == '\'') {
    std::size_t close = line.find_first_of("'\n", start + 1);
    if (close == std::string::npos || line[close] != '\'') stop_with_error("(ERROR)-対応する ' が検索できません.");
    token.assign(line, start, close + 1 - start);
    rest = close + 1;
  } else {
    std::size_t end = line.find_first_of(" \n", start);
    if (end == std::string::npos) end = line.size();
    token.assign(line, start, end - start);
    rest = end;
  }
  // A lone "-" stays on the line, so each further call on the same line yields "-" again, and
  // number_field and integer_field read each of them as 0.
  if (token != "-") line.erase(0, rest);
}

int token_to_int(std::string_view token) { return static_cast<int>(parse_long_prefix(token)); }

double token_to_double(std::string_view token) { return parse_double_prefix(token); }

namespace {

// Length of the number that opens the token (blanks, sign, digits, point,
// exponent), 0 when it holds no digit.
std::size_t number_prefix_length(std::string_view token, bool real) {
  std::size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  int digits = 0;
  while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i, ++digits;
  // An integer ends before the point, so "3.7" gives length 1 here and 3 as a real.
  if (!real) return digits > 0 ? i : 0;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // The exponent counts only when a digit follows it: "1.5e+" has length 3 and is read as 1.5,
  // while "1.5e+2" has length 6.
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
    if (j < token.size() && token[j] >= '0' && token[j] <= '9') {
      while (j < token.size() && token[j] >= '0' && token[j] <= '9') ++j;
      i = j;
    }
  }
  return i;
}

bool reads_as_zero(std::string_view token) { return token.find_first_not_of(" \t") == std::string_view::npos || token == "-"; }

}  // namespace

// Text behind the number is ignored, so "12abc" is 12. An empty token or "-" is 0; nullopt means
// that no number opens the token or that a field cannot hold it.
std::optional<double> number_field(std::string_view token) {
  if (reads_as_zero(token)) return 0.0;
  const std::size_t length = number_prefix_length(token, true);
  if (length == 0) return std::nullopt;
  const double value = parse_double_prefix(token.substr(0, length));
  if (!fits_a_field(value)) return std::nullopt;
  return value;
}

// Cuts off the fraction instead of rounding: "3.7" is 3 and "-3.7" is -3. An exponent is not
// applied either, so "1e5" is 1.
std::optional<int> integer_field(std::string_view token) {
  if (reads_as_zero(token)) return 0;
  // ".5" is a number whose integer part is 0.
  if (number_prefix_length(token, true) == 0) return std::nullopt;
  const std::size_t length = number_prefix_length(token, false);
  if (length == 0) return 0;
  const std::string digits(token.substr(0, length));
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good value. The comparison with the int limits is needed as well where long is wider than
  // int.
  errno = 0;
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

std::string bad_number_message(std::string_view file, int line, std::string_view token) {
  std::string shown = from_cp932_lossy(truncate_cp932_bytes(token, 20));
  strip_newline(shown);
  return "(ERROR)-" + std::string(file) + "の" + std::to_string(line) + "行目の値「" + shown +
         "」は数値として読めません.";
}

double file_real(const LineReader& file, std::string_view token) {
  const auto value = number_field(token);
  if (!value) stop_with_error(bad_number_message(file.name(), file.line_number(), token));
  return *value;
}

int file_integer(const LineReader& file, std::string_view token) {
  const auto value = integer_field(token);
  if (!value) stop_with_error(bad_number_message(file.name(), file.line_number(), token));
  return *value;
}

namespace {

// Kept apart from the file name so that stop_outside_relation can name two lines of one file in a
// single message, with the error prefix only at its start.
std::string line_value(int line, std::string_view token) {
  std::string shown = from_cp932_lossy(truncate_cp932_bytes(token, 20));
  strip_newline(shown);
  return std::to_string(line) + "行目の値「" + shown + "」";
}

std::string value_at(std::string_view file, int line, std::string_view token) {
  return "(ERROR)-" + std::string(file) + "の" + line_value(line, token);
}

std::string outside_domain(const std::string& where, std::string_view field_key) {
  return where + "が範囲外です.\n" + engine_domain_refusal(value_field(field_key));
}

}  // namespace

// file_real ends the program on a token that is no number, so the domain check only sees a value
// that was read.
double file_domain_real(const LineReader& file, std::string_view token, std::string_view domain_key) {
  const double value = file_real(file, token);
  check_domain_at(file.name(), file.line_number(), token, value, domain_key);
  return value;
}

void check_domain_at(std::string_view file, int line, std::string_view token, double value,
                     std::string_view domain_key) {
  if (!in_domain(field_domain(value_field(domain_key)), value))
    stop_with_error(outside_domain(value_at(file, line, token), domain_key));
}

void stop_outside_relation(std::string_view file, int first_line, std::string_view first_token, int second_line,
                           std::string_view second_token, std::string_view relation_key) {
  const ValueRelation& relation = value_relation(relation_key);
  stop_with_error(value_at(file, first_line, first_token) + "と" + line_value(second_line, second_token) +
                  "が範囲外です.\n" + std::string(relation.text));
}

namespace {

// The text is a view into the record's line and must not outlive it. Doubled quotes inside a
// quoted item stay doubled.
struct RecordItem {
  std::string_view text;
  bool quoted = false;
  bool closed = true;  // nothing but blanks after the closing quote
};

std::string_view trim_record_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// CP932 trail bytes never equal a comma or a double quote, so the bytes split as they are.
// Every item is counted, the first `kept` are kept: a record holds no more than its
// layout, so a line of a million commas costs no more than one record.
std::size_t record_items(std::string_view line, std::size_t kept, std::vector<RecordItem>& items) {
  items.clear();
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t end_of_line = line.size();
    RecordItem item;
    const std::size_t first = line.find_first_not_of(" \t", at);
    if (first != std::string_view::npos && line[first] == '"') {
      std::size_t close = first + 1;
      // Looks for the closing quote and steps over doubled ones in pairs; commas on the way belong
      // to the text. In "A""B,C",3 the first item runs to the quote before ",3". Without a closing
      // quote the search stops at the line end and the item counts as not closed.
      while (close < end_of_line && !(line[close] == '"' && (close + 1 >= end_of_line || line[close + 1] != '"')))
        close += line[close] == '"' ? 2 : 1;
      item.quoted = true;
      item.text = line.substr(first + 1, std::min(close, end_of_line) - first - 1);
      const std::size_t comma = line.find(',', std::min(close + 1, end_of_line));
      const std::size_t stop = comma == std::string_view::npos ? end_of_line : comma;
      item.closed =
          close < end_of_line && trim_record_blanks(line.substr(close + 1, stop - std::min(close + 1, stop))).empty();
      if (count++ < kept) items.push_back(item);
      if (comma == std::string_view::npos) break;
      at = comma + 1;
      continue;
    }
    const std::size_t comma = line.find(',', at);
    item.text =
        trim_record_blanks(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (count++ < kept) items.push_back(item);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return count;
}

// The whole item as a number: sign, digits, point, exponent and nothing else.
std::optional<double> whole_number(std::string_view text) {
  // from_chars accepts no leading plus sign, so it is taken off beforehand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars would also read words such as "inf" and "nan"; asking for a digit or a point at the
  // end keeps them out and still lets "5." through.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !fits_a_field(value)) return std::nullopt;
  return value;
}

std::string shown_item(std::string_view text) {
  std::string shown = from_cp932_lossy(truncate_cp932_bytes(text, 20));
  strip_newline(shown);
  return shown;
}

}  // namespace

// The layout has one letter per item: 't' a quoted name, 'i' an integer, any other letter a real.
// Names and numbers are stored in separate lists, so for a layout of 't', 'i' and a real the
// numbers at index 0 and 1 are items 2 and 3 of the line; number_items keeps those positions for
// later messages.
CatalogueRecord read_catalogue_record(std::string_view line, std::string_view layout, std::string_view file,
                                      int line_number) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::string where = "(ERROR)-" + std::string(file) + "の" + std::to_string(line_number) + "行目";
  std::vector<RecordItem> items;
  const std::size_t count = record_items(line, layout.size(), items);
  // This check also ensures that items and layout have equal length, which the indexing of the
  // layout in the loop below relies on.
  if (count != layout.size())
    stop_with_error(where + "の項目の数が" + std::to_string(count) + "です(" + std::to_string(layout.size()) +
                    "項目の行です).");
  CatalogueRecord record;
  record.file = file;
  record.line = line_number;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const RecordItem& item = items[k];
    const std::string at_item = where + "の" + std::to_string(k + 1) + "番目の項目「" + shown_item(item.text) + "」";
    if (layout[k] == 't') {
      if (!item.quoted || !item.closed) stop_with_error(at_item + "は\"\"で囲んだ名称ではありません.");
      record.texts.emplace_back(item.text);
      continue;
    }
    const auto value = item.quoted ? std::nullopt : whole_number(item.text);
    if (!value) stop_with_error(at_item + "は数値として読めません.");
    // The value decides, not the spelling, so "5.0" and "1e3" pass as integers.
    if (layout[k] == 'i' && (*value != std::trunc(*value) || std::fabs(*value) > std::numeric_limits<int>::max()))
      stop_with_error(at_item + "は整数ではありません.");
    record.numbers.push_back(*value);
    record.number_texts.emplace_back(item.text);
    record.number_items.push_back(static_cast<int>(k + 1));
  }
  return record;
}

// The index counts the numbers of the record, not its items; number_items turns it back into the
// position in the line that the message shows.
double CatalogueRecord::domain_number(std::size_t index, std::string_view domain_key) const {
  const double value = number(index);
  if (!in_domain(value_domain(domain_key), value))
    stop_with_error(outside_domain("(ERROR)-" + file + "の" + std::to_string(line) + "行目の" +
                                       std::to_string(number_items.at(index)) + "番目の項目「" +
                                       shown_item(number_texts.at(index)) + "」",
                                   domain_key));
  return value;
}

// Stricter than file_real: an empty item, a "-" or text behind the number is refused here instead
// of being read as 0 or cut off. The item number serves only the message.
double file_table_real(const LineReader& file, std::string_view token, int item) {
  const auto value = whole_number(trim_record_blanks(token));
  if (!value)
    stop_with_error("(ERROR)-" + file.name() + "の" + std::to_string(file.line_number()) + "行目の" +
                    std::to_string(item) + "番目の項目「" + shown_item(token) + "」は数値として読めません.");
  return *value;
}

double file_table_domain_real(const LineReader& file, std::string_view token, int item, std::string_view domain_key) {
  const double value = file_table_real(file, token, item);
  if (!in_domain(value_domain(domain_key), value))
    stop_with_error(outside_domain("(ERROR)-" + file.name() + "の" + std::to_string(file.line_number()) + "行目の" +
                                       std::to_string(item) + "番目の項目「" + shown_item(token) + "」",
                                   domain_key));
  return value;
}

namespace {

// A cell within the kept range that has not been filled reads as empty, while an index beyond that
// range is a mistake in the calling code and throws. The view points into the slot, so the next
// read_csv_line on the same slots may invalidate it.
std::string_view kept_slot(const std::vector<std::string>& slots, std::size_t index) {
  if (index >= kCsvKeptCells) throw std::out_of_range("CsvSlots: cell " + std::to_string(index) + " is not kept");
  return index < slots.size() ? std::string_view(slots[index]) : std::string_view();
}

}  // namespace

std::string_view CsvSlots::number(std::size_t index) const { return kept_slot(numbers, index); }

std::string_view CsvSlots::text(std::size_t index) const { return kept_slot(texts, index); }

namespace {

// A lead byte followed by a byte that can close the pair.
bool starts_double_byte(std::string_view line, std::size_t i) {
  if (i + 1 >= line.size() || !is_cp932_lead_byte(static_cast<unsigned char>(line[i]))) return false;
  const auto trail = static_cast<unsigned char>(line[i + 1]);
  // Comma and double quote lie below 0x40, so a stray lead byte in front of one of them cannot
  // swallow it.
  return trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

// A slot of the table, grown on demand; none for the index -1 that a text at the
// start of a record steps back to, nor for a cell past the kept ones.
std::string* slot_at(std::vector<std::string>& slots, std::ptrdiff_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kCsvKeptCells) return nullptr;
  // Growing the vector can move its strings, so a pointer from an earlier call must not be used
  // after this one.
  if (slots.size() <= static_cast<std::size_t>(index)) slots.resize(index + 1);
  return &slots[index];
}

// A byte stored at a position of a slot and terminated there: visible only when the
// position lies within the slot's text or right behind it.
void put_byte(std::string* slot, std::size_t position, char byte) {
  if (!slot || position > slot->size()) return;
  slot->resize(position);
  slot->push_back(byte);
}

void clear_slot(std::string* slot) {
  if (slot) slot->clear();
}

}  // namespace

// Number and text cells are counted separately: 5,"AB",7 gives numbers "5" and "7" and the text
// "AB". A comment line leaves the slots untouched, and a record clears only the cells it reaches;
// the others keep what an earlier record put there.
int read_csv_line(LineReader& file, CsvSlots& slots) {
  std::string line;
  if (!file.next(line)) return kCsvEnd;
  strip_newline(line);
  if (!line.empty() && line[0] == '#') return kCsvComment;

  std::ptrdiff_t number = 0;
  std::ptrdiff_t text = 0;
  std::size_t position = 0;
  bool quoted = false;
  clear_slot(slot_at(slots.numbers, 0));
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Fetched anew for every byte, because the cell changes at commas and quotes and slot_at may
    // move the strings.
    std::string* target = quoted ? slot_at(slots.texts, text) : slot_at(slots.numbers, number);
    if (starts_double_byte(line, i)) {
      put_byte(target, position++, line[i]);
      put_byte(target, position++, line[i + 1]);
      ++i;
      continue;
    }
    const char byte = line[i];
    if (!quoted && byte == ',') {
      ++number;
      position = 0;
      clear_slot(slot_at(slots.numbers, number));
    } else if (!quoted && byte == '"') {
      quoted = true;
      // The comma before a text has already moved on to a new number cell; stepping back lets the
      // comma after the text open that same cell for the next number. For a text at the start of
      // the record the index becomes -1, which slot_at answers with no slot.
      --number;
      clear_slot(slot_at(slots.texts, text));
    } else if (quoted && byte == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') {
        put_byte(target, position++, '"');
        ++i;
      } else {
        quoted = false;
        ++text;
      }
    } else {
      put_byte(target, position++, byte);
    }
  }
  return kCsvRecord;
}

ConditionReader::ConditionReader(LineReader lines, std::string file_name) : lines_(std::move(lines)) {
  // The name given here replaces the reader's own in all messages; an empty one leaves it as it
  // is.
  if (!file_name.empty()) lines_.rename(std::move(file_name));
}

std::string ConditionReader::next_line() {
  // Past the end the buffer is returned as it stands and ran_out_ is set; reading goes on without
  // an error here.
  if (!read_line_skipping_comments(lines_, buffer_)) ran_out_ = true;
  return buffer_;
}

// Only the first token of a line is used, and what follows it on the line is ignored. The token is
// taken from a copy, so buffer_ keeps the full line.
std::string ConditionReader::next_token() {
  std::string line = next_line();
  std::string token;
  take_token(line, token);
  return token;
}

int ConditionReader::integer() { return file_integer(lines_, next_token()); }

double ConditionReader::real() { return file_real(lines_, next_token()); }

double ConditionReader::domain_real(std::string_view domain_key) {
  const std::string token = next_token();
  // After the end of the file the token comes from a line handed out again, so it must still be a
  // number but is not held against this field's domain.
  return ran_out_ ? file_real(lines_, token) : file_domain_real(lines_, token, domain_key);
}

int ConditionReader::domain_integer(std::string_view domain_key) {
  const std::string token = next_token();
  const int value = file_integer(lines_, token);
  if (!ran_out_) check_domain_at(lines_.name(), lines_.line_number(), token, value, domain_key);
  return value;
}

// Keeps token and line number with the value, so that a check that depends on values further down
// the file can still name the line this one came from.
ConditionReader::HeldValue ConditionReader::held_real() {
  HeldValue held;
  held.token = next_token();
  held.value = file_real(lines_, held.token);
  held.line = lines_.line_number();
  return held;
}

void ConditionReader::require_domain(const HeldValue& held, std::string_view domain_key) const {
  check_domain_at(lines_.name(), held.line, held.token, held.value, domain_key);
}

void ConditionReader::refuse_relation(const HeldValue& held, std::string_view relation_key) const {
  stop_with_error(value_at(lines_.name(), held.line, held.token) + "が範囲外です.\n" +
                  std::string(value_relation(relation_key).text));
}

// The caller works out whether the relation holds; the key only selects the text of the message.
void ConditionReader::relate(const HeldValue& first, const HeldValue& second, bool holds,
                             std::string_view relation_key) const {
  if (!holds) stop_outside_relation(lines_.name(), first.line, first.token, second.line, second.token, relation_key);
}

// Gives the whole line as text, blanks included, where next_token would stop at the first blank.
std::string ConditionReader::line() {
  std::string text = next_line();
  strip_newline(text);
  return text;
}

}  // namespace kpz::kit
