// The candidate dialog module (see candpick_window.h).

#include "standins/CANDPICK/candpick_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/application.h"

namespace {

// The returned row is also the index into request.entries, because the items are added in that
// order and the list is not sorted. Cancelling gives -1, as does having no current row, for
// example when count is 0.
int show(const KpzCandpickRequest& request) {
  kpz::ensure_application();
  QDialog dialog;
  dialog.setObjectName("frmCandPick");
  dialog.setWindowTitle(QString::fromUtf8(request.title));
  dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromUtf8(request.caption), &dialog));
  auto* list = new QListWidget(&dialog);
  list->setObjectName("lstCandidates");
  for (int i = 0; i < request.count; ++i) list->addItem(QString::fromUtf8(request.entries[i]));
  // With the first row preselected, pressing OK at once answers 0.
  list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return -1;
  return list->currentRow();
}

}  // namespace

// C linkage keeps the symbol name unmangled and default visibility exports it, so a lookup by name
// finds it. The request is dereferenced unchecked and must not be null.
extern "C" __attribute__((visibility("default"))) int kpz_candpick_window(const KpzCandpickRequest* request) {
  return show(*request);
}
