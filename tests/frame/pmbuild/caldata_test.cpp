// CALDATA byte for byte. The expected lines are worked by hand from the file's
// item table for the fixture's numbers: the datum is the lower level of the last
// reaction row (-10.0), so every level is written 10 m higher.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame/common/inputs.h"
#include "frame/common/readers.h"
#include "tests/frame/pmbuild/pmbuild_harness.h"

using namespace kpz;

namespace {

// Runs PMBUILD's routine on a fixture's inputs and compares the whole CALDATA text, or the error
// box when no file may be written. A case edits the fixture and the Expected lines side by side,
// so its row in the table shows what an input changes in the output. PmbuildFolder writes the
// inputs, runs the routine and reads the result, while Expected::bytes joins the line groups in
// file order. The later tests refuse bad values, cut the inputs short and build the text twice
// from one state.
struct Expected {
  std::string title = "/home/kpz/岸壁_pari.TXT";
  std::vector<std::string> control = {"0.100000", "0.010000", "0.010000"};
  // A list starts with its count; with no forces the line "0" stands alone.
  std::vector<std::string> forces = {"1", "12.500000 12.000000"};
  // A row gives the upper level and its intensity, then the lower level and its intensity, and
  // begins where the row before it ended.
  std::vector<std::string> loads = {"3", "11.500000 0.000000 8.000000 15.000000", "8.000000 15.000000 4.000000 30.500000",
                                    "4.000000 30.500000 0.000000 42.250000"};
  std::vector<std::string> embedded = {"1", "9.300000 0.330000 0.500000 21.500000 8.000000"};
  std::string model = "2";
  // With the datum at 0 the same wall gives 3.0 and 1.5 here.
  std::vector<std::string> wall_levels = {"13.000000", "0 0.500000", "11.500000"};
  std::vector<std::string> anchorage_levels = {"11.500000", "1.000000", "11.500000"};
  std::vector<std::string> tie = {"1.600000", "200.000000", "11.340000", "18.500000"};
  // The method number comes first and its coefficient next. Some cases add lines, so the groups
  // vary in length.
  std::vector<std::string> wall = {"2", "1500.000000", "200.000000", "39600.000000"};
  std::vector<std::string> anchor = {"2", "2000.000000", "200.000000", "8740.000000"};

