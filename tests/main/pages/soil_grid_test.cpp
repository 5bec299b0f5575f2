// The soil-layer grid's read-back: gaps, presence, kinds, bearing rows.
#include <gtest/gtest.h>

#include "main/model/design_data.h"
#include "main/pages_general/soil_layer_grid.h"
#include "tests/main/pages/pages_fixture.h"
#include "tests/support/headless.h"

namespace kpz::test {
namespace {

// The design data is global and decides which columns the grid gets, so it is reset before and
// after each test. Otherwise the coupled piles set in one test would change the column count in
// the next.
class SoilGridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_test_application(); }
  void SetUp() override { design_data() = DesignData{}; }
  void TearDown() override { design_data() = DesignData{}; }
  void lay_out(std::int16_t number) { set_dosou_grd(number, grid, LayerRows{}, BearingRows{}); }
  // Reads the grid with the count of rows up to the last one used.
  std::int16_t read(std::int16_t number) {
    // The count goes in as the last row to read and comes back as the number of layers kept: three
    // used rows with one incomplete give 2.
    std::int16_t count = static_cast<std::int16_t>(grid.LastUsedRow());
    put_dosou_grd(number, grid, layers, bearing, count);
    return count;
  }
  QvxFlg grid;
  LayerRows layers{};
  BearingRows bearing{};
};

// The values come in the order of the grid's columns 1 to 7, so an expected layer can be compared
// directly with the row text it is read from.
DosouRow layer(double top, std::int16_t kind, double wet, double saturated, double phi, double c0, double k) {
  DosouRow row;
  row.top_level = top;
  row.soil_kind = kind;
  row.gamma = {wet, saturated, 0};
  row.strength = {phi, c0, k, 0};
  return row;
}

// A row counts as a layer only when both unit weights reach 0.0001; later layers move up over a
// dropped one. The kind then decides which strengths are stored: clay loses its angle, sand and
// solidified material lose cohesion and its gradient, and ｃ－φ keeps all three.
TEST_F(SoilGridTest, ReadBacksKeepPresentLayersInOrder) {
  struct Case {
    const char* what;
    std::vector<const char*> rows;  // cells of columns 1..7
    std::vector<DosouRow> expected;
  } cases[] = {
      {"empty grid", {}, {}},
      {"a gap closes",
       {"1.00\t砂質土\t18\t20\t30\t\t", "0.00\t砂質土\t\t20\t30\t\t", "-5.00\t粘性土\t16\t17\t\t20\t1.5"},
       {layer(1, 0, 18, 20, 30, 0, 0), layer(-5, 1, 16, 17, 0, 20, 1.5)}},
      {"0.0001 kept, 0.00009 dropped",
       {"1\t砂質土\t0.0001\t0.0001\t\t\t", "2\t砂質土\t0.00009\t1\t\t\t", "3\t砂質土\t1\t0.00009\t\t\t"},
       {layer(1, 0, 0.0001, 0.0001, 0, 0, 0)}},
      {"clay stored with angle 0, sand without cohesion",
       {"0\t粘性土\t16\t17\t25\t20\t1.5", "-3\t砂質土\t18\t20\t30\t5\t2", "-6\t固化材\t18\t20\t35\t5\t2"},
       {layer(0, 1, 16, 17, 0, 20, 1.5), layer(-3, 0, 18, 20, 30, 0, 0), layer(-6, 3, 18, 20, 35, 0, 0)}},
      {"ｃ－φ keeps all three", {"0\tｃ－φ\t16\t17\t25\t20\t1.5"}, {layer(0, 2, 16, 17, 25, 20, 1.5)}},
      {"an unknown kind is sand", {"0\t礫\t16\t17\t25\t20\t1.5"}, {layer(0, 0, 16, 17, 25, 0, 0)}},
  };
  for (const Case& c : cases) {
    lay_out(kLandGrid);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      grid.AddRowText(static_cast<int>(i) + 1, QString::number(i + 1) + "\t" + QString::fromUtf8(c.rows[i]));
    // Every element starts with nines, so a layer that is neither read nor reset shows up in the
    // comparison. Elements behind the kept layers must equal a default DosouRow.
    layers.fill(layer(9, 1, 9, 9, 9, 9, 9));
    EXPECT_EQ(read(kLandGrid), static_cast<std::int16_t>(c.expected.size())) << c.what;
    for (int j = 0; j < kMaxLayers; ++j) {
      const DosouRow want = j < static_cast<int>(c.expected.size()) ? c.expected[j] : DosouRow{};
      EXPECT_DOUBLE_EQ(layers[j].top_level, want.top_level) << c.what << " " << j;
      EXPECT_EQ(layers[j].soil_kind, want.soil_kind) << c.what << " " << j;
      for (int k = 0; k < 2; ++k) EXPECT_DOUBLE_EQ(layers[j].gamma[k], want.gamma[k]) << c.what << " " << j;
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(layers[j].strength[k], want.strength[k]) << c.what << " " << j;
    }
    EXPECT_DOUBLE_EQ(layers[15].top_level, 9) << c.what << ": element 15 is never touched";
  }
}

