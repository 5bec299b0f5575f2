#pragma once
// A report page file RPTQnnnn.PDT: line 1 the title, line 2 the stamp line, then
// directives and field lines in output order. Every writer builds its pages with
// this class; none formats a directive by hand.

#include <string>
#include <string_view>
#include <vector>

#include "engines/kit/cal_file_info.h"

namespace kpz::report {

// The viewer's three placement modes: $0 a block of its own, $1 the same (used for
// stand-alone figures and full-width forms), $2 glued to the block before.
enum class Placement { Normal = 0, Full = 1, Glued = 2 };

struct Field {
  int number = 0;    // 00 to 99
  std::string text;  // printed from the marker's column, leading blanks kept
};

// "RPTQ%04d.PDT".
std::string page_file_name(int page_number);

// "%4d%4d%4d%4d%4d%4d        %s": the run stamp and the project name. The name
// is CP932 bytes as CalFileInfo holds it.
std::string stamp_line(const kit::CalFileInfo& info);

class ReportPage {
 public:
  ReportPage(std::string file_name, std::string_view title, const kit::CalFileInfo& info);

  void heading(int level, std::string_view text);  // "$M0 text" .. "$M4 text"
  void place_form(std::string_view form, Placement mode = Placement::Normal);
  // The figure name starts in column 21 (the form name padded with blanks).
  void place_form_with_figure(std::string_view form, std::string_view figure, Placement mode = Placement::Normal);
  void place_figure(std::string_view figure, Placement mode = Placement::Full);
  void field(int number, std::string_view text);
  void fieldf(int number, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void fields(const std::vector<Field>& values);

  // A table header: the form placed with its fields, then declared as the running
  // header with the same fields, so the viewer repeats it on continuation sheets.
  void table_header(std::string_view form, const std::vector<Field>& values);
  void running_header(std::string_view form);  // "$H  form"
  void clear_running_header();                 // "$H"
  void end_of_table();                         // "$F"
  // The close of a table: the spacer "$0  1行.PFM", "$H", "$F".
  void end_table();
  // A free text line through the one-line form (field 99); an empty text gives an empty line.
  void text_line(std::string_view text, Placement mode = Placement::Normal);
  void spacer(Placement mode = Placement::Normal);
  void keep_together(int lines);  // "$R  n"

  const std::string& file_name() const { return file_name_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // Writes the file whole; a failure ends the program with the error box.
  void write() const;

 private:
  std::string file_name_;
  std::vector<std::string> lines_;
};

inline constexpr const char* kOneLineForm = "1行.PFM";
inline constexpr int kFreeTextField = 99;

}  // namespace kpz::report