  // The model number is a single line between the embedded loads and the levels. The text goes
  // through the helper that also encodes the input files, so both share one character set and one
  // kind of line end.
  std::string bytes() const {
    std::vector<std::string> lines = {title};
    for (const auto* group : {&control, &forces, &loads, &embedded}) lines.insert(lines.end(), group->begin(), group->end());
    lines.push_back(model);
    for (const auto* group : {&wall_levels, &anchorage_levels, &tie, &wall, &anchor})
      lines.insert(lines.end(), group->begin(), group->end());
    return test::ProposedModelFixture::cp932_text(lines);
  }
};

using Fixture = test::ProposedModelFixture;

// Switches the anchor to Chang's method and fills in the values of the different options at once,
// so the option decides which of them counts. Item 10 is the kh given directly: option 0 writes
// its 25000.
void chang(Fixture& f, int option) {
  f.cecj[8] = " 2 ";
  f.cecj[9] = c_format(" %d ", option);
  f.cecj[10] = " 25000 ";
  f.cecj[11] = " 12 ";
  f.cecj[12] = " 12 ";
  f.cecj[13] = " 10 ";
  f.cecj[14] = " 12 ";
  f.cecj[15] = " 12 ";
  f.cecj[16] = " 50 ";
  f.cecj[17] = " 10000 ";
  f.cecj[18] = " 2 ";
}

// given changes the inputs and expected the lines they should produce; an empty function leaves
// the defaults.
struct Case {
  const char* name;
  std::function<void(Fixture&)> given;
  std::function<void(Expected&)> expected;
};

const std::vector<Case>& cases() {
  // Built on the first call and kept. The rows state what differs from the default case at the
  // top.
  static const std::vector<Case> table = {
      {"Kc given for wall and anchor, per-metre sheet-pile anchor", [](Fixture&) {}, [](Expected&) {}},
      {"wall Kc from the average N: 540 · 10^0.648", [](Fixture& f) { f.cecj[3] = " 1 "; },
       [](Expected& e) { e.wall[1] = "2401.000000"; }},
      {"wall Ks given", [](Fixture& f) { f.cecj[1] = " 1 "; }, [](Expected& e) { e.wall[0] = "1"; }},
      {"wall Ks from the N increase rate: 592 · 5^0.654",
       [](Fixture& f) {
         // 592 · 5^0.654 = 1696.08, written as 1696.1 because the coefficient is rounded to one
         // decimal.
         f.cecj[1] = " 1 ";
         f.cecj[3] = " 2 ";
         f.cecj[6] = " 5 ";
       },
       [](Expected& e) { e.wall = {"1", "1696.100000", "200.000000", "39600.000000"}; }},
      {"Rowe's method: 30 MN/m3 and the DR line",
       [](Fixture& f) {
         // 30 MN/m3 is written as 30000 kN/m3, and the DR choice goes in as an extra second line,
         // so the wall takes five lines instead of four.
         f.cecj[1] = " 2 ";
         f.cecj[2] = " 30 ";
         f.cecj[29] = " 2 ";
       },
       [](Expected& e) { e.wall = {"4", "2", "30000.000000", "200.000000", "39600.000000"}; }},
      {"wall 3/4: 0.75 · 1234.5 = 925.875",
       [](Fixture& f) {
         // Item 7 switches the wall's three-quarter reduction on; the anchor has its own switch in
         // item 25.
         f.cecj[4] = " 1234.5 ";
         f.cecj[7] = " 1 ";
       },
       [](Expected& e) { e.wall[1] = "925.900000"; }},
      {"conventional embedment: the toe above the seabed", [](Fixture& f) { f.cecj[33] = " 2 "; },
       [](Expected& e) { e.wall_levels[1] = "-8.000000 0.500000"; }},
      {"seabed intensity from the layer below", [](Fixture& f) { f.cecj[31] = " 2 "; },
       [](Expected& e) { e.embedded[1] = "9.300000 0.330000 0.500000 23.500000 8.000000"; }},
      {"pattern 3 and K0 0.4",
       [](Fixture& f) {
         // The number has no leading zero and must still be read as 0.4.
         f.cecj[30] = " 3 ";
         f.cecj[32] = " .4 ";
       },
       [](Expected& e) { e.embedded = {"3", "9.300000 0.330000 0.400000 21.500000 8.000000"}; }},
      {"no other forces", [](Fixture& f) { f.forces.clear(); }, [](Expected& e) { e.forces = {"0"}; }},
      {"empty reaction table: datum 0", [](Fixture& f) { f.rows.clear(); },
       [](Expected& e) {
         // The distributed loads come from the reaction rows and vanish with them. The levels drop
         // by the 10 m of the missing datum: 12.5 becomes 2.5 and 1.0 becomes −9.0.
         e.forces = {"1", "2.500000 12.000000"};
         e.loads = {"0"};
         e.wall_levels = {"3.000000", "0 0.500000", "1.500000"};
         e.anchorage_levels = {"1.500000", "-9.000000", "1.500000"};
       }},
      {"a ship-traction case: four persistent cases read", [](Fixture& f) { f.traction = 1; }, [](Expected&) {}},
      {"tie member other than a rod: area from CECJDATA",
       [](Fixture& f) {
         // For a member that is no rod, modulus and area are taken from items 27 and 28; 900 mm²
         // becomes 9.0 cm².
         f.tie_rod = 2;
         f.cecj[28] = " 900 ";
         f.cecj[27] = " 160 ";
       },
       [](Expected& e) { e.tie = {"1.600000", "160.000000", "9.000000", "18.500000"}; }},
      {"anchor Kc from the average N: 540 · 8^0.648",
       [](Fixture& f) {
         // 8^0.648 = 3.848, and 540 times that gives 2077.8.
         f.cecj[21] = " 1 ";
         f.cecj[23] = " 8 ";
       },
       [](Expected& e) { e.anchor[1] = "2077.800000"; }},
      {"anchor Ks given", [](Fixture& f) { f.cecj[8] = " 1 "; }, [](Expected& e) { e.anchor[0] = "1"; }},
      {"anchor Ks from N with 3/4: 0.75 · 1696.1 = 1272.075",
       [](Fixture& f) {
         // Four items work together: item 8 asks for Ks, item 21 for the route from N, item 24
         // gives the increase rate and item 25 asks for the reduction.
         f.cecj[8] = " 1 ";
         f.cecj[21] = " 2 ";
         f.cecj[24] = " 5 ";
         f.cecj[25] = " 1 ";
       },
       [](Expected& e) { e.anchor = {"1", "1272.100000", "200.000000", "8740.000000"}; }},
      {"anchor 3/4 of a given Kc", [](Fixture& f) { f.cecj[25] = " 1 "; },
       [](Expected& e) { e.anchor[1] = "1500.000000"; }},
      {"Chang kh given", [](Fixture& f) { chang(f, 0); },
       [](Expected& e) { e.anchor = {"3", "25000.000000", "200.000000", "8740.000000"}; }},
      {"Chang kh by Yokoyama's chart: 2000 · 12", [](Fixture& f) { chang(f, 1); },
       [](Expected& e) { e.anchor = {"3", "24000.000000", "200.000000", "8740.000000"}; }},
      {"Chang kh = 1500 · 12", [](Fixture& f) { chang(f, 2); },
       [](Expected& e) { e.anchor = {"3", "18000.000000", "200.000000", "8740.000000"}; }},
      // (1/0.3) · 2 · 28000 · (2.0/0.3)^(-3/4) = 44991.99
      {"Chang kh by the road-bridge rule from N, B_H given", [](Fixture& f) { chang(f, 3); },
       [](Expected& e) { e.anchor = {"3", "44992.000000", "200.000000", "8740.000000"}; }},
      // E0 = 210 · 50 / 8 = 1312.5; (1/0.3) · 8 · 1312.5 · (2.0/0.3)^(-3/4) = 8436.00
      {"Chang kh from the cohesion", [](Fixture& f) { chang(f, 4); },
       [](Expected& e) { e.anchor = {"3", "8436.000000", "200.000000", "8740.000000"}; }},
      // (1/0.3) · 8 · 10000 · (2.0/0.3)^(-3/4) = 64274.27
      {"Chang kh from E0", [](Fixture& f) { chang(f, 5); },
       [](Expected& e) { e.anchor = {"3", "64274.300000", "200.000000", "8740.000000"}; }},
      {"Chang kh by Fukuoka and Uto's chart: 6910 · 12^0.406", [](Fixture& f) { chang(f, 6); },
       [](Expected& e) { e.anchor = {"3", "18950.700000", "200.000000", "8740.000000"}; }},
      {"Chang kh by the correlation formula: 3910 · 12^0.733", [](Fixture& f) { chang(f, 7); },
       [](Expected& e) { e.anchor = {"3", "24166.700000", "200.000000", "8740.000000"}; }},
      {"Chang kh given with 3/4",
       [](Fixture& f) {
         // The reduction applies to a kh given by hand as well: 25000 · 0.75 = 18750.
         chang(f, 0);
         f.cecj[25] = " 1 ";
       },
       [](Expected& e) { e.anchor = {"3", "18750.000000", "200.000000", "8740.000000"}; }},
      // Persistent root 34735.8 (α 1), variable with its width (α 2): 69471.6; D = 0.6 m, EI = 200 · 50000 · 0.01.
      {"Chang road-bridge rule for a pipe pile: model 1 with its width",
       [](Fixture& f) {
         // For a pipe pile the loaded width follows from kh and kh from the loaded width, so the
         // value is a root. In the sheet-pile case above B_H is given and the formula is direct.
         chang(f, 3);
         f.section_kind = 9;
         f.pile_width = 0.6;
       },
       [](Expected& e) {
         // The width goes to the file in centimetres, 0.6 m as 60, on a line that model 2 does not
         // have.
         e.model = "1";
         e.anchor = {"3", "69471.600000", "200.000000", "8740.000000", "60.000000"};
       }},
      {"PHRI pipe pile: model 1 with the pile width",
       [](Fixture& f) {
         f.section_kind = 9;
         f.pile_width = 0.8;
       },
       [](Expected& e) {
         e.model = "1";
         e.anchor.push_back("80.000000");
       }},
      {"sheet-pile anchor with its own widths: model 1 with the ground width",
       [](Fixture& f) {
         // The ground width of 3.0 m is the one written; the anchorage's own 2.0 m does not appear
         // among the lines.
         f.ground_width = 3.0;
         f.anchorage_width = 2.0;
       },
       [](Expected& e) {
         e.model = "1";
         e.anchor.push_back("300.000000");
       }},
      {"sheet-pile anchor without a ground width: model 1 with the tie spacing",
       [](Fixture& f) { f.anchorage_width = 2.0; },
       [](Expected& e) {
         // Without a ground width the tie spacing of 1.6 m takes its place.
         e.model = "1";
         e.anchor.push_back("160.000000");
       }},
      {"sheet-pile anchor with both widths at the tie spacing: model 2",
       [](Fixture& f) {
         // A difference of 0.00005 m still counts as equal, so both widths match the tie spacing
         // and the model stays 2.
         f.ground_width = 1.6;
         f.anchorage_width = 1.60005;
       },
       [](Expected&) {}},
      {"coupled piles, Kc given: no 3/4",
       [](Fixture& f) {
         // The reduction is asked for, yet Kc stays at 2000 for both piles.
         f.anchorage_type = 2;
         f.cecj[25] = " 1 ";
       },
       [](Expected& e) {
         // Model 3 writes six anchorage levels instead of three, and a coefficient, an inertia and
         // a width for each pile.
         e.model = "3";
         e.anchorage_levels = {"11.000000", "-9.000000", "-7.000000", "15.000000", "-10.000000", "11.000000"};
         e.anchor = {"2",          "2000.000000", "2000.000000", "200.000000", "120000.000000",
                     "80000.000000", "60.000000",  "50.000000",   "180.000000", "150.000000"};
       }},
      // Per pile the double iteration: D 0.6, EI 240000 gives 63456.4; D 0.5, EI 160000 gives 70026.9.
      {"coupled piles, Chang road-bridge rule per pile",
       [](Fixture& f) {
         // Each pile is worked out with its own width and stiffness, EI = 200 · 120000 · 0.01 =
         // 240000 for the first, so the two kh differ.
         f.anchorage_type = 2;
         chang(f, 3);
         f.section_kind = 9;
       },
       [](Expected& e) {
         e.model = "3";
         e.anchorage_levels = {"11.000000", "-9.000000", "-7.000000", "15.000000", "-10.000000", "11.000000"};
         e.anchor = {"3",          "63456.400000", "70026.900000", "200.000000", "120000.000000",
                     "80000.000000", "60.000000",   "50.000000",    "180.000000", "150.000000"};
       }},
  };
  return table;
}

}  // namespace

