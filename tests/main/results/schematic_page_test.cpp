// The page 模式図 offscreen: opening builds and fits the view, the situation
// options rebuild, mouse clicks zoom, the scroll bars pan, "全表示" refits.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/results/schematic_page.h"
#include "tests/support/headless.h"

namespace kpz {
namespace {

class SchematicPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensure_test_application();
    saved_ = design_data();
    DesignData& d = design_data();
    d = DesignData{};
    d.SekkeiJk.review_persistent = 1;
    d.SekkeiJk.review_seismic = 1;
    d.SekkeiJk.water_levels = {2.0, 0.0, 0, 0};
    d.SekkeiJk.superstructure_top = 3.5;
    d.SekkeiJk.tie_level = 1.5;
    d.SekkeiJk.seabed_level = {-10.0, -12.0, 0};
    d.SekkeiJk.calc_bottom_level = -20.0;
    d.DosouJk.active_layers[0].top_level = 3.0;
    d.DosouJk.active_layers[0].gamma = {18, 20, 0};
    tabs_ = new QTabWidget;
    tabs_->resize(700, 520);
    page_ = new SchematicPage(tabs_, [this](const QString& text) { status_ = text; });
  }
  void TearDown() override {
    delete tabs_;
    design_data() = saved_;
  }

  void press(Qt::MouseButton button, QPointF pixel) {
    QMouseEvent event(QEvent::MouseButtonPress, pixel, page_->canvas()->mapToGlobal(pixel), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(page_->canvas(), &event);
  }
  template <class T>
  T* control(const char* name) {
    return tabs_->findChild<T*>(name);
  }

  DesignData saved_;
  QTabWidget* tabs_ = nullptr;
  SchematicPage* page_ = nullptr;
  QString status_ = "unset";
};

TEST_F(SchematicPageTest, OpeningDrawsTheFittedFigure) {
  page_->set_mosikizu_jk();
  EXPECT_EQ(page_->lists().lines.size(), 7u);
  // Levels -20 to 3.5: a 28.2 m square view around the wall.
  EXPECT_NEAR(page_->state().view.width, 28.2, 1e-9);
  EXPECT_NEAR(page_->state().view.left, -14.1, 1e-9);
  EXPECT_EQ(status_, "");
  tabs_->show();
  const QImage image = page_->canvas()->grab().toImage();
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != Qt::black) ++lit;
  EXPECT_GT(lit, 500) << "lines and texts on the black background";
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
}

TEST_F(SchematicPageTest, SituationOptionsRebuild) {
  page_->set_mosikizu_jk();
  control<QRadioButton>("opt_gm18_1")->setChecked(true);
  EXPECT_EQ(page_->lists().texts[4].text, "D.L. -12.00");
  design_data().SekkeiJk.review_seismic = 0;
  page_->set_mosikizu_jk();
  EXPECT_FALSE(control<QRadioButton>("opt_gm18_1")->isEnabled());
  EXPECT_TRUE(page_->lists().lines.empty()) << "the chosen situation is not studied";
}

TEST_F(SchematicPageTest, ZoomPanAndWholeView) {
  page_->set_mosikizu_jk();
  tabs_->show();
  const SchematicView fitted = page_->state().view;
  // Without a zoom mode a click does nothing.
  press(Qt::LeftButton, {100, 100});
  EXPECT_EQ(page_->state().band_phase, 0);

  control<QRadioButton>("opt_dgm18_0")->click();
  EXPECT_EQ(status_, QString::fromUtf8("範囲始点を指示してください。"));
  const double side = page_->canvas()->width();
  press(Qt::LeftButton, {side / 4, side / 4});
  EXPECT_EQ(status_, QString::fromUtf8("範囲終点を指示してください。"));
  press(Qt::LeftButton, {side / 2, side / 2});
  // A band a quarter of the view square: the view shrinks to a quarter.
  EXPECT_NEAR(page_->state().view.width, fitted.width / 4, 1e-3);
  EXPECT_EQ(status_, QString::fromUtf8("範囲始点を指示してください。"));

  const double left = page_->state().view.left;
  auto* hsb = control<QScrollBar>("hsb_gm18");
  hsb->setValue(hsb->value() + 1);
  EXPECT_NEAR(page_->state().view.left, left + 0.02 * fitted.width / 4, 1e-3);

  // A right click cancels the zoom mode.
  press(Qt::RightButton, {10, 10});
  EXPECT_FALSE(control<QRadioButton>("opt_dgm18_0")->isChecked());
  EXPECT_EQ(status_, "");

  control<QPushButton>("cmd_gm18")->click();
  EXPECT_NEAR(page_->state().view.width, fitted.width, 1e-9);
  EXPECT_NEAR(page_->state().view.left, fitted.left, 1e-9);
  EXPECT_NEAR(page_->state().view.top, fitted.top, 1e-9);
}

// Every text stands whole inside the drawing area in the page's font, in the
// fitted view and after "全表示": the levels at the right edge (seven characters
// before the number), the soil labels of both sides, the wall top and the tie.
TEST_F(SchematicPageTest, EveryTextShowsWholeInTheDrawingArea) {
  DesignData& d = design_data();
  d.SekkeiJk.residual_water_mode = 2;
  d.SekkeiJk.water_levels = {2.0, 0.0, -10.25, 0};
  d.SekkeiJk.calc_bottom_level = -35.0;
  d.DosouJk.active_layers[1] = d.DosouJk.active_layers[0];
  d.DosouJk.active_layers[1].top_level = -12.5;
  d.DosouJk.active_layers[1].soil_kind = 2;  // five label lines, the widest "Ｃ =" line
  d.DosouJk.active_layers[1].strength = {30.0, 100.0, 12.5, 0};
  d.DosouJk.passive_layers[0] = d.DosouJk.active_layers[1];
  d.DosouJk.passive_layers[0].top_level = -10.0;
  d.DosouJk.passive_layers[0].soil_kind = 1;
  tabs_->show();
  auto check = [&](const char* when) {
    const QRectF room = page_->canvas()->rect();
    int right_edge = 0;
    for (const SchematicText& text : page_->lists().texts) {
      const QRectF drawn = page_->canvas()->text_rect(text);
      if (drawn.isEmpty()) continue;
      right_edge += text.kind == 999;
      EXPECT_TRUE(room.contains(drawn)) << when << ": \"" << text.text << "\" (kind " << text.kind << ") at "
                                        << drawn.left() << ".." << drawn.right() << " of " << room.width();
    }
    EXPECT_GE(right_edge, 4) << when << ": the ground, R.W.L., a boundary and the lower limit";
  };
  page_->set_mosikizu_jk();
  check("fitted");
  control<QRadioButton>("opt_dgm18_0")->click();
  const double side = page_->canvas()->width();
  press(Qt::LeftButton, {side / 4, side / 4});
  press(Qt::LeftButton, {side / 2, side / 2});
  control<QPushButton>("cmd_gm18")->click();
  check("after 全表示");
}

}  // namespace
}  // namespace kpz
