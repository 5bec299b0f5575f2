#pragma once
// printf-style formatting for report text, in the "C" locale, where the width and
// precision of %s count CP932 bytes (a double-byte character takes two columns,
// half-width katakana one), so columns line up on the printed page.

#include <cstdarg>
#include <string>

namespace kpz::report {

std::string report_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string report_vformat(const char* format, va_list args);

}  // namespace kpz::report
