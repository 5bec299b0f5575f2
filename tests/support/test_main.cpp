// Every test program runs headless, with Qt's offscreen platform, whatever
// started it (CTest, a shell, a debugger).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("KPZ_HEADLESS", "1", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
