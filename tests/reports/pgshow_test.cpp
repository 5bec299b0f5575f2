// PGSHOW as a program on the sample report kept in tests/reports/samples (pages,
// forms and a figure, kept as UTF-8 and written out as CP932 with CR LF).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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

const fs::path kSamples = fs::path(KPZ_SOURCE_DIR) / "tests/reports/samples";
const fs::path kViewer = fs::path(KPZ_BIN_DIR) / "PGSHOW";

std::string command_output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

class Pgshow : public testing::Test {
 protected:
  void copy_samples() {
    for (const auto& entry : fs::directory_iterator(kSamples)) {
      const auto lines = split_lines(read_file_bytes(entry.path()).value_or(""));
      ASSERT_EQ(write_text_lines(folder_ / entry.path().filename().string(), lines), "");
    }
  }
  RunResult run(const std::vector<std::string>& args, std::string* err = nullptr) {
    testing::internal::CaptureStderr();
    RunResult result = run_executable(kViewer, args, folder_.path());
    const std::string captured = testing::internal::GetCapturedStderr();
    if (err) *err = captured;
    return result;
  }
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
  const Document model = lay_out_folder(default_sources(folder_.path(), KPZ_BIN_DIR));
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
  for (const char* writer : {"condprint", "epprint", "embprint", "ancprint"})
    for (const auto& entry : fs::directory_iterator(cases / ("sample_quay_wall_" + std::string(writer)) / "out"))
      fs::copy_file(entry.path(), folder_ / entry.path().filename(), fs::copy_options::overwrite_existing);
  ASSERT_TRUE(run({"--pdf", "out.pdf"}).exited_with(0));
  const std::string text = command_output("pdftotext '" + (folder_ / "out.pdf").string() + "' -");
  ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed: scripts/install-deps.sh";
  for (const char* word : {"土圧", "矢板", "根入れ", "控え工", "設計用壁面摩擦角"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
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
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"KPZ_HEADLESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    unsetenv(name);
  }
  std::string no_pages, no_folder, no_name;
  const bool empty_folder_fails = run({"--pdf", "out.pdf"}, &no_pages).exited_with(1);
  copy_samples();
  const bool bad_target_fails =
      run({"--pdf", (folder_ / "no/such/folder/out.pdf").string()}, &no_folder).exited_with(1);
  const bool missing_name_fails = run({"--pdf"}, &no_name).exited_with(1);
  for (const auto& [name, value] : saved)
    if (value) setenv(name, value->c_str(), 1);

  // Qt may add notes of its own; the program's answer is its one "PGSHOW:" line.
  auto answers = [](const std::string& err) {
    EXPECT_EQ(err.find("KPZBOX"), std::string::npos) << err;
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("PGSHOW: ", 0) == 0) lines.push_back(line);
    return lines;
  };
  EXPECT_TRUE(empty_folder_fails);
  EXPECT_EQ(answers(no_pages), std::vector<std::string>{"PGSHOW: 印刷する帳票ファイル(RPTQ*.PDT)がありません。"});
  EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
  EXPECT_TRUE(bad_target_fails);
  const auto unwritable = answers(no_folder);
  ASSERT_EQ(unwritable.size(), 1u) << no_folder;
  EXPECT_EQ(unwritable[0].rfind(
                "PGSHOW: PDFファイル(" + (folder_ / "no/such/folder/out.pdf").string() + ")を書き込めません。", 0),
            0u);
  EXPECT_TRUE(missing_name_fails);
  EXPECT_EQ(answers(no_name), std::vector<std::string>{"PGSHOW: --pdf needs a file name"});
}

}  // namespace
}  // namespace kpz::pgshow
