// Update checker stand-in. No update source can be reached from here, so the
// start-up check goes on at once (exit code 0) and the menu command says so.
#include <cstring>

#include "platform/msgbox.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "/update") == 0) {
    kpz::message_box("最新バージョンの確認",
                     "この環境では新しいバージョンを確認できません。",
                     {kpz::BoxIcon::Information, kpz::BoxButtons::Ok, std::nullopt, true});
  }
  return 0;
}
