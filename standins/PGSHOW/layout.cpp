/*
 * Turns page files into sheets of character cells with figures attached at line positions.
 * lay_out_folder reads and checks the files, and lay_out_pages feeds them in order to one
 * Layouter, which builds Blocks from forms and figures, gathers them in pending_ and puts them on
 * sheets at each flush. A file that breaks its expected layout raises an exception, whereas an
 * absent form or figure only leaves a note row on the sheet. Cell writing goes through place_char,
 * which keeps the two halves of a double-width character consistent; row_text relies on that when
 * it turns a row back into text.
 */
#include "standins/PGSHOW/layout.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/text_tools.h"
#include "platform/textio.h"
#include "reports/common/form_file.h"
#include "reports/common/page_reader.h"
#include "reports/common/report_page.h"

namespace kpz::pgshow {
namespace {

namespace fs = std::filesystem;
using report::PageLine;

enum class FileKind { Page, Form, Figure };

const char* kind_word(FileKind kind) {
  switch (kind) {
    case FileKind::Page: return "帳票ファイル";
    case FileKind::Form: return "様式ファイル";
    case FileKind::Figure: return "図ファイル";
  }
  return "帳票ファイル";
}

// Text as the writers write it: CP932 without NUL or other control bytes (a tab aside).
bool is_text_line(std::string_view bytes) {
  // The bytes are taken as unsigned so that CP932 bytes from 0x80 up do not compare as negative
  // and look like control characters.
  for (unsigned char c : bytes)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

bool is_integer(std::string_view token) {
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The views point into text, which must outlive them. Only spaces and tabs separate tokens here.
std::vector<std::string_view> split_blanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// The stamp line: six integers, right-aligned in four columns or wider, then blanks and the project name.
bool is_stamp_line(std::string_view line) {
  // Blanks before a minus sign are optional, so "12-345" counts as two numbers. The sixth number
  // must be followed by a blank or the end of the line.
  std::size_t i = 0;
  for (int number = 0; number < 6; ++number) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    if (i == digits) return false;
  }
  return i == line.size() || line[i] == ' ';
}

// The 1-based number of the first line that does not fit the file's layout (one
// past the end when a line is missing), or 0 when every line fits.
std::size_t first_line_out_of_layout(FileKind kind, const std::vector<std::string>& lines) {
  // An empty file gives 1 and a single line gives 2, both one past the end, which the caller
  // reports as a missing line.
  if (lines.size() < 2) return lines.size() + 1;
  switch (kind) {
    case FileKind::Page:
      // Title, stamp line, then only directives and field lines.
      if (!is_stamp_line(lines[1])) return 2;
      for (std::size_t i = 2; i < lines.size(); ++i)
        if (report::parse_page_line(lines[i]).kind == PageLine::Kind::Other) return i + 1;
      return 0;
    case FileKind::Form: {
      // Its own name, the count of the lines that follow, the lines.
      const std::string_view count = trim_blanks(lines[1]);
      if (!is_integer(count) || count[0] == '-') return 2;
      // With a count of 5 in a file of five lines only three lines follow, so the answer is 6, the
      // first line past the end. Lines beyond the count are accepted.
      if (parse_long_prefix(count) > static_cast<long>(lines.size() - 2)) return lines.size() + 1;
      return 0;
    }
    case FileKind::Figure: {
      // Its own name and title, the size line "46 n", then drawing records;
      // a text record takes the line after it, a "#" line is a comment.
      const auto size = split_blanks(lines[1]);
      if (size.size() != 2 || !is_integer(size[0]) || !is_integer(size[1])) return 2;
      for (std::size_t i = 2; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] == '#') continue;
        const auto tokens = split_blanks(lines[i]);
        const bool record = !tokens.empty() && tokens[0].size() == 1 &&
                            std::string_view("LKQYP").find(tokens[0][0]) != std::string_view::npos &&
                            std::all_of(tokens.begin() + 1, tokens.end(), is_integer);
        if (!record) return i + 1;
        // The extra increment steps over the text line, which may hold anything. When "K" is the
        // last line, i becomes the line count and i + 1 names the missing line.
        if (tokens[0] == "K" && ++i >= lines.size()) return i + 1;
      }
      return 0;
    }
  }
  return 0;
}

// The decoded lines of a page, form or figure file; nullopt when it cannot be
// opened. A file far larger than any report writes is refused before it is read,
// rather than take all memory; one that is not CP932 text of its layout (random
// bytes, UTF-16, a NUL, another file's lines) is refused naming its first such
// line, rather than printed as blanks, zeros and stray characters.
std::optional<std::vector<std::string>> read_report_file(const fs::path& path, FileKind kind) {
  const std::string name = path.filename().string();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be determined is no refusal; the read that follows then decides whether the
  // file can be opened.
  if (!ec && size > kMaxReportFileBytes) throw OversizedFile{name};
  const auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  const std::string file = std::string(kind_word(kind)) + "(" + name + ")";
  std::vector<std::string> lines;
  for (const auto& line : split_lines(*bytes)) {
    // The raw bytes are checked before decoding. The failing line is number lines.size() + 1,
    // since lines holds just those already decoded.
    auto text = is_text_line(line) ? from_cp932(line) : std::nullopt;
    if (!text)
      throw RefusedFile{file + "の" + std::to_string(lines.size() + 1) +
                        "行目は文字として読めません(テキストファイルではありません)。"};
    lines.push_back(std::move(*text));
  }
  if (const std::size_t line = first_line_out_of_layout(kind, lines)) {
    if (line > lines.size())
      throw RefusedFile{file + "の" + std::to_string(line) + "行目がありません(" + kind_word(kind) +
                        "の形式ではありません)。"};
    throw RefusedFile{file + "の" + std::to_string(line) + "行目は" + kind_word(kind) + "の形式ではありません。"};
  }
  return lines;
}

// The column width follows the CP932 length: "A" takes one column and "深" two. A result below 2
// counts as one column.
int char_columns(std::string_view ch) {
  const int width = cp932_byte_length(ch);
  return width >= 2 ? 2 : 1;
}

// A character that would cross either edge is dropped whole, never cut. Before writing, each
// target cell is cleared along with the other half of a double-width character: writing at column
// 5 over one that occupies 4 and 5 also blanks column 4.
void place_char(Row& row, int column, std::string_view ch, int width, Shift shift) {
  if (column < 0 || column + width > kColumns) return;
  for (int c = column; c < column + width; ++c) {
    // Overwriting half of a double-width character blanks its other half.
    if (row.cells[c].width == 0 && c > 0) row.cells[c - 1] = Cell{};
    if (row.cells[c].width == 2 && c + 1 < kColumns) row.cells[c + 1] = Cell{};
    row.cells[c] = Cell{};
  }
  row.cells[column] = Cell{std::string(ch), width, shift};
  // The second half is an empty cell of width 0, the mark by which later overwrites and row_text
  // recognize it.
  if (width == 2) row.cells[column + 1] = Cell{"", 0, shift};
}

// The unit that page breaking works with. Rows and figure start on the same line and overlap, so
// the height is the larger of the two, not their sum.
struct Block {
  std::vector<Row> rows;
  std::optional<Figure> figure;
  bool header_placement = false;
  bool heading = false;
  int height() const {
    return std::max(static_cast<int>(rows.size()), figure ? std::max(figure->height_lines, 0) : 0);
  }
};

Row note_row(const std::string& text) {
  Row row;
  row.style = RowStyle::Note;
  put_text(row, 0, text);
  return row;
}

// A form line with the values of its fields printed over it.
Row fill_form_line(std::string_view text, const std::vector<report::Field>& fields) {
  // The fixed text is laid down first while the marker positions are noted, and the values go on
  // top afterwards. A value wider than its marker therefore overprints the form text to its right
  // instead of being overprinted by it.
  Row row;
  struct Spot {
    int column, number;
  };
  std::vector<Spot> spots;
  Shift shift = Shift::None;
  int column = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (report::markup_length_at(text, i)) {
      // A shift lasts until the next mark: U raises, S lowers and any other mark returns to
      // normal.
      shift = text[i + 1] == 'U' ? Shift::Raised : text[i + 1] == 'S' ? Shift::Lowered : Shift::None;
      i += 2;
    } else if (report::is_marker_at(text, i)) {
      // A marker occupies four bytes and four columns, with its field number in the two middle
      // digits: 0 and 7 give field 7.
      spots.push_back({column, (text[i + 1] - '0') * 10 + (text[i + 2] - '0')});
      column += 4;
      i += 4;
    } else {
      const std::size_t length = report::utf8_char_length(text, i);
      const std::string_view ch = text.substr(i, length);
      const int width = char_columns(ch);
      if (ch != " ") place_char(row, column, ch, width, shift);
      column += width;
      i += length;
    }
  }
  for (const auto& spot : spots) {
    const report::Field* value = nullptr;
    // The search does not stop at a match, so the last of several values for one field number
    // wins.
    for (const auto& field : fields)
      if (field.number == spot.number) value = &field;
    if (value) put_text(row, spot.column, value->text);
  }
  return row;
}

