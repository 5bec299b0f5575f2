#pragma once
// Items of the project-file format: numbers and quoted texts separated by commas,
// one record per line. Writers build lines; the reader takes items one after the
// other whatever line they stand on, as the reading statements of every earlier
// version did.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "main/model/helpers.h"  // trim_blanks

namespace kpz {

// CONDPRINT keeps at most this many characters of a number in CAL_RQD.DAT.
inline constexpr std::size_t kProjectRealWidth = 10;

// A real as the project file holds it: the shortest decimal text that reads back
// to the same double ("0.5", "-15", "1e-05") when that fits kProjectRealWidth,
// otherwise the text of that width closest to it ("2.9" for 2.9000000000000004,
// "0.33333333" for 1/3); -0 is written as "0".
std::string format_project_real(double value);

// Replaces what would break a record or cannot be stored in CP932: a double quote
// becomes an apostrophe, line breaks and other control characters a blank, a
// character outside CP932 a "?". Commas are kept; inside quotes they are text.
std::string clean_project_text(std::string_view text);

// The first `count` characters (not bytes) of a UTF-8 text.
std::string take_characters(std::string_view text, std::size_t count);
// Cut to `width` characters or padded with blanks to `width` (a fixed text field).
std::string fit_characters(std::string_view text, std::size_t width);

// Why a file could not be read, with the line it happened on (1-based, 0 = none).
class ProjectFormatError : public std::runtime_error {
 public:
  ProjectFormatError(const std::string& what, int line) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct ProjectItem {
  std::string text;     // unquoted content
  bool quoted = false;  // written between double quotes
  int line = 0;         // 1-based line of the file
};

// Splits UTF-8 lines into items. Blank lines hold no item. Throws
// ProjectFormatError for a text whose closing quote is missing or is followed by
// anything but a comma.
std::vector<ProjectItem> split_project_items(const std::vector<std::string>& lines);

// Takes items in order and converts them to the type the place needs; throws
// ProjectFormatError at the end of the items or for an item of the wrong form.
class ProjectItemCursor {
 public:
  explicit ProjectItemCursor(std::vector<ProjectItem> items) : items_(std::move(items)) {}

  bool at_end() const { return next_ >= items_.size(); }
  std::string text();
  double real();
  std::int16_t int16();
  std::int32_t int32();
  // Line of the next item (or of the last one at the end).
  int line() const;
  // Items taken so far, and the line of the item at an index (0 beyond the last).
  std::size_t position() const { return next_; }
  int line_of(std::size_t index) const { return index < items_.size() ? items_[index].line : 0; }

 private:
  const ProjectItem& take(const char* wanted);
  double number(const ProjectItem& item, const char* wanted);

  std::vector<ProjectItem> items_;
  std::size_t next_ = 0;
};

}  // namespace kpz
