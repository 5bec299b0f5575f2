#pragma once
// Positional reading of the files the proposed-model programs take over: lines
// that begin with "$" are titles and skipped, every other line is read in order.
// A file that ends before the last value a reader needs, or counts beyond a
// record, ends the run with its box; nothing is read past a record.

#include <string>
#include <string_view>

#include "engines/kit/readers.h"

namespace kpz::frame {

// The tokens of one data line, taken left to right; a missing token reads as 0,
// one that holds no number a field may hold ends the run with its box.
class ValueLine {
 public:
  ValueLine(std::string text, const kit::LineReader& file) : rest_(std::move(text)), file_(file) {}
  int integer();
  double real();
  void skip(int tokens);

 private:
  std::string next();
  std::string rest_;
  const kit::LineReader& file_;
};

class HandoverFile {
 public:
  HandoverFile(kit::LineReader lines, std::string name) : lines_(std::move(lines)), name_(std::move(name)) {}
  // A file of the current folder by bare name; a missing one ends the run with
  // "(ERROR)-データファイル(NAME)がオープンできません.".
  static HandoverFile open(const std::string& name);

  const std::string& name() const { return name_; }
  // For the layouts of the engine kit, which read the lines themselves.
  kit::LineReader& lines() { return lines_; }

  // The next data line without its line end, kept whole.
  std::string line();
  ValueLine values() { return ValueLine(line(), lines_); }
  // One value from the start of the whole next data line (blanks before it allowed).
  int line_integer();
  double line_real();
  // The first value of the next data line as a count of lines that follow;
  // refused below minimum or above capacity.
  int count(int capacity, int minimum = 0);
  void skip(int lines);

  // "(ERROR)-データファイル(NAME)のデータが不足しています." and exit code 1.
  [[noreturn]] void refuse() const;

 private:
  kit::LineReader lines_;
  std::string name_;
};

// Copies a name line into a fixed field, cut to max_bytes on a CP932 character boundary.
void store_name(std::string_view cp932, char* field, std::size_t max_bytes);

}  // namespace kpz::frame
