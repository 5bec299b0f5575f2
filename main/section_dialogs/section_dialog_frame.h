#pragma once
// What the three user-section dialogs share: the window with its grid and the
// buttons ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ, OK, ｷｬﾝｾﾙ, ﾍﾙﾌﾟ under it, and their error box.

#include <functional>
#include <string>

#include <QDialog>

namespace kpz {

class QvxFlg;

struct SectionDialogLayout {
  const char* object_name;
  const char* caption;
  int width;         // pixels; the grid spans it less the margins
  int button_width;  // OK, ｷｬﾝｾﾙ, ﾍﾙﾌﾟ (ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ is 130)
  int button_gap;
};

struct SectionDialogActions {
  std::function<void()> import, ok, cancel, help;
};

// Sets up the dialog and returns its grid "qvxflg".
QvxFlg* build_section_dialog(QDialog& dialog, const SectionDialogLayout& layout, const SectionDialogActions& actions);

void section_error_box(const std::string& text);

}  // namespace kpz