// Works as a state machine over the page lines. open_ collects field values until the next
// directive turns it into a block, pending_ holds blocks not yet on a sheet, and header_ is
// repeated on continuation sheets. Call page once per file and finish last, since finish moves the
// document out. The Sources object is held by reference and must outlive this one.
class Layouter {
 public:
  explicit Layouter(const Sources& sources) : sources_(sources) {}

  void page(const std::string& name, const std::vector<std::string>& lines) {
    const report::PageFile page = report::parse_page(name, lines);
    project_ = page.project;
    title_ = page.title;
    header_.reset();
    filling_header_ = false;
    glue_next_ = false;
    keep_ = 0;
    new_sheet(false);
    for (const auto& line : page.lines) handle(line);
    // The last placement has no directive after it to close it, so it becomes a block here;
    // flushing first would leave it out.
    close_open();
    flush();
    header_.reset();
  }

  Document finish() { return std::move(document_); }

 private:
  struct Placement {
    std::string form, figure;
    std::vector<report::Field> fields;
  };

  void handle(const PageLine& line) {
    if (line.kind == PageLine::Kind::Field) {
      // Values after a running header fill the copy kept for later sheets; otherwise they go to
      // the open placement. A field line with neither is dropped.
      if (filling_header_ && header_) header_->fields.push_back({line.number, line.text});
      else if (open_) open_->fields.push_back({line.number, line.text});
      return;
    }
    if (line.kind == PageLine::Kind::Other) return;
    filling_header_ = false;
    close_open();
    switch (line.kind) {
      case PageLine::Kind::Heading: {
        // Successive headings gather in one group until a body block joins them. A later heading
        // then starts a new group, unless a running header has just asked for the next item to
        // stay with it.
        if (pending_has_body_ && !glue_next_) flush();
        glue_next_ = false;
        Block block;
        block.heading = true;
        Row row;
        row.style = line.level == 0 ? RowStyle::Heading0 : line.level == 1 ? RowStyle::Heading1 : RowStyle::Heading;
        put_text(row, 0, line.text);
        block.rows.push_back(row);
        pending_.push_back(std::move(block));
        break;
      }
      case PageLine::Kind::Place:
        // Level 2 ties this placement to the group before it, so both are considered together at
        // the next page break.
        if (pending_has_body_ && !(line.level == 2 || glue_next_)) flush();
        glue_next_ = false;
        open_ = Placement{line.form, line.figure, {}};
        break;
      case PageLine::Kind::RunningHeader:
        // The header's own placement stays with the first row.
        if (!pending_.empty()) pending_.back().header_placement = true;
        header_ = Placement{line.form, "", {}};
        filling_header_ = true;
        glue_next_ = true;
        break;
      case PageLine::Kind::HeaderClear:
      case PageLine::Kind::TableEnd:
        // The flush must precede the reset, because sheets opened while placing the pending blocks
        // still repeat the header.
        flush();
        header_.reset();
        glue_next_ = false;
        break;
      case PageLine::Kind::KeepTogether:
        // flush sets keep_ to zero, so the new count is stored after it.
        flush();
        keep_ = line.count;
        break;
      default:
        break;
    }
  }

