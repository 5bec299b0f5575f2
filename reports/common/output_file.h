#pragma once
// Report output files (pages, generated forms, figures): built in memory as UTF-8
// lines, then written whole as CP932 with CR LF and renamed into place in the
// current (work) folder. They are exchange files: no sync to disk.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::report {

// The error-box text for a report file that cannot be created.
std::string cannot_create_text(std::string_view file_name);

// Writes the file; on any failure (unconvertible character, I/O) shows the
// "(ERROR)-" box naming the file and ends the program with exit code 1.
void write_report_file(const std::string& file_name, const std::vector<std::string>& lines);

}  // namespace kpz::report