TEST(Caldata, EveryItemLineForLine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps an earlier CALDATA from passing for this one's.
    test::PmbuildFolder folder;
    Fixture fixture;
    c.given(fixture);
    Expected expected;
    c.expected(expected);
    const test::EngineOutcome outcome = folder.run(fixture);
    ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes.front());
    // caldata() is empty when the file is absent, which also compares unequal.
    EXPECT_EQ(folder.caldata(), expected.bytes());
  }
}

TEST(Caldata, TheTitleIsLineOneOfCecjdataWhateverItsLength) {
  test::PmbuildFolder folder;
  Fixture fixture;
  // The title is over 400 characters long and has two-byte characters near its end, so a shortened
  // or wrongly split line would show.
  fixture.title = "/home/kpz/" + std::string(400, 'x') + "/護岸 (２)_pari.TXT";
  Expected expected;
  expected.title = fixture.title;
  ASSERT_EQ(folder.run(fixture).exit_code, 0);
  EXPECT_EQ(folder.caldata(), expected.bytes());
}

TEST(Caldata, AnchorCurvesDoNotChangeTheFile) {
  auto caldata_with = [](std::array<int, 6> points) {
    test::PmbuildFolder folder;
    Fixture fixture;
    chang(fixture, 3);
    fixture.curve_points = points;
    // Two failed runs would both give no file and compare equal, so the exit code is checked here.
    EXPECT_EQ(folder.run(fixture).exit_code, 0);
    return folder.caldata();
  };
  EXPECT_EQ(caldata_with({3, 3, 3, 2, 2, 2}), caldata_with({0, 148, 7, 1, 0, 2}));
}

