#pragma once
// The main program in-process with its real input pages, over a scratch program
// folder; the sample project copied next to the tests' other projects.

#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "main/widgets/forms.h"
#include "main/widgets/qvx_flg.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {

class PagesTest : public CommandsTest {
 public:
  // Starts KPZMAIN with the pages' own fill and store routines.
  Form1& start_with_pages();
  // The sample quay wall (with its factors) in the projects folder; its path.
  std::string sample_project();

  template <class T>
  T* control(std::string_view array, int index) {
    T* found = member<T>(&form(), array, index);
    EXPECT_NE(found, nullptr) << std::string(array) << "_" << index;
    return found;
  }
  QLineEdit* box(std::string_view array, int index) { return control<QLineEdit>(array, index); }
  QRadioButton* option(std::string_view array, int index) { return control<QRadioButton>(array, index); }
  QvxFlg* grid(const char* name);
  // Chooses a page-menu item as a click does.
  void choose_item(int item);
};

}  // namespace kpz::test
