// PGSHOW as a program on the sample report kept in tests/reports/samples (pages,
// forms and a figure, kept as UTF-8 and written out as CP932 with CR LF).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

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
  // Kanji whose glyph is shared with a Kangxi radical (面, 土, 水) come back from the
  // PDF as the radical; the checks use text without them.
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

TEST_F(Pgshow, HeadlessPreviewLogsTheSheetCount) {
  copy_samples();
  std::string err;
  ASSERT_TRUE(run({"/PDTOPEN"}, &err).exited_with(0));
  EXPECT_EQ(test::record_lines(err, {"KPZDLG", "KPZBOX"}), std::vector<std::string>{"KPZDLG\t帳票プレビュー\t4"});
}

TEST_F(Pgshow, NoPagesOrAnUnwritablePdfEndWithABoxAndCode1) {
  std::string err;
  EXPECT_TRUE(run({"/PDTOPEN"}, &err).exited_with(1));
  EXPECT_EQ(test::record_lines(err, {"KPZBOX"}),
            std::vector<std::string>{"KPZBOX\t帳票プレビュー\t印刷する帳票ファイル(RPTQ*.PDT)がありません。\tOK"});
  EXPECT_TRUE(run({"--pdf", "out.pdf"}).exited_with(1));
  EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));

  copy_samples();
  EXPECT_TRUE(run({"--pdf", (folder_ / "no/such/folder/out.pdf").string()}, &err).exited_with(1));
  const auto boxes = test::record_lines(err, {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("PDFファイル("), std::string::npos);
  EXPECT_TRUE(run({"--pdf"}).exited_with(1));
}

}  // namespace
}  // namespace kpz::pgshow
