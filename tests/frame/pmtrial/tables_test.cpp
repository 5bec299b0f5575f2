// The two tables, line for line from their row formats, with round numbers.

#include <gtest/gtest.h>

#include "frame/pmtrial/tables.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::frame;

namespace {

// Builds the single-anchor-pile input that the tests below share. The per-state arrays get both
// values even when states is 1, so a one-state table has to drop the second column by the state
// count and not because the data is absent. Values differ between states and members, so a swapped
// column or row changes the expected text.
ProposedModelInputs inputs(int states) {
  ProposedModelInputs in;
  FrameBuildState& s = in.state;
  s.situation_count = states;
  s.anchorage_type = 0;
  s.anchor_method = 1;
  // The front wall's factors (1.25, 1.0) differ from the anchor pile's (1.2, 1.0) in the first
  // state, so using one member's factor for the other would show in the stress rows.
  s.front_factor[0] = 1.25;
  s.front_factor[1] = 1.0;
  s.tie_tension[0] = 250.5;
  s.tie_tension[1] = 380.25;
  s.anchorage_distance = 13.5;
  s.tie_young_modulus = 200.0;
  // Held in mm2 but printed in cm2: 1134.0 / 100 gives the 11.340000 in the expected rows.
  s.tie_area = 1134.0;
  for (int k = 0; k < states; ++k) {
    // Reactions are filled at index 1 of each state only, and only for states below the count. The
    // two reaction rows take their numbers from here: 100 and 101 for the tie point, 50 and 51 for
    // the seabed.
    in.cases[k][1].reactions = std::make_unique<ReactionLoadTable>();
    in.cases[k][1].reactions->tie_reaction = 100.0 + k;
    in.cases[k][1].reactions->seabed_reaction = 50.0 + k;
  }
  in.section = std::make_unique<WallSection>();
  WallSection& w = *in.section;
  w.max_moment[0] = 300.0;
  w.max_moment[1] = 450.0;
  w.young_modulus = 200.0;
  w.moment_of_inertia = 40000.0;
  // With the moment in kN·m and the modulus in cm3, stress in N/mm2 is factor · M · 1000 / Z, so
  // 2000 here makes the front wall's stress half of its factored moment.
  w.section_modulus = 2000.0;
  w.yield_stress[0] = w.yield_stress[1] = 295.0;
  in.koken = std::make_unique<KokenAnchorData>();
  AnchorPileValues& p = in.koken->pile;
  p.max_moment[0] = 80.0;
  p.max_moment[1] = 120.0;
  p.length_below_tie[0] = 8.0;
  p.length_below_tie[1] = 9.5;
  p.young_modulus = 200.0;
  p.moment_of_inertia = 8000.0;
  p.section_modulus = 1000.0;
  p.factor[0] = 1.2;
  p.factor[1] = 1.0;
  p.yield_stress[0] = p.yield_stress[1] = 295.0;
  return in;
}

// The tables come back as CP932 bytes, while the expected literals are in this source's own
// encoding, so the text is converted before it is compared or searched.
std::string text(const std::string& cp932) { return from_cp932_lossy(cp932); }

}  // namespace

// Compares the whole table, so row order, CRLF endings and six-decimal formatting all count. The
// distance appears once because it does not depend on the state, and the tie row leaves two cells
// empty to keep its area under the A heading.
TEST(PmtrialTables, VirtualBeamTwoStates) {
  EXPECT_EQ(text(virtual_beam_table(inputs(2))),
            ",,常時,地震時\r\n"
            "(仮想ばり)タイロッド取付点反力,(kN/m),100.000000,101.000000\r\n"
            "(仮想ばり)海底面反力,(kN/m),50.000000,51.000000\r\n"
            "最大曲げモーメント_前面工,(kN･m/m),300.000000,450.000000\r\n"
            "最大曲げモーメント_控え工,(kN･m),80.000000,120.000000\r\n"
            "タイロッド張力,(kN),250.500000,380.250000\r\n"
            "杭長_控え工(タイ材位置より),(m),8.000000,9.500000\r\n"
            "設置距離,(m),13.500000\r\n"
            ",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n"
            "前面工,200.000000,40000.000000,2000.000000\r\n"
            "控え工,200.000000,8000.000000,1000.000000\r\n"
            "タイロッド,200.000000,,,11.340000\r\n");
}

TEST(PmtrialTables, VirtualBeamOneState) {
  const std::string t = text(virtual_beam_table(inputs(1)));
  // Only the rows before the distance vary with the state count. The comparison starts at the
  // first character, so it also shows that a one-state table has no heading row of state names.
  EXPECT_EQ(t.substr(0, t.find("設置距離")),
            "(仮想ばり)タイロッド取付点反力,(kN/m),100.000000\r\n"
            "(仮想ばり)海底面反力,(kN/m),50.000000\r\n"
            "最大曲げモーメント_前面工,(kN･m/m),300.000000\r\n"
            "最大曲げモーメント_控え工,(kN･m),80.000000\r\n"
            "タイロッド張力,(kN),250.500000\r\n"
            "杭長_控え工(タイ材位置より),(m),8.000000\r\n");
}