TEST_F(SoilGridTest, ACountOfThreeIgnoresLaterRows) {
  lay_out(kLandGrid);
  // Both %1 markers are replaced by r, so each row's top level equals its number and layers[2]
  // must hold 3.
  for (int r = 1; r <= 5; ++r) grid.AddRowText(r, QString("%1\t%1\t砂質土\t18\t20\t30\t\t").arg(r));
  std::int16_t count = 3;
  put_dosou_grd(kLandGrid, grid, layers, bearing, count);
  EXPECT_EQ(count, 3);
  EXPECT_DOUBLE_EQ(layers[2].top_level, 3);
  EXPECT_DOUBLE_EQ(layers[3].gamma[0], 0) << "reset, not read";
}

TEST_F(SoilGridTest, OnlyTheLandGridOffersSolidifiedMaterialButEveryGridShowsIt) {
  LayerRows stored{};
  stored[0] = layer(0, 3, 18, 20, 35, 0, 0);
  stored[1] = layer(-2, 2, 18, 20, 20, 10, 0);
  // The choice list and the shown text are separate matters: a stored kind that the list does not
  // offer still appears in its cell and survives the read-back.
  for (std::int16_t number : {kLandGrid, kSeaGrid, kReplacementGrid}) {
    set_dosou_grd(number, grid, stored, BearingRows{});
    EXPECT_EQ(grid.ColChoices(2).contains("固化材"), number == kLandGrid) << number;
    EXPECT_FALSE(grid.ColChoices(2).contains("ｃ－φ"));
    EXPECT_EQ(grid.CellText(1, 2), "固化材");
    EXPECT_EQ(grid.CellText(2, 2), "ｃ－φ");
    EXPECT_FALSE(grid.cell_takes_input(1, 6)) << "cohesion locked for solidified material";
    EXPECT_TRUE(grid.cell_takes_input(2, 6)) << "nothing locked for ｃ－φ";
    EXPECT_EQ(read(number), 2);
    EXPECT_EQ(layers[0].soil_kind, 3);
    EXPECT_EQ(layers[1].soil_kind, 2);
  }
}

TEST_F(SoilGridTest, BearingColumnsWithCoupledPiles) {
  // Coupled piles add three bearing columns to the land grid, giving 11 columns instead of 8.
  design_data().SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles;
  LayerRows stored{};
  BearingRows stored_bearing{};
  for (int i = 0; i < 3; ++i) stored[i] = layer(-i, 0, 18, 20, 30, 0, 0);
  // The fields are N value, push code and pull-out code. Pull-out codes do not all come back as
  // stored: the 1 here is shown as 0 and read back as 0.
  stored_bearing[0] = {12.5, 1, 1};
  stored_bearing[1] = {20, 4, 4};
  stored_bearing[2] = {30, 2, 2};
  set_dosou_grd(kLandGrid, grid, stored, stored_bearing);
  EXPECT_EQ(grid.ColCount(), 11);
  EXPECT_EQ(grid.CellText(1, 10), "支○負×") << "pull-out code 1 shows as 0";
  EXPECT_EQ(grid.CellText(2, 10), "支×負×") << "pull-out code 4 shows as 3";
  // An empty wet unit weight is enough to make the row no layer.
  grid.CellText(2, 3, "");  // the middle layer goes
  grid.CellText(3, 9, "？");
  EXPECT_EQ(read(kLandGrid), 2);
  EXPECT_DOUBLE_EQ(bearing[0].n_value, 12.5);
  EXPECT_EQ(bearing[0].nsf_push, 1);
  EXPECT_EQ(bearing[0].nsf_pull, 0);
  EXPECT_DOUBLE_EQ(bearing[1].n_value, 30) << "the third layer's bearing row moved up with it";
  EXPECT_EQ(bearing[1].nsf_push, 0) << "an unknown text gives 0, not the dropped layer's 4";
  EXPECT_EQ(bearing[1].nsf_pull, 2);

  set_dosou_grd(kSeaGrid, grid, stored, stored_bearing);
  EXPECT_EQ(grid.ColCount(), 8) << "the sea side never has bearing columns";
}

// Without coupled piles the grid has no bearing columns, so the read-back cannot take these values
// from cells; it has to reorder the array it is given along with the layers.
TEST_F(SoilGridTest, HiddenBearingRowsMoveWithTheirLayers) {
  LayerRows stored{};
  BearingRows stored_bearing{};
  for (int i = 0; i < 3; ++i) {
    stored[i] = layer(-i, 0, 18, 20, 30, 0, 0);
    stored_bearing[i] = {10.0 * (i + 1), static_cast<std::int16_t>(i), 3};
  }
  set_dosou_grd(kLandGrid, grid, stored, stored_bearing);
  EXPECT_EQ(grid.ColCount(), 8);
  // The array is changed in place, so it needs the stored rows before reading. Dropping the first
  // layer turns the N values 10, 20, 30 into 20, 30, 10.
  bearing = stored_bearing;
  grid.CellText(1, 4, "");  // the first layer goes
  EXPECT_EQ(read(kLandGrid), 2);
  EXPECT_DOUBLE_EQ(bearing[0].n_value, 20);
  EXPECT_DOUBLE_EQ(bearing[1].n_value, 30);
  EXPECT_DOUBLE_EQ(bearing[2].n_value, 10) << "the dropped layer's row is kept behind the others";

  bearing = stored_bearing;
  // With no gap in the layers the same read-back must leave every bearing row where it was.
  set_dosou_grd(kLandGrid, grid, stored, stored_bearing);
  EXPECT_EQ(read(kLandGrid), 3);
  for (int i = 0; i < kLayerRowSize; ++i) EXPECT_DOUBLE_EQ(bearing[i].n_value, stored_bearing[i].n_value) << i;
}

}  // namespace
}  // namespace kpz::test
