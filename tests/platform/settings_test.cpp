/*
 * Checks that a setting reads as the caller's default until it is written and again once removed.
 * XDG_CONFIG_HOME is set before the first read, so the ini file lands in the scratch folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/settings.h"
#include "tests/support/scratch.h"

using namespace kpz;

TEST(Settings, DefaultsThenStoredValuesPerSection) {
  ScratchFolder config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  EXPECT_EQ(read_setting("Settings", "CalMode", "0"), "0");
  write_setting("Settings", "CalMode", "1");
  write_setting("Recent Files", "RecentFile1", "/home/u/岸壁.vk3");
  EXPECT_EQ(read_setting("Settings", "CalMode", "0"), "1");
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), "/home/u/岸壁.vk3");
  EXPECT_TRUE(std::filesystem::exists(config / "Rqd_win3/Rqd_win3.ini"));
  remove_setting("Recent Files", "RecentFile1");
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", "none"), "none");
  unsetenv("XDG_CONFIG_HOME");
}
