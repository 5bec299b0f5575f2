/*
 * Collects a report page as UTF-8 lines in memory and writes them in one go. The constructor puts
 * down the title and the stamp line, and each later call appends at the end, so the order of calls
 * is the order in the file. Field lines carry no form name and belong to the placement or running
 * header before them, so a form must be placed before its fields. Nothing reaches the disk until
 * write().
 */
#include "reports/common/report_page.h"

#include <cstdarg>

#include "engines/kit/output_file.h"
#include "platform/textio.h"
#include "reports/common/output_file.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

// Column (from 1) at which a figure name starts on a placement line.
constexpr int kFigureColumn = 21;

// The enumerator's number is the digit in the file, so renumbering Placement would change the page
// format.
std::string placement_code(Placement mode) { return "$" + std::to_string(static_cast<int>(mode)); }

}  // namespace

std::string page_file_name(int page_number) { return report_format("RPTQ%04d.PDT", page_number); }

// The name is decoded here because all lines are held as UTF-8 and converted to CP932 on writing.
std::string stamp_line(const kit::CalFileInfo& info) {
  const auto& s = info.stamp;
  return report_format("%4d%4d%4d%4d%4d%4d        %s", s[0], s[1], s[2], s[3], s[4], s[5],
                       from_cp932_lossy(info.name).c_str());
}

ReportPage::ReportPage(std::string file_name, std::string_view title, const kit::CalFileInfo& info)
    : file_name_(std::move(file_name)) {
  // A run that stops before writing it must not leave an earlier run's page.
  kit::note_result_file(file_name_);
  lines_.emplace_back(title);
  lines_.push_back(stamp_line(info));
}

void ReportPage::heading(int level, std::string_view text) {
  lines_.push_back("$M" + std::to_string(level) + " " + std::string(text));
}

void ReportPage::place_form(std::string_view form, Placement mode) {
  lines_.push_back(placement_code(mode) + "  " + std::string(form));
}

void ReportPage::place_form_with_figure(std::string_view form, std::string_view figure, Placement mode) {
  std::string line = placement_code(mode) + "  " + std::string(form);
  const int used = cp932_byte_length(line);
  // Padding counts CP932 bytes: "$0  1行.PFM" takes 11, so 9 blanks bring the figure to column 21.
  // A form that reaches column 20 or beyond still gets one blank, which the page reader needs to
  // split the two names.
  line += std::string(used < kFigureColumn - 1 ? kFigureColumn - 1 - used : 1, ' ');
  lines_.push_back(line + std::string(figure));
}

void ReportPage::place_figure(std::string_view figure, Placement mode) {
  // The two-character code and 18 blanks fill 20 columns. The reader recognises a figure without a
  // form by these blanks.
  lines_.push_back(placement_code(mode) + std::string(kFigureColumn - 3, ' ') + std::string(figure));
}

// The zero-padded number matters, since the reader accepts only two leading digits. The text is
// appended, not formatted, so a '%' in it is kept.
void ReportPage::field(int number, std::string_view text) {
  lines_.push_back(report_format("%02d  ", number) + std::string(text));
}

void ReportPage::fieldf(int number, const char* format, ...) {
  va_list args;
  va_start(args, format);
  field(number, report_vformat(format, args));
  va_end(args);
}

void ReportPage::fields(const std::vector<Field>& values) {
  for (const auto& value : values) field(value.number, value.text);
}

// The fields are written twice because each set belongs to the directive before it: "$0  form",
// its fields, "$H  form", the same fields.
void ReportPage::table_header(std::string_view form, const std::vector<Field>& values) {
  place_form(form);
  fields(values);
  running_header(form);
  fields(values);
}

void ReportPage::running_header(std::string_view form) { lines_.push_back("$H  " + std::string(form)); }
void ReportPage::clear_running_header() { lines_.emplace_back("$H"); }
void ReportPage::end_of_table() { lines_.emplace_back("$F"); }

// The spacer is a one-line form without a field; it comes before the header is cleared and the
// table ended.
void ReportPage::end_table() {
  spacer();
  clear_running_header();
  end_of_table();
}

// An empty text still writes its field 99 line, unlike spacer.
void ReportPage::text_line(std::string_view text, Placement mode) {
  place_form(kOneLineForm, mode);
  field(kFreeTextField, text);
}

void ReportPage::spacer(Placement mode) { place_form(kOneLineForm, mode); }

void ReportPage::keep_together(int lines) { lines_.push_back(report_format("$R  %d", lines)); }

void ReportPage::write() const { write_report_file(file_name_, lines_); }

}  // namespace kpz::report