TEST(PmtrialTables, SectionCheckTwoStatesEqualStressIsOk) {
  TrialForces f;
  // Front: 1.25·472·1000/2000 = 295 (equal to the limit: OK); 1.0·600·1000/2000 = 300 (OUT).
  f.mmax[0] = 472.0;
  f.mmax[1] = 600.0;
  f.ma[0] = 100.0;  // 1.2·100·1000/1000 = 120
  f.ma[1] = 50.0;   // 50
  // These tie forces, like the moments above, differ from the values in inputs() (250.5 and
  // 380.25), so the expected rows show that the table reports the trial's forces and not the
  // virtual-beam ones.
  f.tie[0] = 200.0;
  f.tie[1] = 300.0;
  hke::TieRodRecord tie;
  // The check prints these stresses as given. Recomputing from the forces would show: 200 · 1000 /
  // 1134 is 176.367, not 176.400000. The third entry has no column in a two-state table.
  tie.stress = {176.4, 264.6, 0.0};
  tie.design_yield = {325.0, 325.0, 325.0};
  const std::string t = text(section_check_table(inputs(2), f, tie));
  EXPECT_EQ(t,
            "■断面定数\r\n"
            ",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n"
            "前面工,200.000000,40000.000000,2000.000000\r\n"
            "控え工,200.000000,8000.000000,1000.000000\r\n"
            "タイロッド,200.000000,,,11.340000\r\n"
            "■発生断面力,,常時,,地震時\r\n"
            "最大曲げモーメント_前面工,(kN･m/m),472.000000,,600.000000\r\n"
            "最大曲げモーメント_控え工,(kN･m),100.000000,,50.000000\r\n"
            "タイロッド張力,(kN),200.000000,,300.000000\r\n"
            "■応力照査\r\n"
            ",発生応力度,降伏応力度,判定,発生応力度,降伏応力度,判定\r\n"
            "前面工,295.000000,295.000000,OK,300.000000,295.000000,OUT\r\n"
            "控え工,120.000000,295.000000,OK,50.000000,295.000000,OK\r\n"
            "タイロッド,176.400000,325.000000,OK,264.600000,325.000000,OK\r\n");
}

// The second state's forces are not set, and no column may appear for them. Front wall: 1.25 · 300
// · 1000 / 2000 = 187.5. Anchor pile: 1.2 · 100 · 1000 / 1000 = 120. The tie's 400 exceeds 325,
// which covers the OUT verdict on the tie row.
TEST(PmtrialTables, SectionCheckOneState) {
  TrialForces f;
  f.mmax[0] = 300.0;
  f.ma[0] = 100.0;
  f.tie[0] = 200.0;
  hke::TieRodRecord tie;
  tie.stress = {400.0, 0.0, 0.0};
  tie.design_yield = {325.0, 0.0, 0.0};
  const std::string t = text(section_check_table(inputs(1), f, tie));
  // The section constants before this heading do not depend on the state count and are compared in
  // the two-state test. With one state the heading carries no state names, and the empty cell
  // between the states' values goes too.
  EXPECT_EQ(t.substr(t.find("■発生断面力")),
            "■発生断面力\r\n"
            "最大曲げモーメント_前面工,(kN･m/m),300.000000\r\n"
            "最大曲げモーメント_控え工,(kN･m),100.000000\r\n"
            "タイロッド張力,(kN),200.000000\r\n"
            "■応力照査\r\n"
            ",発生応力度,降伏応力度,判定\r\n"
            "前面工,187.500000,295.000000,OK\r\n"
            "控え工,120.000000,295.000000,OK\r\n"
            "タイロッド,400.000000,325.000000,OUT\r\n");
}

namespace {

// Coupled piles: pile a pushed (A 0.02 m2, Z 2000 cm3), pile b pulled (A 0.025 m2, Z 2500 cm3).
ProposedModelInputs coupled_inputs() {
  // Starts from the two-state single-pile input and swaps the anchorage data: the single pile's
  // block is released, so the anchorage rows can only be filled from the coupled-pile block.
  ProposedModelInputs in = inputs(2);
  in.koken.reset();
  in.state.anchorage_type = 2;
  in.kumikui = std::make_unique<KumikuiData>();
  KumikuiData& k = *in.kumikui;
  k.moments_flag = 1;
  k.young_modulus = 200.0;
  k.factor[0] = 1.25;
  k.factor[1] = 1.0;
  // Areas are in m2 here, unlike the tie's mm2: 0.02 prints as 200 cm2 and 0.025 as 250 cm2 in the
  // section check.
  const double area[2] = {0.02, 0.025}, modulus[2] = {2000.0, 2500.0}, inertia[2] = {60000.0, 80000.0};
  for (int p = 0; p < 2; ++p) {
    CoupledPile& pile = k.piles[p];
    pile.area = area[p];
    pile.section_modulus = modulus[p];
    pile.inertia = inertia[p];
    pile.pile_length = 20.0 + p;
    pile.max_moment[0] = 10.0 * (p + 1);
    pile.max_moment[1] = 15.0 * (p + 1);
    // The sign tells push from pull: pile 0 gets 300 and 450, pile 1 gets 300 - 400 = -100 and 450
    // - 600 = -150.
    pile.force[0] = 300.0 - 400.0 * p;
    pile.force[1] = 450.0 - 600.0 * p;
    pile.yield_stress[0] = pile.yield_stress[1] = 235.0;
  }
  return in;
}

}  // namespace