  void close_open() {
    if (!open_) return;
    pending_.push_back(build_block(*open_));
    pending_has_body_ = true;
    open_.reset();
  }

  // Notes about absent files become rows of the block itself and so take up lines on the sheet.
  Block build_block(const Placement& placement) {
    Block block;
    if (!placement.form.empty()) {
      if (const report::FormTemplate* form = find_form(placement.form, block.rows))
        for (const auto& line : form->lines) block.rows.push_back(fill_form_line(line, placement.fields));
    }
    if (!placement.figure.empty()) block.figure = find_figure(placement.figure, block.rows);
    return block;
  }

  // The work folder is searched first, so a file there takes precedence over one of the same name
  // in the other folders.
  std::optional<fs::path> locate(const std::string& name, const std::vector<fs::path>& folders) {
    if (auto found = find_file_nocase(sources_.work_folder, name)) return found;
    for (const auto& folder : folders)
      if (auto found = find_file_nocase(folder, name)) return found;
    return std::nullopt;
  }

  const report::FormTemplate* find_form(const std::string& name, std::vector<Row>& notes) {
    if (report::has_path_part(name)) {
      notes.push_back(note_row("＊ 様式ファイル名 " + name + " にフォルダが含まれています"));
      return nullptr;
    }
    // A failed search is cached too, as an empty optional, so each absent form is looked for once
    // though every use adds its note. The returned pointer stays valid because std::map does not
    // move its elements on insertion.
    auto cached = forms_.find(name);
    if (cached == forms_.end()) {
      std::optional<report::FormTemplate> form;
      if (auto path = locate(name, sources_.form_folders))
        if (auto lines = read_report_file(*path, FileKind::Form)) form = report::parse_form(*lines);
      cached = forms_.emplace(name, std::move(form)).first;
    }
    if (!cached->second) {
      notes.push_back(note_row("＊ 様式ファイル " + name + " がありません"));
      return nullptr;
    }
    return &*cached->second;
  }