TEST(Caldata, RefusalsLeaveNoFile) {
  // box holds the message alone; the kind and the answer are added when it is compared.
  const struct {
    const char* name;
    std::function<void(Fixture&)> given;
    const char* box;
  } refusals[] = {
      {"wall Kc 0", [](Fixture& f) { f.cecj[4] = " 0 "; }, "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています."},
      {"Rowe coefficient 0", [](Fixture& f) { f.cecj[1] = " 2 "; }, "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています."},
      {"anchor N 0",
       [](Fixture& f) {
         // N = 0 makes 540 · 0^0.648 = 0, so a computed coefficient is refused like a given one.
         f.cecj[21] = " 1 ";
         f.cecj[23] = " 0 ";
       },
       "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています."},
      {"Chang kh 0",
       [](Fixture& f) {
         chang(f, 0);
         f.cecj[10] = " 0 ";
       },
       "(ERROR)-地盤反力係数(Kh)が0.0となっています."},
      {"Chang pile without stiffness",
       [](Fixture& f) {
         chang(f, 3);
         f.section_kind = 9;
         f.pile_width = 0.6;
         f.beta_inertia = 0.0;
       },
       "(ERROR)-地盤反力係数(Kh)が0.0となっています."},
      {"coupled pile b without kh",
       [](Fixture& f) {
         f.anchorage_type = 2;
         chang(f, 3);
         f.section_kind = 9;
         // One pile without a kh is enough to refuse the pair.
         f.coupled[1].inertia = 0.0;
       },
       "(ERROR)-地盤反力係数(Kh)が0.0となっています."},
      {"pile anchor without a width",
       [](Fixture& f) {
         f.section_kind = 8;
         f.pile_width = 0.0;
       },
       "(ERROR)-控え工のバネ幅が0.0となっています."},
      {"coupled pile without a width",
       [](Fixture& f) {
         f.anchorage_type = 2;
         f.coupled[0].width = 0.0;
       },
       "(ERROR)-控え工のバネ幅が0.0となっています."},
      {"conventional embedment with the toe at the seabed",
       [](Fixture& f) {
         f.cecj[33] = " 2 ";
         // A distance of 1e-7 m counts as the same height, and no wall would be left below the
         // seabed.
         f.wall_toe = -10.0000001;
       },
       "(ERROR)-矢板の先端が設計海底面と同じ高さのため、骨組モデルが作成できません."},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    test::PmbuildFolder folder;
    Fixture fixture;
    r.given(fixture);
    const test::EngineOutcome outcome = folder.run(fixture);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], std::string("error\t") + r.box + "\tOK");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "CALDATA"));
  }
}

