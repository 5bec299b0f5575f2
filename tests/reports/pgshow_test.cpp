// PGSHOW as a program on the sample report kept in tests/reports/samples (pages,
// forms and a figure, kept as UTF-8 and written out as CP932 with CR LF).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include <QString>

#include "platform/process.h"
#include "platform/textio.h"
#include "standins/PGSHOW/layout.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz::pgshow {
namespace {

namespace fs = std::filesystem;

// Both paths start from constants of the build rather than from the current folder, since the
// viewer is run inside scratch folders.
const fs::path kSamples = fs::path(KPZ_SOURCE_DIR) / "tests/reports/samples";
const fs::path kViewer = fs::path(KPZ_BIN_DIR) / "PGSHOW";

// Returns what the command prints on standard output and ignores its exit status. A tool that is
// not installed therefore looks like empty output, which is why the tests check for some expected
// text first and name the package to install.
std::string command_output(const std::string& command) {
  // The pipe is closed with pclose on every way out; a null pipe from a failed popen is not passed
  // to it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// The program's own answers on standard error (Qt may add notes of its own).
std::vector<std::string> viewer_lines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // rfind from position 0 can match only at the start of a line, so the prefix in the middle of
  // another message does not count.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("PGSHOW: ", 0) == 0) lines.push_back(line);
  return lines;
}

// Each test gets its own scratch folder, empty until copy_samples fills it. The static overloads
// take a folder instead, for tests that need a fresh one for each case.
class Pgshow : public testing::Test {
 protected:
  void copy_samples() { copy_samples(folder_.path()); }
  // A failed ASSERT leaves only this function, which has to return void for it; the calling test
  // goes on with whatever was copied.
  static void copy_samples(const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(kSamples)) {
      const auto lines = split_lines(read_file_bytes(entry.path()).value_or(""));
      // write_text_lines answers with an error text, so an empty string means success. It also
      // does the conversion from the UTF-8 of the samples to the CP932 the viewer reads.
      ASSERT_EQ(write_text_lines(to / entry.path().filename().string(), lines), "");
    }
  }
  RunResult run(const std::vector<std::string>& args, std::string* err = nullptr) { return run(folder_.path(), args, err); }
  static RunResult run(const fs::path& folder, const std::vector<std::string>& args, std::string* err = nullptr) {
    // The capture redirects the error stream that the viewer inherits, so its lines are caught as
    // well. Only one capture can be active at a time: it must be ended before the next run begins.
    testing::internal::CaptureStderr();
    RunResult result = run_executable(kViewer, args, folder);
    const std::string captured = testing::internal::GetCapturedStderr();
    if (err) *err = captured;
    return result;
  }
  // Pages count from 1 and both ends are included. The layout option keeps the columns of the
  // sheet, the closing dash sends the text to standard output, and the quotes keep a path with
  // blanks in one piece.
  std::string pdf_text(int first, int last) {
    return command_output("pdftotext -layout -f " + std::to_string(first) + " -l " + std::to_string(last) + " '" +
                          (folder_ / "out.pdf").string() + "' -");
  }
  ScratchFolder folder_;
};

