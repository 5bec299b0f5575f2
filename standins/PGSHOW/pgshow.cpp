#include "standins/PGSHOW/pgshow.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include <QApplication>

#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "standins/PGSHOW/layout.h"
#include "standins/PGSHOW/render.h"
#include "standins/PGSHOW/viewer_window.h"

namespace kpz::pgshow {
namespace {

// Fonts and painting need a GUI application even when nothing is shown.
std::unique_ptr<QApplication> make_application(bool needs_screen) {
  if (QApplication::instance()) return nullptr;
  // Nothing is shown: no display is needed, nor a connection to one.
  if (!needs_screen && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "PGSHOW";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

Document lay_out_current_folder() {
  std::error_code ec;
  const auto here = std::filesystem::current_path(ec);
  return lay_out_folder(default_sources(here, program_folder()));
}

const char* const kNoPages = "印刷する帳票ファイル(RPTQ*.PDT)がありません。";

// The batch road answers on standard error only: a box there would wait for a
// display that a script or a test run does not have.
int refuse(const std::string& text) {
  std::fputs(("PGSHOW: " + text + "\n").c_str(), stderr);
  std::fflush(stderr);
  return 1;
}

int write_pdf(const std::string& file) {
  const Document document = lay_out_current_folder();
  if (document.sheets.empty()) return refuse(kNoPages);
  auto app = make_application(false);
  const auto pdf = document_pdf(document);
  const std::string error =
      pdf ? write_file_bytes_atomic(file, std::string_view(pdf->constData(), pdf->size()), WriteKind::UserFile)
          : "PDFを作成できません。";
  if (!error.empty()) return refuse("PDFファイル(" + file + ")を書き込めません。" + error);
  return 0;
}

int preview() {
  const bool headless = is_headless();
  auto app = make_application(!headless);
  Document document = lay_out_current_folder();
  if (document.sheets.empty()) {
    info_box(kTitle, kNoPages);
    return 1;
  }
  if (headless) {
    const std::string record = std::string("KPZDLG\t") + kTitle + "\t" + std::to_string(document.sheets.size()) + "\n";
    std::fputs(record.c_str(), stderr);
    std::fflush(stderr);
    return 0;
  }
  ViewerWindow window(std::move(document));
  window.show();
  QApplication::exec();
  return 0;
}

}  // namespace

int run_pgshow(const std::vector<std::string>& arguments) {
  bool batch = false;
  try {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (arguments[i] == "--pdf") {
        batch = true;
        if (i + 1 >= arguments.size()) return refuse("--pdf needs a file name");
        return write_pdf(arguments[i + 1]);
      }
    }
    return preview();
  } catch (const OversizedFile& file) {
    const std::string text = "帳票ファイル(" + file.name + ")が大きすぎるため表示できません。";
    if (batch) return refuse(text);
    error_box(kTitle, text);
    return 1;
  } catch (const RefusedFile& file) {
    if (batch) return refuse(file.message);
    error_box(kTitle, file.message);
    return 1;
  } catch (const std::exception& e) {
    // Out of memory on a garbled report among them: a refusal, never an abort.
    const std::string text = std::string("帳票を表示できません。(") + e.what() + ")";
    if (batch) return refuse(text);
    error_box(kTitle, text);
    return 1;
  }
}

}  // namespace kpz::pgshow