  std::optional<Figure> find_figure(const std::string& name, std::vector<Row>& notes) {
    if (report::has_path_part(name)) {
      notes.push_back(note_row("＊ 図ファイル名 " + name + " にフォルダが含まれています"));
      return std::nullopt;
    }
    if (auto path = locate(name, sources_.figure_folders))
      if (auto lines = read_report_file(*path, FileKind::Figure)) return parse_figure(*lines);
    notes.push_back(note_row("＊ 図ファイル " + name + " がありません"));
    return std::nullopt;
  }

  int header_height() {
    if (!header_) return 0;
    return build_block(*header_).height();
  }

  void new_sheet(bool repeat_header) {
    Sheet sheet;
    sheet.number = static_cast<int>(document_.sheets.size()) + 1;
    sheet.project = project_;
    sheet.title = title_;
    document_.sheets.push_back(std::move(sheet));
    cursor_ = 0;
    if (repeat_header && header_) put_block(build_block(*header_));
    // top_ lies just below the repeated header, so cursor_ > top_ means the sheet already holds
    // content. flush tests this to avoid leaving a sheet with nothing but its header.
    top_ = cursor_;
  }

  Sheet& sheet() { return document_.sheets.back(); }

  void put_block(const Block& block) {
    if (block.figure) sheet().figures.push_back({cursor_, *block.figure});
    const int height = block.height();
    for (int i = 0; i < height; ++i) {
      if (i < static_cast<int>(block.rows.size())) sheet().rows[cursor_] = block.rows[i];
      // A new sheet opens only while text rows remain. A block ending exactly on the last line
      // leaves cursor_ at kLines, and the next flush decides whether another sheet is needed; a
      // figure never continues on a second sheet.
      if (++cursor_ >= kLines && i + 1 < static_cast<int>(block.rows.size())) new_sheet(true);
    }
    cursor_ = std::min(cursor_, kLines);
  }

  void flush() {
    if (pending_.empty()) return;
    const bool holds_header = std::any_of(pending_.begin(), pending_.end(),
                                          [](const Block& b) { return b.header_placement; });
    // A group containing the header's own placement prints it anyway, so a new sheet gets no
    // repeated copy and its full height is available.
    const bool repeat = !holds_header;
    const int capacity = kLines - (repeat ? header_height() : 0);
    int total = 0;
    for (const auto& block : pending_) total += block.height();
    // If a sheet can take 50 lines and 20 are left, a group of 30 moves whole to a new sheet,
    // while a group of 70 starts here and is broken between blocks. A keep count is capped at the
    // capacity, as no sheet could satisfy more.
    int need = total <= capacity ? total : 0;
    if (keep_ > 0) need = std::max(need, std::min(keep_, capacity));
    if (need > kLines - cursor_ && cursor_ > top_) new_sheet(repeat);
    for (std::size_t k = 0; k < pending_.size(); ++k) {
      const Block& block = pending_[k];
      int height = block.height();
      if (block.heading) {
        // A heading moves on with the block it heads.
        for (std::size_t n = k + 1; n < pending_.size(); ++n) {
          height += pending_[n].height();
          if (!pending_[n].heading) break;
        }
        if (height > kLines - cursor_ && cursor_ > top_) new_sheet(repeat);
      } else if (height > kLines - cursor_ && (height <= capacity || cursor_ > top_)) {
        new_sheet(repeat);
      }
      put_block(block);
    }
    pending_.clear();
    pending_has_body_ = false;
    keep_ = 0;
  }

  const Sources& sources_;
  Document document_;
  std::string project_, title_;
  int cursor_ = 0;
  int top_ = 0;  // first line below a repeated header
  std::optional<Placement> open_;
  std::optional<Placement> header_;
  bool filling_header_ = false;
  std::vector<Block> pending_;
  bool pending_has_body_ = false;
  bool glue_next_ = false;
  int keep_ = 0;
  std::map<std::string, std::optional<report::FormTemplate>> forms_;
};

