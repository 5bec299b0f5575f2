#pragma once
// The two sides of a hand-over file's layout. A file is described once, as a
// function template over IO that lists its lines in order; LayoutWriter turns a
// record into the file's bytes and LayoutReader fills the record from them, so
// the writer of one program and the reader of the next cannot drift apart.
//
// IO provides: kWriting; title(utf8) for a "$" line (the reader skips it, as
// every data line skips "$" lines); line(fields...) for one data line of
// blank-separated fields: int& ("%d"), double& ("%lf"), Fixed{"0.0"} (a constant
// the reader skips), Slot{value, present} ("%lf" or the constant "0.0"), Gap{}
// (a second blank before the next field), Tail{cp932} (the rest of the line,
// last on it); text(cp932) for a line taken whole; resize(vector, count) and room(count, max)
// for counted rows.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/readers.h"

namespace kpz::kit::handover {

// Counted rows beyond this are not taken from a file: no hand-over table comes near it.
inline constexpr int kMaxRows = 10000;

struct Fixed {
  const char* text;
};

// One more blank between two fields (a layout that separates some fields by two).
struct Gap {};

// A text that ends its line after the numbers before it (CP932 bytes).
struct Tail {
  std::string& text;
};

// A value that is present ("%lf") or stands as the constant "0.0".
struct Slot {
  double& value;
  bool& present;
};

class LayoutWriter {
 public:
  static constexpr bool kWriting = true;

  void title(std::string_view utf8) { bytes_ += cp932_line(utf8); }
  template <class... Fields>
  void line(Fields&&... fields) {
    bool first = true;
    (put(first, fields), ...);
    bytes_ += "\r\n";
  }
  void text(const std::string& cp932) { (bytes_ += cp932) += "\r\n"; }
  template <class Row>
  void resize(std::vector<Row>&, int) {}
  static int room(int count, int) { return count; }

  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  void separate(bool& first) {
    if (!first) bytes_ += ' ';
    first = false;
  }
  void put(bool& first, int value) { (separate(first), bytes_ += c_format_d(value)); }
  void put(bool& first, double value) {
    refuse_unwritable_result(value);
    (separate(first), bytes_ += c_format_lf(value));
  }
  void put(bool& first, Fixed constant) { (separate(first), bytes_ += constant.text); }
  void put(bool&, Gap) { bytes_ += ' '; }
  void put(bool& first, Tail tail) { (separate(first), bytes_ += tail.text); }
  void put(bool& first, Slot slot) { slot.present ? put(first, slot.value) : put(first, Fixed{"0.0"}); }

  std::string bytes_;
};

// Values by position: "$" lines are skipped, and a value missing at the end of
// the file is read as the last line gives it, which every reader of the chain expects.
// A field that holds no number a field may hold (text, nan, inf, 1e308) ends the
// program with the box naming the file and the line.
class LayoutReader {
 public:
  static constexpr bool kWriting = false;

  explicit LayoutReader(LineReader& file) : file_(file) {}

  void title(std::string_view) {}
  template <class... Fields>
  void line(Fields&&... fields) {
    next_line();
    (take(fields), ...);
  }
  void text(std::string& cp932) {
    std::string raw;
    if (file_.next(raw)) {
      strip_newline(raw);
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      cp932 = raw;
    } else {
      ended_ = true;
      cp932.clear();
    }
  }
  template <class Row>
  void resize(std::vector<Row>& rows, int count) {
    if (count < 0 || count > kMaxRows) over_room_ = true;
    rows.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxRows)));
  }
  int room(int count, int max) {
    if (count < 0 || count > max) over_room_ = true;
    return std::clamp(count, 0, max);
  }

  // True once a line was asked for after the last one of the file.
  bool ended() const { return ended_; }
  // True once a count lay outside its record's room (it was cut to it).
  bool over_room() const { return over_room_; }

 private:
  void next_line() {
    if (!read_line_skipping_comments(file_, line_)) ended_ = true;
    strip_newline(line_);
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  }
  std::string token() {
    std::string t;
    take_token(line_, t);
    return t;
  }
  // Once the file ran out or a count overran its room the values are not used:
  // the caller's box for that fault names it, not a misplaced text.
  bool unchecked() const { return ended_ || over_room_; }
  void take(int& value) {
    const std::string t = token();
    value = unchecked() ? token_to_int(t) : file_integer(file_, t);
  }
  void take(double& value) {
    const std::string t = token();
    value = unchecked() ? token_to_double(t) : file_real(file_, t);
  }
  void take(Fixed) { token(); }
  void take(Gap) {}
  void take(Tail tail) {
    const std::size_t start = line_.find_first_not_of(' ');
    tail.text = start == std::string::npos ? std::string() : line_.substr(start);
    line_.clear();
  }
  void take(Slot slot) {
    const std::string t = token();
    slot.present = t != "0.0";
    slot.value = !slot.present ? 0.0 : unchecked() ? token_to_double(t) : file_real(file_, t);
  }

  LineReader& file_;
  std::string line_;
  bool ended_ = false;
  bool over_room_ = false;
};

// Writes a record through its layout; the layout only reads the record then.
template <class Record, class Layout>
std::string write_with(const Record& record, Layout layout) {
  LayoutWriter io;
  layout(io, const_cast<Record&>(record));
  return io.take();
}

}  // namespace kpz::kit::handover
