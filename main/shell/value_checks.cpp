/*
 * Reports design values outside their domain and leads the user to the first of them.
 * design_values_ready collects the findings, shows one box and passes the first finding to
 * focus_finding, which maps its field to a control, switches to the page and sets the focus. The
 * text of a single refusal comes from page_refusal, whereas the boxes after Open and before a run
 * list every finding.
 */
#include "main/shell/value_checks.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages_general/navigator.h"
#include "main/shell/form1.h"
#include "main/widgets/field_domains.h"
#include "main/widgets/forms.h"
#include "main/widgets/qvx_flg.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

constexpr int kPageContainers = 14;

// The page's own refusal of the value, as leaving its box gives it.
std::string page_refusal(const DomainFinding& finding) {
  // The most specific text wins: a broken relation between values, then the box's own domain, then
  // the general refusal. finding.field is read without a check after this line, so a finding
  // without a relation must have a field.
  if (finding.relation) return std::string(finding.relation->text);
  for (const BoxDomain& entry : box_domains())
    if (entry.key == finding.field->key) return domain_refusal_text(entry, finding.value).toStdString();
  return page_domain_refusal(*finding.field);
}

// The page container (tab_gm_N) that holds the control, or -1.
int page_of(Form1& form, const QWidget* control) {
  for (int page = 0; page < kPageContainers; ++page)
    if (QTabWidget* tabs = form.tab_gm(page); tabs && tabs->isAncestorOf(control)) return page;
  return -1;
}

}  // namespace

void tell_values_to_mend(const std::vector<DomainFinding>& findings) {
  if (findings.empty()) return;
  message_box("読込み",
              "次の値が範囲外です。表示されたページで直してください（直すまで保存・計算はできません）。\n" +
                  finding_lines(findings),
              {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

bool focus_finding(Form1& form, const DomainFinding& finding) {
  const FieldControl* place = finding.field ? field_control(finding.field->key) : nullptr;
  if (!place) return false;
  auto* control = form.findChild<QWidget*>(QString::fromUtf8(place->control.data(), place->control.size()));
  if (!control) return false;
  const int page = page_of(form, control);
  // A page of -1 means that the control lies in none of the containers; no page is switched then.
  // The page already on screen is not clicked again.
  if (page >= 0 && page != form.tab_no) {
    if (auto* option = member<QRadioButton>(&form, "opt_menu", item_of_page(page))) option->click();
  }
  reveal_on_page(control);
  if (auto* grid = qobject_cast<QvxFlg*>(control)) {
    grid->setFocus(Qt::OtherFocusReason);
    // The coupled piles' grids hold the pull pile in their second row.
    const bool pull = finding.field->key.starts_with("pull_");
    // Data rows start below the header rows, and a row given by the finding takes precedence. With
    // 2 header rows, row 1 selects grid row 3; a pull_ field without a row also selects 3, and
    // other fields without one select 2.
    grid->setCurrentCell(grid->HeaderRows() + (finding.row >= 0 ? finding.row : pull ? 1 : 0), place->column);
  } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  }
  return true;
}

bool design_values_ready(Form1& form, bool before_run) {
  const std::vector<DomainFinding> findings =
      before_run ? domain_findings(design_data()) : values_to_mend(design_data());
  if (findings.empty()) return true;
  if (before_run) {
    message_box("計算実行",
                "次の値を入力または修正してください。\n" + finding_lines(findings) + "\n計算を中止しました。",
                {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
  } else {
    refuse_input(QString::fromStdString(page_refusal(findings.front())));
  }
  // Called after the box has been closed, so that the focus stays on the field. Its result is
  // ignored: the command must stop even if no control was found.
  focus_finding(form, findings.front());
  return false;
}

}  // namespace kpz
