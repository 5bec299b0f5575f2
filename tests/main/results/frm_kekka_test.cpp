// The summary window over trial-result files in a folder: its labels carry the
// texts of the display rules, tabs and labels hide as they say, Enter closes
// and Esc does not.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "main/results/frmKekka.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

class FrmKekkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensure_test_application();
    folder_ = scratch_.path();
  }

  void write(const char* name, const std::string& utf8) {
    std::ofstream(folder_ / name, std::ios::binary) << to_cp932_lossy(utf8);
  }
  static QString text(const frmKekka& form, const char* name) {
    const auto* label = form.findChild<QLabel*>(name);
    return label ? label->text() : QString("(no label %1)").arg(name);
  }

  ScratchFolder scratch_;
  std::filesystem::path folder_;
};

TEST_F(FrmKekkaTest, ShowsTheSlabRunOfAFolder) {
  write("NEIRE.TRL", "TRLSW,2\r\nZDNMN,0,2990,\"SP-ⅥL\"\r\nZSGM1,335.261,187.3,295.0\r\nZSGM2,634.776,237.8,295.0\r\n"
                     "ZNEIR,-13.474,-14.153,-14.500\r\n");
  write("HIKAE.TRL", "HKESW,1,0\r\nHKSWT,1\r\nT_LEN,20.5,21.25,0,22\r\nHBNF1,12.5,12.4\r\nHBNF2,10,10.5\r\n");
  write("TAIHARA.TRL", "TIZAI,1,3,0,\"高張力鋼490\"\r\nT_ELM,55,2206.18\r\nT_TA1,1,281.4,325.0,0,0\r\n"
                       "T_TA2,1,292.8,325.0,0,0\r\n");
  frmKekka form(folder_);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("計算結果"));
  EXPECT_EQ(form.size(), QSize(544, 355));
  EXPECT_EQ(text(form, "lblZen_0"), QString::fromUtf8("SP-ⅥL"));
  EXPECT_EQ(text(form, "lblZen_1"), "187.3");
  EXPECT_EQ(text(form, "lblZen_2"), QString::fromUtf8("○"));
  EXPECT_EQ(text(form, "lblZen_7"), "-14.500");
  EXPECT_EQ(text(form, "lblTai_0"), QString::fromUtf8("タイロッド：高張力鋼490 径：55 mm"));
  EXPECT_EQ(text(form, "lblTai_7"), QString::fromUtf8("─"));
  EXPECT_EQ(text(form, "lblHke_0"), QString::fromUtf8("控え版"));
  EXPECT_EQ(text(form, "lblHke_1"), "12.500");
  EXPECT_EQ(text(form, "lblHke_4"), QString::fromUtf8("○"));
  EXPECT_EQ(text(form, "lblHke_9"), QString::fromUtf8("×"));
  EXPECT_EQ(text(form, "lblTitle_18"), "EPd");
  EXPECT_EQ(text(form, "lblHra_0"), QString::fromUtf8("─"));
  EXPECT_TRUE(form.findChild<QLabel*>("lblHke_5")->isHidden());
  EXPECT_TRUE(form.findChild<QLabel*>("lblTitle_16")->isHidden());
  EXPECT_FALSE(form.findChild<QLabel*>("lblHke_4")->isHidden());

  auto* tabs = form.findChild<QTabWidget*>("tabKekka");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), 6);
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->isTabVisible(i), i <= 3) << i;
  EXPECT_TRUE(form.findChild<QPushButton*>("cmdOK")->isDefault());
}

TEST_F(FrmKekkaTest, EnterClosesAndEscapeDoesNot) {
  frmKekka form(folder_);  // no files: every value cell shows "─"
  EXPECT_EQ(text(form, "lblZen_1"), QString::fromUtf8("─"));
  EXPECT_EQ(text(form, "lblHke_0"), QString::fromUtf8("─"));
  form.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_TRUE(form.isVisible());
  form.findChild<QPushButton*>("cmdOK")->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kpz
