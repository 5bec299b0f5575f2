// The earth-pressure diagram against the worked example of its layout (scales,
// centres, points, captions, labels) and its edge cases.

#include <algorithm>

#include "tests/reports/epprint/epprint_harness.h"

namespace kpz::test {
namespace {

using namespace report;
using Lines = std::vector<std::string>;

// What one drawing run leaves behind: how it ended, the lines of the figure file, and the lines
// added to the report page. The lines are held as strings, so they can be checked after the
// scratch folder object is gone.
struct Diagram {
  EngineOutcome outcome;
  Lines figure;
  Lines page;
};

// Runs the writer inside a scratch folder and then reads the figure back by its expected name,
// situation digit before sub-case digit: s = 1, k = 2 gives DOAT_Z12.PZK. A wrong name therefore
// shows up as an empty figure. A run that stops the program comes back as an exit code and message
// boxes in outcome, so the tests can go on to check what was written.
Diagram draw(const EarthPressureReportHeader& h, int s, const ho::EarthPressureSide& active,
             const ho::EarthPressureSide& passive, int k) {
  ScratchFolder folder;
  ReportPage page = blank_page();
  Diagram d;
  d.outcome = run_in(folder, [&] { write_earth_pressure_diagram(page, h, s, active, passive, k); });
  const std::string name = "DOAT_Z" + std::to_string(s) + std::to_string(k) + ".PZK";
  d.figure = file_lines(folder.path() / name);
  d.page = body(page);
  return d;
}

// One active layer +3.0 to -26.0 with pa 0 and 100, one passive layer -10.0 to
// -26.0 with pp 0 and 248, T = 3.0, no residual water: kx 10, ky 100, pc -74,
// Xc 2470; the wall at sheet x 3210.
EarthPressureReportHeader worked_header(double lwl) {
  EarthPressureReportHeader h;
  h.file.superstructure_top = 3.0;
  h.file.lwl = lwl;
  // Equal to the L.W.L., so there is no head difference and the pressure below is 0; a test that
  // wants residual water raises this level itself.
  h.file.residual_water_level = lwl;
  h.residual_water_pressure = 0.0;
  return h;
}

const ho::EarthPressureSide kActive = side({layer(1, 3.0, -26.0, 0, 100)});
const ho::EarthPressureSide kPassive = side({layer(1, -10.0, -26.0, 0, 248)});

// The expected lines give sheet y first and then 5900 minus sheet x. The wall at x 3210 is thus
// written as 2690, and its x follows from the scales as 2470 + 74 x 10 = 3210. Levels map to y at
// 100 per metre from 600 at +3.0, so -26.0 falls at 600 + 29 x 100 = 3500.
TEST(EarthPressureDiagram, WorkedExample) {
  const Diagram d = draw(worked_header(5.0), 0, kActive, kPassive, 0);
  ASSERT_EQ(d.outcome.exit_code, 0);
  // The page only names the figure file; the drawing itself is in that file.
  EXPECT_EQ(d.page, Lines{"$1                  DOAT_Z00.PZK"});
  ASSERT_GE(d.figure.size(), 2u);
  EXPECT_EQ(d.figure[0], "DOAT_Z00.PZK  土圧・残留水圧図[永続状態]");
  EXPECT_EQ(d.figure[1], "46 65");
  // Caption strip, then the wall from sheet (3210, 600) to (3210, 3500).
  EXPECT_EQ(Lines(d.figure.begin() + 2, d.figure.begin() + 7),
            (Lines{"Q    0 5900 3900   15 0 3", "L  300 5900  300   15 0 3", "K  225 5800  150  150 90 3",
                   "（土圧・残留水圧図）［永続状態］", "L  600 2690 3500 2690 0 2"}));
  // Active: the bottom point (4210, 3500) with its horizontal line from the wall, then the slope.
  EXPECT_TRUE(contains(d.figure, "L 3500 2690 3500 1690 0 2"));
  // The bottom pressure of 100 at 10 units each puts the point at x 3210 + 1000 = 4210, written as
  // 5900 - 4210 = 1690.
  EXPECT_TRUE(contains(d.figure, "L  600 2690 3500 1690 0 2"));
  // Passive: top on the wall at -10.0 (sheet y 1900), bottom point (730, 3500).
  EXPECT_TRUE(contains(d.figure, "L 3500 2690 3500 5170 0 2"));
  // Passive pressure goes the other way from the wall: 3210 - 2480 = 730, written as 5170. The top
  // at -10.0 is 13 m below the wall top, so y is 600 + 1300 = 1900.
  EXPECT_TRUE(contains(d.figure, "L 1900 2690 3500 5170 0 2"));
  // Active caption at sheet (3360, 3650).
  const auto caption = std::find(d.figure.begin(), d.figure.end(), "K 3650 2540  100  100   90 2");
  // A K line holds the position and its text is on the next line, so the search has to succeed
  // before the following line is read.
  ASSERT_NE(caption, d.figure.end());
  EXPECT_EQ(*(caption + 1), "（主働土圧図）");
  EXPECT_TRUE(contains(d.figure, "（受働土圧図）"));
  EXPECT_FALSE(contains(d.figure, "（残留水圧図）")) << "pw = 0: no residual-water diagram";
  EXPECT_TRUE(contains(d.figure, " pa= 100.000kN/m\\U2 "));
  EXPECT_TRUE(contains(d.figure, " pp= 248.000kN/m\\U2 "));
  Lines levels;
  // Picks out level labels by shape: nine characters with the sign second for two-digit levels ("
  // -10.000 ") or third for one-digit ones ("  +3.000 "). Both sides end at -26.0, yet that level
  // is expected once, and the L.W.L. of 5.0 above the wall top is not listed.
  for (const auto& l : d.figure)
    if (l.size() == 9 && (l[1] == '+' || l[1] == '-' || l[2] == '+' || l[2] == '-')) levels.push_back(l);
  EXPECT_EQ(levels, (Lines{"  +3.000 ", " -10.000 ", " -26.000 "}));
}

TEST(EarthPressureDiagram, LowWaterLevelBetweenTwoBoundariesJoinsTheLevelColumn) {
  // An L.W.L. of 0.0 lies between +3.0 and -10.0, so it gets a label of its own, in order and with
  // a plus sign for zero.
  const Diagram d = draw(worked_header(0.0), 0, kActive, kPassive, 0);
  Lines levels;
  for (const auto& l : d.figure)
    if (l.size() == 9 && (l[1] == '+' || l[1] == '-' || l[2] == '+' || l[2] == '-')) levels.push_back(l);
  EXPECT_EQ(levels, (Lines{"  +3.000 ", "  +0.000 ", " -10.000 ", " -26.000 "}));
}

TEST(EarthPressureDiagram, FileNamesTitlesAndCaptionsBySituationAndSubCase) {
  // Sub-case 3 of situation 0 changes the title from the permanent state to traction. The first
  // line of the file has the case in plain brackets, the drawn caption in full-width ones.
  const Diagram traction = draw(worked_header(5.0), 0, kActive, kPassive, 3);
  ASSERT_FALSE(traction.figure.empty());
  EXPECT_EQ(traction.figure[0], "DOAT_Z03.PZK  土圧・残留水圧図[けん引力]");
  EXPECT_TRUE(contains(traction.figure, "（土圧・残留水圧図）［けん引力］"));
  const Diagram seismic = draw(worked_header(5.0), 1, kActive, kPassive, 2);
  ASSERT_FALSE(seismic.figure.empty());
  EXPECT_EQ(seismic.figure[0], "DOAT_Z12.PZK  土圧・残留水圧図[変動状態]");
  EXPECT_EQ(seismic.page, Lines{"$1                  DOAT_Z12.PZK"});
}

TEST(EarthPressureDiagram, ResidualWaterBelowTheTopStartsFromZero) {
  EarthPressureReportHeader h = worked_header(0.0);
  h.file.residual_water_level = 1.0;  // below T = 3.0, above L.W.L. 0.0
  h.residual_water_pressure = 10.1;
  // A copy, because kActive is shared by the other tests and has to keep its layer as it is.
  ho::EarthPressureSide active = kActive;
  active.layers[0].residual_water_pressure[0] = 0;
  active.layers[0].residual_water_pressure[1] = 10.1;
  const Diagram d = draw(h, 0, active, kPassive, 0);
  ASSERT_EQ(d.outcome.exit_code, 0);
  EXPECT_TRUE(contains(d.figure, "（残留水圧図）"));
  Lines pw;
  for (const auto& l : d.figure)
    if (l.rfind(" pw=", 0) == 0) pw.push_back(l);
  EXPECT_EQ(pw, (Lines{" pw= 0.000kN/m\\U2 ", " pw=10.100kN/m\\U2 ", " pw=10.100kN/m\\U2 "}));
}

TEST(EarthPressureDiagram, ZeroExtentsStopTheProgramBeforeAnythingIsWritten) {
  // The pressure is 5 at both ends and there is no passive side, so the span in x is 5 - 5 = 0
  // although the pressure itself is not zero.
  const ho::EarthPressureSide flat = side({layer(1, 3.0, -26.0, 5, 5)});
  const ho::EarthPressureSide none = side({});
  const Diagram x = draw(worked_header(5.0), 0, flat, none, 0);
  EXPECT_EQ(x.outcome.exit_code, 1);
  EXPECT_EQ(x.outcome.boxes,
            Lines{"error\t(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.\tOK"});
  EXPECT_TRUE(x.figure.empty());
  EXPECT_TRUE(x.page.empty());
  // Here the pressures run from 0 to 10, so the x check passes and the layer's zero height, 3.0 to
  // 3.0, is what stops the run.
  const Diagram y = draw(worked_header(5.0), 0, side({layer(1, 3.0, 3.0, 0, 10)}), none, 0);
  EXPECT_EQ(y.outcome.exit_code, 1);
  EXPECT_EQ(y.outcome.boxes,
            Lines{"error\t(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.\tOK"});
}

TEST(EarthPressureDiagram, TablesWithoutLayersOrWithAStartAboveTheWallTopReadNothingOutside) {
  // No passive layer: the active side alone sets the extents.
  const Diagram alone = draw(worked_header(5.0), 0, kActive, side({}), 0);
  EXPECT_EQ(alone.outcome.exit_code, 0);
  EXPECT_FALSE(contains(alone.figure, "（受働土圧図）"));
  // Ground layer 0 above the wall-top layer 1: layer 0 is not drawn.
  const ho::EarthPressureSide high = side({layer(1, 5.0, 3.0, 0, 7), layer(1, 3.0, -26.0, 7, 100)}, 0, 1);
  const Diagram d = draw(worked_header(5.0), 0, high, kPassive, 0);
  EXPECT_EQ(d.outcome.exit_code, 0);
  EXPECT_FALSE(d.figure.empty());
}

}  // namespace
}  // namespace kpz::test
