#pragma once
// The common layout of the condition files CAL_DAT.DAT, CAL_NIR.DAT and
// CAL_HKE.DAT: CP932 lines ending CR LF; title lines that begin with "$"; item
// lines made of a value text directly followed by a "$" key. The engines skip
// every line that begins with "$" and take the first blank-separated token of
// the others by position, so the order and presence of lines is the contract.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

// The value texts. Integer and raw real: the plain number output (" 2 ",
// " .5 ", "-12.5 "). Formatted: the pattern's decimals, halves away from zero,
// and the pattern's trailing blank ("###0.00 " gives "12.50 ").
std::string cal_integer(long long value);
std::string cal_raw_real(double value);
std::string cal_formatted(double value, std::string_view pattern);
// A name of the design data as a value text: blanks trimmed at both ends. A
// leading "$" becomes the full-width "＄" and line breaks become blanks, since a
// reader would skip or split such a line and take every later value out of place.
std::string cal_name_text(std::string_view name);

// Design data that a condition file cannot carry faithfully (a switch outside
// the values its page offers, a count beyond its table). The file is not written.
class CalDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether an engine runs alone or as one step of a seismic-coefficient trial;
// a later step is told so where a question its first step answered would repeat.
enum class ChainRun { Single, TrialStep, LaterTrialStep };

class CalInputFile {
 public:
  // Line 1 "$プログラム名:Dorvan" followed by suffix, and line 2 "2".
  void header(std::string_view suffix = {});
  // A whole line: a section title, or values that carry no key.
  void line(std::string text);
  void integer(long long value, std::string_view key);
  void raw_real(double value, std::string_view key);
  void formatted(double value, std::string_view pattern, std::string_view key);
  void fixed(std::string_view text, std::string_view key);
  void name(std::string_view text, std::string_view key);
  // A trial step's file ends with "$トライアル計算SW" 1 (2 after the first step):
  // the engine then goes on past a failing check instead of asking. A single
  // run's file has no such line.
  void trial_switch(ChainRun run);

  // The lines in UTF-8, without line ends.
  const std::vector<std::string>& lines() const { return lines_; }
  // Writes the lines as CP932 with CR LF through a temporary file, so a failure
  // leaves the previous file whole. Returns an error text, empty on success.
  std::string write(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> lines_;
};

// Runs a builder of a condition file and writes its result; a CalDataError or
// a write failure comes back as the error text (with the file's name), and the
// file is then left as it was.
template <class Build>
std::string write_cal_input_file(const std::filesystem::path& file, Build&& build) {
  CalInputFile out;
  try {
    build(out);
  } catch (const CalDataError& error) {
    return file.filename().string() + ": " + error.what();
  }
  return out.write(file);
}

}  // namespace kpz
