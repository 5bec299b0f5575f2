/*
 * Writes generated forms and reads forms back into lines and field markers. Both directions share
 * one layout: name, line count, then text. parse_form runs find_markers on each line it keeps, and
 * that scan steps over span markup so that columns count printed width only.
 */
#include "reports/common/form_file.h"

#include "platform/numfmt.h"
#include "platform/textio.h"
#include "reports/common/markup.h"
#include "reports/common/output_file.h"

namespace kpz::report {

void write_generated_form(const std::string& file_name, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.push_back(file_name);
  // The count covers the text lines alone; three lines give "3" in a file of five.
  out.push_back(std::to_string(lines.size()));
  out.insert(out.end(), lines.begin(), lines.end());
  write_report_file(file_name, out);
}

bool is_marker_at(std::string_view text, std::size_t i) {
  // The length test comes first, so the reads up to i + 3 stay inside the text.
  return i + 4 <= text.size() && text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' &&
         text[i + 2] >= '0' && text[i + 2] <= '9' && text[i + 3] == '}';
}

std::vector<FormMarker> find_markers(std::string_view line, int line_index) {
  std::vector<FormMarker> markers;
  int column = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (markup_length_at(line, i) > 0) {
      i += 2;
      continue;
    }
    if (is_marker_at(line, i)) {
      // In "$Ua{07}" the markup adds nothing and "a" one column, so field 7 is at column 1 and the
      // scan goes on at column 5.
      markers.push_back({line_index, column, (line[i + 1] - '0') * 10 + (line[i + 2] - '0')});
      column += 4;
      i += 4;
      continue;
    }
    const std::size_t length = utf8_char_length(line, i);
    column += cp932_byte_length(line.substr(i, length));
    i += length;
  }
  return markers;
}

FormTemplate parse_form(const std::vector<std::string>& lines) {
  FormTemplate form;
  if (lines.empty()) return form;
  form.name = lines[0];
  std::size_t count = lines.size() - 1;
  if (lines.size() >= 2) {
    form.declared_count = static_cast<int>(parse_long_prefix(lines[1]));
    count = form.declared_count < 0 ? 0 : static_cast<std::size_t>(form.declared_count);
  }
  for (std::size_t i = 2; i < lines.size() && form.lines.size() < count; ++i) form.lines.push_back(lines[i]);
  for (std::size_t i = 0; i < form.lines.size(); ++i) {
    auto found = find_markers(form.lines[i], static_cast<int>(i));
    form.markers.insert(form.markers.end(), found.begin(), found.end());
  }
  return form;
}

}  // namespace kpz::report
