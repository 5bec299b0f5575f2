#pragma once
// Forms (*.PFM): line 1 the form's own file name, line 2 the count of text lines,
// then the lines. In an installed form "{NN}" marks where the value text of field
// NN is printed; generated forms carry no markers and print as they stand.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::report {

struct FormMarker {
  int line = 0;    // index into FormTemplate::lines
  int column = 0;  // printed column from 0 (CP932 bytes, markup excluded)
  int number = 0;  // field number
};

struct FormTemplate {
  std::string name;
  std::vector<std::string> lines;  // UTF-8
  std::vector<FormMarker> markers;
  int declared_count = 0;          // line 2 as written
};

// Writes a generated form; a failure ends the program with the error box.
void write_generated_form(const std::string& file_name, const std::vector<std::string>& lines);

// Reads a form from its decoded lines. Never fails: a missing or garbled count
// takes the lines that are there, and a count larger than the file is cut.
FormTemplate parse_form(const std::vector<std::string>& lines);

// The field markers of one line, with printed columns ("$U", "$S", "$Z" take none).
std::vector<FormMarker> find_markers(std::string_view line, int line_index);

// True for "{NN}" at position i of the text.
bool is_marker_at(std::string_view text, std::size_t i);

}  // namespace kpz::report
