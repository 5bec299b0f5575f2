#include "main/section_dialogs/section_dialog_frame.h"

#include <QPushButton>

#include "main/widgets/qvx_flg.h"
#include "platform/msgbox.h"

namespace kpz {

QvxFlg* build_section_dialog(QDialog& dialog, const SectionDialogLayout& layout, const SectionDialogActions& actions) {
  dialog.setObjectName(layout.object_name);
  dialog.setWindowTitle(QString::fromUtf8(layout.caption));
  dialog.setFixedSize(layout.width, 420);
  dialog.setModal(true);
  auto* grid = new QvxFlg(&dialog);
  grid->setObjectName("qvxflg");
  grid->setGeometry(8, 8, layout.width - 16, 360);
  const char* names[] = {"cmdImport", "cmdOk", "cmdCancel", "cmdHelp"};
  const char* captions[] = {"ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ", "OK", "ｷｬﾝｾﾙ", "ﾍﾙﾌﾟ"};
  const std::function<void()>* handlers[] = {&actions.import, &actions.ok, &actions.cancel, &actions.help};
  int left = 8;
  for (int b = 0; b < 4; ++b) {
    auto* button = new QPushButton(QString::fromUtf8(captions[b]), &dialog);
    button->setObjectName(names[b]);
    button->setAutoDefault(false);
    const int width = b == 0 ? 130 : layout.button_width;
    button->setGeometry(left, 378, width, 30);
    left += width + layout.button_gap;
    QObject::connect(button, &QPushButton::clicked, &dialog, [handler = *handlers[b]] { handler(); });
  }
  return grid;
}

void section_error_box(const std::string& text) {
  message_box("エラー", text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

}  // namespace kpz