TEST_F(Pgshow, PdfHoldsTheSheetsInPageOrderWithTheFilledValues) {
  copy_samples();
  ASSERT_TRUE(run({"--pdf", "out.pdf"}).exited_with(0));
  const auto pdf = read_file_bytes(folder_ / "out.pdf");
  ASSERT_TRUE(pdf && pdf->rfind("%PDF", 0) == 0);
  // The same folder is laid out in this process too, so that a wrong number of sheets can be told
  // apart: from the layout if this check fails, from the PDF output if only pdfinfo disagrees.
  const Document model = lay_out_folder(default_sources(folder_.path(), KPZ_INSTALLED_DIR));
  ASSERT_EQ(model.sheets.size(), 4u);  // conditions, their figure, the table over two sheets
  const std::string info = command_output("pdfinfo '" + (folder_ / "out.pdf").string() + "'");
  ASSERT_NE(info.find("Pages:"), std::string::npos) << "pdfinfo (poppler-utils) is needed: scripts/install-deps.sh";
  EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;

  const std::string first = pdf_text(1, 1);
  EXPECT_NE(first.find("上載荷重(常時)"), std::string::npos) << first;
  EXPECT_NE(first.find("10.00"), std::string::npos);
  EXPECT_NE(first.find("ﾀｲ材の材質"), std::string::npos);
  EXPECT_NE(first.find("SS400"), std::string::npos);
  EXPECT_NE(first.find("- 1 -"), std::string::npos);
  EXPECT_NE(first.find("sample_quay_wall"), std::string::npos);
  EXPECT_NE(pdf_text(2, 2).find("設計条件図[永続状態]"), std::string::npos);
  const std::string third = pdf_text(3, 3), fourth = pdf_text(4, 4);
  EXPECT_NE(third.find("[永続状態]"), std::string::npos);
  // The sheet break falls somewhere between the rows -11.00 and -11.25: the second must be absent
  // here and stand below the repeated header on sheet four.
  EXPECT_NE(third.find("-11.00"), std::string::npos);
  EXPECT_EQ(third.find("-11.25"), std::string::npos);
  // The table header again on the continuation sheet, then the remaining rows.
  EXPECT_NE(fourth.find("層No."), std::string::npos) << fourth;
  EXPECT_LT(fourth.find("層No."), fourth.find("-11.25"));
  EXPECT_NE(fourth.find("基準: 海底"), std::string::npos);  // with its field
  EXPECT_NE(fourth.find("-16.75"), std::string::npos);
  EXPECT_NE(fourth.find("812.34"), std::string::npos);
}

