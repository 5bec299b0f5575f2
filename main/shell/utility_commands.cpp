#include "main/shell/utility_commands.h"

#include <algorithm>
#include <string>

#include "main/model/app_state.h"
#include "main/shell/about.h"
#include "main/shell/form1.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz {
namespace {

std::string trimmed(std::string text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

bool lies_inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

}  // namespace

void help_ver_Click(Form1& form) {
  frmAbout about(&form);
  about.exec();
}

void open_manual(std::string_view file_name) {
  const auto manual = program_folder() / std::string(file_name);
  std::error_code ec;
  if (std::filesystem::exists(manual, ec) && shell_open(manual)) return;
  message_box(kProgramTitle, "pdfファイルに関連づけられたアプリケーションが見つかりません",
              {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

std::optional<std::filesystem::path> revision_history_document() {
  auto lines = read_text_lines(work_folder() / "Renewer.inf");
  if (!lines || lines->size() < 7) return std::nullopt;
  std::string name = trimmed((*lines)[6]);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  const auto folder = std::filesystem::weakly_canonical(program_folder(), ec);
  if (ec) return std::nullopt;
  const auto document = std::filesystem::weakly_canonical(folder / name, ec);
  if (ec || !lies_inside(document, folder)) return std::nullopt;
  return document;
}

void revrec_Click() {
  if (auto document = revision_history_document()) shell_open(*document);
}

}  // namespace kpz
