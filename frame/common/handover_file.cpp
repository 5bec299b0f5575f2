/*
 * Gives strict positional reading on top of the engine kit: a request for data consumes the next
 * data line, and a ValueLine hands out that line's tokens from left to right. A file that ends
 * early or a count out of range leads to refuse(), which does not return.
 */
#include "frame/common/handover_file.h"

#include <cstring>

#include "engines/kit/engine.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::frame {

std::string ValueLine::next() {
  std::string token;
  kit::take_token(rest_, token);
  return token;
}

int ValueLine::integer() { return kit::file_integer(file_, next()); }

double ValueLine::real() { return kit::file_real(file_, next()); }

void ValueLine::skip(int tokens) {
  for (int i = 0; i < tokens; ++i) next();
}

HandoverFile HandoverFile::open(const std::string& name) {
  auto lines = kit::LineReader::open(name);
  if (!lines) kit::stop_with_error("(ERROR)-データファイル(" + name + ")がオープンできません.");
  return HandoverFile(std::move(*lines), name);
}

std::string HandoverFile::line() {
  std::string buffer;
  if (!kit::read_line_skipping_comments(lines_, buffer)) refuse();
  kit::strip_newline(buffer);
  return buffer;
}

int HandoverFile::line_integer() { return kit::file_integer(lines_, line()); }

double HandoverFile::line_real() { return kit::file_real(lines_, line()); }

int HandoverFile::count(int capacity, int minimum) {
  const int n = values().integer();
  // Callers use n as a loop bound over fixed arrays, so it has to be checked before it leaves
  // here.
  if (n < minimum || n > capacity) refuse();
  return n;
}

void HandoverFile::skip(int lines) {
  for (int i = 0; i < lines; ++i) line();
}

void HandoverFile::refuse() const {
  kit::stop_with_error("(ERROR)-データファイル(" + name_ + ")のデータが不足しています.");
}

// field must hold max_bytes + 1 bytes, since the terminator goes after the cut text.
void store_name(std::string_view cp932, char* field, std::size_t max_bytes) {
  const std::string cut = truncate_cp932_bytes(cp932, max_bytes);
  std::memcpy(field, cut.data(), cut.size());
  field[cut.size()] = '\0';
}

}  // namespace kpz::frame