// A value too large for int also gives nullopt, although is_integer, which looks only at the
// characters, accepts it.
std::optional<int> to_int(std::string_view token) {
  int value = 0;
  if (!token.empty() && token[0] == '+') token.remove_prefix(1);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

}  // namespace

Sources default_sources(const fs::path& work_folder, const fs::path& program_folder) {
  return {work_folder, {program_folder / "forms"}, {program_folder / "figures"}};
}

Figure parse_figure(const std::vector<std::string>& lines) {
  Figure figure;
  if (!lines.empty()) {
    const auto head = split_blanks(lines[0]);
    if (!head.empty()) figure.name = std::string(head[0]);
  }
  if (lines.size() >= 2) {
    const auto size = split_blanks(lines[1]);
    if (size.size() >= 2) {
      const auto width = to_int(size[0]), height = to_int(size[1]);
      // A size outside these limits is ignored as a pair, leaving both members at their defaults.
      if (width && height && *width > 0 && *height > 0 && *width <= 46 && *height <= 10 * kLines) {
        figure.width_chars = *width;
        figure.height_lines = *height;
      }
    }
  }
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const auto tokens = split_blanks(lines[i]);
    // Comment lines and unknown record letters are skipped here rather than refused.
    if (tokens.empty() || tokens[0].size() != 1 || std::string_view("LKQYP").find(tokens[0][0]) == std::string_view::npos)
      continue;
    FigureRecord record;
    record.kind = tokens[0][0];
    for (std::size_t t = 1; t < tokens.size(); ++t) {
      const auto value = to_int(tokens[t]);
      // Numbers before the first unreadable one are kept, and the rest of the line is ignored.
      if (!value) break;
      record.numbers.push_back(*value);
    }
    if (record.kind == 'K') {
      if (i + 1 >= lines.size()) break;
      // The text line is taken verbatim and stepped over, so a text starting with "L" is not read
      // as a record.
      record.text = lines[++i];
    }
    figure.records.push_back(std::move(record));
  }
  return figure;
}

// Returns the column after the text, counted even for characters that fell beyond the right edge.
// Markup takes two bytes but no column.
int put_text(Row& row, int column, std::string_view text, Shift shift) {
  for (std::size_t i = 0; i < text.size();) {
    if (report::markup_length_at(text, i)) {
      shift = text[i + 1] == 'U' ? Shift::Raised : text[i + 1] == 'S' ? Shift::Lowered : Shift::None;
      i += 2;
      continue;
    }
    const std::size_t length = report::utf8_char_length(text, i);
    const std::string_view ch = text.substr(i, length);
    const int width = char_columns(ch);
    if (ch == " ") {
      // A space is written as an empty cell, so blanks in a value erase the form text beneath
      // them.
      place_char(row, column, "", 1, shift);
    } else {
      place_char(row, column, ch, width, shift);
    }
    column += width;
    i += length;
  }
  return column;
}

std::string row_text(const Row& row) {
  std::string text;
  for (const auto& cell : row.cells) {
    // The second half of a double-width character adds nothing, so the character appears once.
    if (cell.width == 0) continue;
    text += cell.ch.empty() ? std::string(" ") : cell.ch;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One Layouter serves all pages, so sheet numbers run on from file to file and a form used by
// several pages is read once.
Document lay_out_pages(const Sources& sources,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& pages) {
  Layouter layouter(sources);
  for (const auto& [name, lines] : pages) layouter.page(name, lines);
  Document document = layouter.finish();
  if (!document.sheets.empty()) document.project = std::string(trim_blanks(document.sheets.front().project));
  return document;
}

Document lay_out_folder(const Sources& sources) {
  std::vector<std::pair<std::string, std::vector<std::string>>> pages;
  // A page file that cannot be opened goes on as a page without lines and still takes a sheet.
  for (const auto& path : report::page_files_in(sources.work_folder))
    pages.emplace_back(path.filename().string(),
                       read_report_file(path, FileKind::Page).value_or(std::vector<std::string>{}));
  Document document = lay_out_pages(sources, pages);
  // The run stamp holds the project's whole base name; a name of another
  // project's run leaves the sheets' own.
  const auto stamp = read_text_lines(sources.work_folder / "CAL_FILE.INF");
  if (stamp && !stamp->empty() && !document.project.empty()) {
    const std::string full(trim_blanks((*stamp)[0]));
    // This is a prefix test: sheets with "ABCD" and a stamp of "ABCDEF" give "ABCDEF", while "XYZ"
    // changes nothing. An empty project is excluded above because it would match every name.
    if (full.rfind(document.project, 0) == 0) document.project = full;
  }
  return document;
}

}  // namespace kpz::pgshow
