#pragma once
// The main program in-process with its real input pages, over a scratch program
// folder; the sample project copied next to the tests' other projects.

#include <filesystem>
#include <string>
#include <vector>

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
  // A shipped sample, the quay wall unless named, with its factors in the projects folder; its path.
  std::string sample_project(const std::string& name = "sample_quay_wall");
  // The new-project template and a copy of every shipped sample (with its companion files).
  std::vector<std::filesystem::path> template_and_samples();

  // Opens the project and saves it; the fill and store of the page, and with
  // every_page then those of all pages, must save it again byte for byte.
  void expect_fill_and_store_keep_bytes(Form1& f, const std::filesystem::path& path, void (*fill)(QWidget&),
                                        void (*store)(QWidget&), bool every_page = true);

  template <class T>
  T* control(std::string_view array, int index) {
    T* found = member<T>(&form(), array, index);
    EXPECT_NE(found, nullptr) << std::string(array) << "_" << index;
    return found;
  }
  QLineEdit* box(std::string_view array, int index) { return control<QLineEdit>(array, index); }
  QRadioButton* option(std::string_view array, int index) { return control<QRadioButton>(array, index); }
  QvxFlg* grid(const char* name);
  // Starts with the pages, opens the sample quay wall and chooses the page-menu item.
  Form1& start_on_sample_page(int item);
  // Chooses a page-menu item as a click does.
  void choose_item(int item);
};

}  // namespace kpz::test
