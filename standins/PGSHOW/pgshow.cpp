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

void no_pages_box() {
  info_box(kTitle, "印刷する帳票ファイル(RPTQ*.PDT)がありません。");
}

int write_pdf(const std::string& file) {
  auto app = make_application(false);
  const Document document = lay_out_current_folder();
  if (document.sheets.empty()) {
    no_pages_box();
    return 1;
  }
  const auto pdf = document_pdf(document);
  const std::string error =
      pdf ? write_file_bytes_atomic(file, std::string_view(pdf->constData(), pdf->size()), WriteKind::UserFile)
          : "PDFを作成できません。";
  if (!error.empty()) {
    error_box(kTitle, "PDFファイル(" + file + ")を書き込めません。\n" + error);
    return 1;
  }
  return 0;
}

int preview() {
  const bool headless = is_headless();
  auto app = make_application(!headless);
  Document document = lay_out_current_folder();
  if (document.sheets.empty()) {
    no_pages_box();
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
  try {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (arguments[i] == "--pdf") {
        if (i + 1 >= arguments.size()) {
          std::fputs("PGSHOW: --pdf needs a file name\n", stderr);
          return 1;
        }
        return write_pdf(arguments[i + 1]);
      }
    }
    return preview();
  } catch (const OversizedFile& file) {
    error_box(kTitle, "帳票ファイル(" + file.name + ")が大きすぎるため表示できません。");
    return 1;
  } catch (const std::exception& e) {
    // Out of memory on a garbled report among them: a box, never an abort.
    error_box(kTitle, std::string("帳票を表示できません。(") + e.what() + ")");
    return 1;
  }
}

}  // namespace kpz::pgshow