// Searching the saved PDF finds what the page shows: the text layer carries the
// kanji themselves, never the Kangxi radicals that share their glyphs in some fonts.
TEST_F(Pgshow, PdfTextOfTheSampleReportIsThePagesText) {
  const fs::path cases = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases";
  // The outputs of four writers are gathered into one folder to make a single report. Where two of
  // them hold a file of the same name, the later writer's copy stays.
  for (const char* writer : {"condprint", "epprint", "embprint", "ancprint"})
    for (const auto& entry : fs::directory_iterator(cases / ("sample_quay_wall_" + std::string(writer)) / "out"))
      fs::copy_file(entry.path(), folder_ / entry.path().filename(), fs::copy_options::overwrite_existing);
  ASSERT_TRUE(run({"--pdf", "out.pdf"}).exited_with(0));
  const std::string text = command_output("pdftotext '" + (folder_ / "out.pdf").string() + "' -");
  ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed: scripts/install-deps.sh";
  for (const char* word : {"土圧", "矢板", "根入れ", "控え工", "設計用壁面摩擦角"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  // Decoding to UTF-16 lets one comparison per unit do, since the radical blocks U+2E80 to U+2FDF
  // lie below the surrogates. The kanji 土 is U+571F; its look-alike radical is U+2F1F, and a
  // search for 土圧 would miss it.
  const QString decoded = QString::fromStdString(text);
  const auto radical = std::find_if(decoded.begin(), decoded.end(),
                                    [](QChar ch) { return ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF; });
  EXPECT_EQ(radical, decoded.end()) << "U+" << std::hex << (radical != decoded.end() ? radical->unicode() : 0)
                                    << " of the radical blocks in the PDF's text";
}

TEST_F(Pgshow, HeadlessPreviewLogsTheSheetCount) {
  copy_samples();
  std::string err;
  ASSERT_TRUE(run({"/PDTOPEN"}, &err).exited_with(0));
  // Asking for both kinds of record also shows that no box came up before the preview. The 4 is
  // the sheet count the PDF of the same samples has.
  EXPECT_EQ(test::record_lines(err, {"KPZDLG", "KPZBOX"}), std::vector<std::string>{"KPZDLG\t帳票プレビュー\t4"});
}

TEST_F(Pgshow, PreviewWithoutPagesEndsWithABoxAndCode1) {
  std::string err;
  EXPECT_TRUE(run({"/PDTOPEN"}, &err).exited_with(1));
  EXPECT_EQ(test::record_lines(err, {"KPZBOX"}),
            std::vector<std::string>{"KPZBOX\t帳票プレビュー\t印刷する帳票ファイル(RPTQ*.PDT)がありません。\tOK"});
}

// The batch road never waits for a person: every refusal is one line on standard
// error and exit code 1, also where no display could answer a box.
TEST_F(Pgshow, PdfRefusalsAreErrorLinesNeverBoxes) {
  struct Saved {
    const char* name;
    // Empty optional means the variable was not set, which is different from set to an empty
    // value. The text is copied because the pointer from getenv need not outlive the unsetenv
    // below.
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  // The viewer inherits this process's environment, so the variables have to be removed here. The
  // outcomes are only stored until all are put back; a check that ended the test earlier would
  // leave later tests without them.
  for (const char* name : {"KPZ_HEADLESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    unsetenv(name);
  }
  std::string no_pages, no_folder, no_name;
  const bool empty_folder_fails = run({"--pdf", "out.pdf"}, &no_pages).exited_with(1);
  // The first run needed the folder empty. From here on pages must exist, or the bad target would
  // be refused for lack of pages instead.
  copy_samples();
  const bool bad_target_fails =
      run({"--pdf", (folder_ / "no/such/folder/out.pdf").string()}, &no_folder).exited_with(1);
  const bool missing_name_fails = run({"--pdf"}, &no_name).exited_with(1);
  for (const auto& [name, value] : saved)
    if (value) setenv(name, value->c_str(), 1);

  auto answers = [](const std::string& err) {
    EXPECT_EQ(err.find("KPZBOX"), std::string::npos) << err;
    return viewer_lines(err);
  };
  EXPECT_TRUE(empty_folder_fails);
  EXPECT_EQ(answers(no_pages), std::vector<std::string>{"PGSHOW: 印刷する帳票ファイル(RPTQ*.PDT)がありません。"});
  EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
  EXPECT_TRUE(bad_target_fails);
  const auto unwritable = answers(no_folder);
  ASSERT_EQ(unwritable.size(), 1u) << no_folder;
  // Only the start of the line is compared, so the message may go on after this sentence.
  EXPECT_EQ(unwritable[0].rfind(
                "PGSHOW: PDFファイル(" + (folder_ / "no/such/folder/out.pdf").string() + ")を書き込めません。", 0),
            0u);
  EXPECT_TRUE(missing_name_fails);
  EXPECT_EQ(answers(no_name), std::vector<std::string>{"PGSHOW: --pdf needs a file name"});
}

// Pages, forms and figures are CP932 text of a known layout: anything else stops
// the report with one message naming file and line, never a "successful" PDF of
// zeros and stray characters, nor a preview of them.
TEST_F(Pgshow, FilesThatAreNotTextOfTheirLayoutAreRefused) {
  using Lines = std::vector<std::string>;
  // value() throws when a character has no CP932 code, so a wrongly written case stops the test
  // instead of producing a different kind of damage.
  auto cp932 = [](const Lines& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += to_cp932(line).value() + "\r\n";
    return bytes;
  };
  auto utf16 = [](const Lines& lines) {
    std::string joined;
    for (const auto& line : lines) joined += line + "\r\n";
    // The byte order mark FF FE announces low byte first, the order the loop writes. ASCII
    // characters thus become the letter followed by a zero byte.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : QString::fromStdString(joined).toStdU16String()) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
  };
  // Line numbers count from 1, as in the messages. The NUL goes in as the third byte of the UTF-8
  // line before conversion, so the line needs at least two bytes and no character may straddle
  // that place. The lines come by value, which leaves the sample as it was.
  auto with_nul = [cp932](std::size_t line) {
    return [cp932, line](Lines lines) {
      lines.at(line - 1).insert(2, 1, '\0');
      return cp932(lines);
    };
  };
  auto with_line = [cp932](std::size_t line, std::string text) {
    return [cp932, line, text](Lines lines) {
      lines.at(line - 1) = text;
      return cp932(lines);
    };
  };
  auto random_bytes = [](const Lines&) {
    // The standard fixes the sequence of mt19937 for a given seed, so these bytes, and with them
    // the line named in the message, are the same on every run.
    std::mt19937 random(70);
    std::string bytes(4000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
  };
  // Begins right after the line number, so each message below is put together as file, number and
  // this text.
  const std::string not_text = "行目は文字として読めません(テキストファイルではありません)。";
  struct Case {
    const char* what;
    const char* file;
    // Receives the undamaged sample as lines and returns the complete bytes to write in its place.
    std::function<std::string(const Lines&)> damage;
    std::string message;
  } cases[] = {
      {"random bytes as a page", "RPTQ1001.PDT", random_bytes, "帳票ファイル(RPTQ1001.PDT)の1" + not_text},
      {"a page in UTF-16", "RPTQ1001.PDT", utf16, "帳票ファイル(RPTQ1001.PDT)の1" + not_text},
      {"a form in UTF-16", "KIHON.PFM", utf16, "様式ファイル(KIHON.PFM)の1" + not_text},
      {"a figure in UTF-16", "SJOKEN0.PZK", utf16, "図ファイル(SJOKEN0.PZK)の1" + not_text},
      {"a NUL in a page", "RPTQ1001.PDT", with_nul(6), "帳票ファイル(RPTQ1001.PDT)の6" + not_text},
      {"a NUL in a form", "KIHON.PFM", with_nul(3), "様式ファイル(KIHON.PFM)の3" + not_text},
      {"a NUL in a figure", "SJOKEN0.PZK", with_nul(4), "図ファイル(SJOKEN0.PZK)の4" + not_text},
      {"a page without its stamp line", "RPTQ1000.PDT", with_line(2, "<15>"),
       "帳票ファイル(RPTQ1000.PDT)の2行目は帳票ファイルの形式ではありません。"},
      {"a page line that is no directive", "RPTQ1001.PDT", with_line(7, "0.150,10.00"),
       "帳票ファイル(RPTQ1001.PDT)の7行目は帳票ファイルの形式ではありません。"},
      {"a form that counts more lines than it has", "KIHON.PFM", with_line(2, "60"),
       "様式ファイル(KIHON.PFM)の9行目がありません(様式ファイルの形式ではありません)。"},
      {"a form without its count", "KIHON.PFM", with_line(2, "  (1) 設計条件"),
       "様式ファイル(KIHON.PFM)の2行目は様式ファイルの形式ではありません。"},
      {"a figure record of no kind", "SJOKEN0.PZK", with_line(4, "Z    0  300 3900  300 0 3"),
       "図ファイル(SJOKEN0.PZK)の4行目は図ファイルの形式ではありません。"},
      {"a figure without its size line", "SJOKEN0.PZK", with_line(2, "46 sixty-five"),
       "図ファイル(SJOKEN0.PZK)の2行目は図ファイルの形式ではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case leaves exactly one damaged file among intact ones, so the
    // message can come from no other, and no out.pdf of an earlier case can be found.
    ScratchFolder folder;
    copy_samples(folder.path());
    const Lines sample = split_lines(read_file_bytes(kSamples / c.file).value());
    ASSERT_EQ(write_file_bytes_atomic(folder / c.file, c.damage(sample)), "");
    std::string batch_errors, preview_errors;
    EXPECT_TRUE(run(folder.path(), {"--pdf", "out.pdf"}, &batch_errors).exited_with(1));
    EXPECT_EQ(viewer_lines(batch_errors), std::vector<std::string>{"PGSHOW: " + c.message});
    EXPECT_EQ(batch_errors.find("KPZBOX"), std::string::npos) << batch_errors;
    EXPECT_FALSE(fs::exists(folder / "out.pdf"));
    EXPECT_TRUE(run(folder.path(), {"/PDTOPEN"}, &preview_errors).exited_with(1));
    // The preview gives the same message as the batch run, but in a box. The list must hold
    // nothing else: a KPZDLG record would mean that the damaged report was shown.
    EXPECT_EQ(test::record_lines(preview_errors, {"KPZDLG", "KPZBOX"}),
              std::vector<std::string>{"KPZBOX\t帳票プレビュー\t" + c.message + "\tOK"});
  }
}

}  // namespace
}  // namespace kpz::pgshow