TEST(Caldata, EveryTruncationOfEveryInputEndsWithABoxOrAWholeFile) {
  Fixture fixture;
  chang(fixture, 3);  // the longest HIKAE.ECJ: anchor block and six curves
  const std::vector<std::pair<std::string, std::vector<std::string>>> files = {
      {"CECJDATA", fixture.cecjdata_lines()},   {"PARICAL.DAT", fixture.parical},
      {"DOATSU.ECJ", fixture.doatsu_lines()},   {"NEIRE.ECJ", fixture.neire_lines()},
      {"HIKAE.ECJ", fixture.hikae_lines()}};
  test::PmbuildFolder folder;
  fixture.write(folder.path());
  for (const auto& [name, lines] : files) {
    // kept stops one short of the size, so at least the last line is missing; kept = 0 leaves an
    // empty file.
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
      SCOPED_TRACE(name + " cut after line " + std::to_string(kept));
      // A file left by an earlier pass would otherwise look like the output of this one.
      std::filesystem::remove(folder.path() / "CALDATA");
      const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(kept));
      write_file_bytes_atomic(folder.path() / name, Fixture::cp932_text(cut));
      // The routine is started directly because PmbuildFolder::run would write the fixture again
      // and undo the cut.
      const test::EngineOutcome outcome =
          test::run_engine_routine(folder.path(), "", [] { frame::make_caldata_once(); });
      if (outcome.exit_code == 0) {
        // Only the tie tensions at the very end of HIKAE.ECJ are not needed.
        EXPECT_EQ(name, "HIKAE.ECJ");
        EXPECT_EQ(kept, lines.size() - 1);
        continue;
      }
      EXPECT_EQ(outcome.exit_code, 1);
      ASSERT_EQ(outcome.boxes.size(), 1u);
      // The message has to name the file that was cut.
      EXPECT_EQ(outcome.boxes[0], "error\t(ERROR)-データファイル(" + name + ")のデータが不足しています.\tOK");
      EXPECT_FALSE(std::filesystem::exists(folder.path() / "CALDATA"));
    }
    // The whole file goes back, so the next one is cut while the others are complete.
    write_file_bytes_atomic(folder.path() / name, Fixture::cp932_text(lines));
  }
}

TEST(Caldata, TheThreeQuarterReductionIsAppliedOncePerFile) {
  test::PmbuildFolder folder;
  Fixture fixture;
  fixture.cecj[7] = " 1 ";   // wall 3/4: 1125.0
  fixture.cecj[25] = " 1 ";  // anchor 3/4: 1500.0
  fixture.write(folder.path());
  std::string first, second;
  const test::EngineOutcome outcome = test::run_engine_routine(folder.path(), "", [&] {
    // Both texts come from this one state: the inputs are read, the earth pressure is chosen, and
    // then the text is made twice.
    frame::ProposedModelInputs in;
    frame::read_proposed_model_inputs(in, {});
    frame::use_earth_pressure_of(in.state, 1);
    first = frame::caldata_text(in.state, "a", in.records(1, 1));
    // If the reduction were stored in the state, the second text would show 1125 · 0.75 = 843.75,
    // rounded to 843.8, for the wall.
    second = frame::caldata_text(in.state, "a", in.records(1, 1));
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\r\n1125.000000\r\n"), std::string::npos);
  // 1500 is also the wall's Kc before reduction; with the wall at 1125, this line is the anchor's.
  // The line ends in the pattern make it match a whole line.
  EXPECT_NE(first.find("\r\n1500.000000\r\n"), std::string::npos);
}