TEST(PmtrialTables, CoupledPiles) {
  const std::string v = text(virtual_beam_table(coupled_inputs()));
  // The rows before this one match the single-pile table. Here the pile rows end at the modulus,
  // without an area, whereas the section check below adds it as a fourth value.
  EXPECT_EQ(v.substr(v.find("最大曲げモーメント_控え工")),
            "最大曲げモーメント_控え工(押),(kN･m),10.000000,15.000000\r\n"
            "最大曲げモーメント_控え工(引),(kN･m),20.000000,30.000000\r\n"
            "押し込み力_控え工,(kN),300.000000,450.000000\r\n"
            "引き抜き力_控え工,(kN),-100.000000,-150.000000\r\n"
            "タイロッド張力,(kN),250.500000,380.250000\r\n"
            "杭長_控え工(押),(m),20.000000\r\n"
            "杭長_控え工(引),(m),21.000000\r\n"
            "設置距離,(m),13.500000\r\n"
            ",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n"
            "前面工,200.000000,40000.000000,2000.000000\r\n"
            "控え工(押),200.000000,60000.000000,2000.000000\r\n"
            "控え工(引),200.000000,80000.000000,2500.000000\r\n"
            "タイロッド,200.000000,,,11.340000\r\n");
  ProposedModelInputs no_moments = coupled_inputs();
  // Clearing the flag must remove the moment rows of both piles. The search text stops before the
  // (押)/(引) suffix, so either row left in the table would fail the test.
  no_moments.kumikui->moments_flag = 0;
  EXPECT_EQ(text(virtual_beam_table(no_moments)).find("最大曲げモーメント_控え工"), std::string::npos);

  TrialForces f;
  f.mmax[0] = 472.0;
  f.mmax[1] = 600.0;
  f.ma[0] = 40.0;
  f.ma[1] = 20.0;
  f.mp[0] = 50.0;
  f.mp[1] = 25.0;
  // Chosen apart from the axial forces in coupled_inputs() (300/450 and -100/-150), so a table
  // that used those instead of the trial's would not match.
  f.nc[0] = 200.0;
  f.nc[1] = 400.0;
  f.nt[0] = -250.0;  // the size counts, whatever the sign
  f.nt[1] = 125.0;
  f.tie[0] = 200.0;
  f.tie[1] = 300.0;
  hke::TieRodRecord tie;
  tie.stress = {176.4, 264.6, 0.0};
  tie.design_yield = {325.0, 325.0, 325.0};
  // Calls coupled_inputs() afresh, so the cleared moments flag above does not reach this table.
  const std::string t = text(section_check_table(coupled_inputs(), f, tie));
  // Pushed: (200·1000/0.02·10^-6 + 40·1000/2000)·1.25 = (10 + 20)·1.25 = 37.5;
  //         (400·1000/0.02·10^-6 + 20·1000/2000)·1.0 = 20 + 10 = 30.
  // Pulled: (250·1000/0.025·10^-6 + 50·1000/2500)·1.25 = (10 + 20)·1.25 = 37.5;
  //         (125·1000/0.025·10^-6 + 25·1000/2500)·1.0 = 5 + 10 = 15.
  EXPECT_EQ(t,
            "■断面定数\r\n"
            ",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n"
            "前面工,200.000000,40000.000000,2000.000000\r\n"
            "控え工(押),200.000000,60000.000000,2000.000000,200.000000\r\n"
            "控え工(引),200.000000,80000.000000,2500.000000,250.000000\r\n"
            "タイロッド,200.000000,,,11.340000\r\n"
            "■発生断面力,,常時,,地震時\r\n"
            "最大曲げモーメント_前面工,(kN･m/m),472.000000,,600.000000\r\n"
            "最大曲げモーメント_控え工(押),(kN･m),40.000000,,20.000000\r\n"
            "最大曲げモーメント_控え工(引),(kN･m),50.000000,,25.000000\r\n"
            "押し込み力_控え工,(kN),200.000000,,400.000000\r\n"
            "引き抜き力_控え工,(kN),-250.000000,,125.000000\r\n"
            "タイロッド張力,(kN),200.000000,,300.000000\r\n"
            "■応力照査\r\n"
            ",発生応力度,降伏応力度,判定,発生応力度,降伏応力度,判定\r\n"
            "前面工,295.000000,295.000000,OK,300.000000,295.000000,OUT\r\n"
            "控え工(押),37.500000,235.000000,OK,30.000000,235.000000,OK\r\n"
            "控え工(引),37.500000,235.000000,OK,15.000000,235.000000,OK\r\n"
            "タイロッド,176.400000,325.000000,OK,264.600000,325.000000,OK\r\n");
}
