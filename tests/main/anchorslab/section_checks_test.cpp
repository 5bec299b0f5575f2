// The two anchor-slab section checks against the worked examples, recomputed
// by hand (independent script) where no worked number exists.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "main/anchorslab/CCalBanGanma.h"
#include "main/anchorslab/CCalBanSigma.h"
#include "main/model/app_state.h"

namespace kpz {
namespace {

// The class returns several results as text; this turns them back into numbers so that they can be
// compared as doubles.
double num(const std::string& text) { return ban_value(text); }

// The worked example: f'ck 24, grade 4, defaults for Ec, Es, fyk.
CCalBanGanma worked_ganma(double tie_ult = 300, double tie_srv = 200, int flag = 1) {
  // The switch is global and affects rounding, so it is set here rather than relying on what
  // another test left behind.
  AppState.rounding_switch = 0;
  CCalBanGanma g;
  // Index 0 is the ultimate and index 1 the serviceability state. The material factors go in
  // before SetGanma, which derives the design strengths from them.
  g.Gnms(0, 1.0);
  g.Gnms(1, 1.0);
  g.Gnmc(0, 1.3);
  g.Gnmc(1, 1.0);
  // Starts at -1 so that the 0 checked below must have been written by the call.
  std::int16_t err = -1;
  g.SetGanma(4, 0, 0, 24, 0, err);
  EXPECT_EQ(err, 0);
  g.Tenba(1.0);
  g.Katan(-1.0);
  g.BanAtsu(0.5);
  // The cover is in centimetres while the thickness is in metres: 0.5 m less 7 cm leaves an
  // effective depth of 43 cm.
  g.Kaburi(7);
  g.Pit(250);
  g.tlen(2.0);
  // The first index is the part of the force, tie or traction, and the second the limit state. The
  // traction parts are set to 0 explicitly.
  g.Ten(0, 0, tie_ult);
  g.Ten(0, 1, tie_srv);
  g.Ten(1, 0, 0);
  g.Ten(1, 1, 0);
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 2; ++s) g.Gnmf(c, s, 1.0);
  g.Gnmb(0, 0, 1.1);
  g.Gnmb(1, 0, 1.3);
  g.Gnmb(1, 1, 1.3);
  g.Gnmi(0, 1.1);
  g.Gnmi(1, 1.0);
  // Multiplied by the cover, 0.005 x 7 gives the limit of 0.035 cm for the crack width.
  g.Wlimk(0.005);
  g.WlimFlag(flag);
  return g;
}

// The zeros passed for the moduli and the yield strength ask for defaults. The concrete strength
// is 24 / 1.3 = 18.46 in the ultimate state and 24 / 1.0 in the serviceability state, and the
// steel keeps 345 as its factors are 1.
TEST(CCalBanGanma, SetGanmaTakesDefaultsFromStrengthAndGrade) {
  CCalBanGanma g = worked_ganma();
  EXPECT_DOUBLE_EQ(g.Es(), 200);
  EXPECT_DOUBLE_EQ(g.fyk(), 345);
  EXPECT_EQ(g.fyd(0), "345");
  EXPECT_EQ(g.fyd(1), "345");
  EXPECT_EQ(g.fdcd(0), "18.46");
  EXPECT_EQ(g.fdcd(1), "24");
  EXPECT_DOUBLE_EQ(g.k1(), 1.0);
  EXPECT_DOUBLE_EQ(g.k2(), 1.041);
  EXPECT_DOUBLE_EQ(g.k3(), 1.0);
}

// One row of input and expected output. direction is 0 for horizontal and 1 for vertical; use is
// -1 for the automatic choice or else a bar index, and size is the index reported back. ans holds,
// in order, the moment ratio, the shear ratio, the crack width, the serviceability shear ratio and
// the concrete stress.
struct GanmaCase {
  const char* name;
  std::int16_t direction;
  std::int16_t use;
  std::int16_t size;
  const char* bar;
  double tas, p, k, j, mud, vyd, vcd, sigmas;
  double ans[5];
  bool passes;
};

class GanmaExamples : public ::testing::TestWithParam<GanmaCase> {};

TEST_P(GanmaExamples, MatchTheHandCalculation) {
  const GanmaCase& c = GetParam();
  CCalBanGanma g = worked_ganma();
  std::int16_t size = -1;
  g.CalGanma(c.direction, c.use, size);
  EXPECT_EQ(size, c.size);
  EXPECT_EQ(g.TekKei(), c.bar);
  // The count is over the full height, 2 m at 250 mm, whereas the steel area is for the effective
  // width of 1 m and thus for 4 bars.
  EXPECT_DOUBLE_EQ(g.Nn(), 8.0);
  EXPECT_DOUBLE_EQ(g.Be(), 1.0);
  EXPECT_DOUBLE_EQ(g.TAs(), c.tas);
  EXPECT_DOUBLE_EQ(g.p(), c.p);
  EXPECT_DOUBLE_EQ(g.k(), c.k);
  EXPECT_DOUBLE_EQ(g.j(), c.j);
  EXPECT_DOUBLE_EQ(g.Mud(), c.mud);
  EXPECT_DOUBLE_EQ(g.Vyd(), c.vyd);
  EXPECT_DOUBLE_EQ(g.Vcd(), c.vcd);
  EXPECT_DOUBLE_EQ(g.Sigmas(), c.sigmas);
  // The ratios must not exceed 1. For horizontal D16, 1.1 x 50 / 104.963 = 0.52 is within that,
  // but 1.1 x 150 / 122.325 = 1.35 is not.
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(num(g.ans(i)), c.ans[i]) << "ans(" << i << ")";
  EXPECT_DOUBLE_EQ(g.Wlim(), 0.035);
  EXPECT_EQ(g.Passes(), c.passes);
}

// The name of each row becomes part of the test name, so names must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GanmaExamples,
    ::testing::Values(
        // D16 fails on shear; the first passing size is D25.
        GanmaCase{"horizontal_auto", 0, -1, 6, "D25", 20.27, 0.0047, 0.239, 0.92, 259.244, 168.224, 183.111, 41.57,
                  {0.21, 0.98, 0.017916, 0.78, 1.64}, true},
        GanmaCase{"horizontal_fixed_d16", 0, 3, 3, "D16", 7.94, 0.0018, 0.156, 0.948, 104.963, 122.325, 133.15,
                  102.99, {0.52, 1.35, 0.033798, 1.07, 2.44}, false},
        GanmaCase{"vertical_auto", 1, -1, 3, "D16", 7.94, 0.0018, 0.156, 0.948, 104.963, 122.325, 133.15, 77.24,
                  {0.39, 0.67, 0.027254, 0.54, 1.83}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CCalBanGanma, DesignForcesAndFactorsOfTheWorkedExample) {
  CCalBanGanma g = worked_ganma();
  std::int16_t size = -1;
  g.CalGanma(0, 3, size);
  // The horizontal numbers fit 300 x 2 / 12 = 50 for the moment and 300 / 2 = 150 for the shear.
  // The serviceability values are two thirds of these, as 200 is of 300.
  EXPECT_EQ(g.TGnmf(0), "300");
  EXPECT_EQ(g.TGnmf(1), "200");
  EXPECT_EQ(g.Md(0), "50");
  EXPECT_EQ(g.Md(1), "33.333");
  EXPECT_EQ(g.Vd(0), "150");
  EXPECT_EQ(g.Vd(1), "100");
  EXPECT_DOUBLE_EQ(g.U(), 20.0);
  EXPECT_DOUBLE_EQ(g.Betad(), 1.235);
  EXPECT_DOUBLE_EQ(g.Betap(), 0.565);
  EXPECT_DOUBLE_EQ(g.Betan(), 1.0);
  EXPECT_EQ(g.fvcd(0), "0.53");
  EXPECT_DOUBLE_EQ(g.TekD(), 15.9);
  // The same object is calculated again for the other direction, and the forces must be replaced,
  // not added to.
  g.CalGanma(1, -1, size);
  EXPECT_EQ(g.Md(0), "37.5");
  EXPECT_EQ(g.Md(1), "25");
  EXPECT_EQ(g.Vd(0), "75");
  EXPECT_EQ(g.Vd(1), "50");
}

TEST(CCalBanGanma, CrackFormulaADropsTheFactorOfFormulaB) {
  CCalBanGanma g = worked_ganma(300, 200, 0);
  std::int16_t size = -1;
  g.CalGanma(0, -1, size);
  EXPECT_EQ(size, 6);
  // Formula B gave 0.017916 for the same bar. The quotient is 1.145, which is 1.1 times the k2 of
  // 1.041, so the bar size stays the same and only the width changes.
  EXPECT_DOUBLE_EQ(num(g.ans(2)), 0.015646);
}

TEST(CCalBanGanma, NoPassingSizeKeepsD51) {
  // Ten times the tie forces of the example, so shear fails even with the largest bar.
  CCalBanGanma g = worked_ganma(3000, 2000);
  std::int16_t size = -1;
  g.CalGanma(0, -1, size);
  // Index 12 is the end of the bar table. The size returned looks like any other result, so a
  // caller has to ask Passes to learn that nothing fitted.
  EXPECT_EQ(size, 12);
  EXPECT_EQ(g.TekKei(), "D51");
  EXPECT_DOUBLE_EQ(num(g.ans(1)), 6.17);
  EXPECT_DOUBLE_EQ(g.Mud(), 866.167);
  EXPECT_FALSE(g.Passes());
}

TEST(CCalBanGanma, StrengthOutsideTheTableNeedsAnEc) {
  CCalBanGanma g;
  g.Gnms(0, 1);
  g.Gnms(1, 1);
  g.Gnmc(0, 1.3);
  g.Gnmc(1, 1);
  std::int16_t err = 0;
  // The strength of 27 has no entry and the second argument, Ec, is 0, so there is nothing to
  // calculate with. The error is reported through err, and the object keeps its zeros.
  g.SetGanma(4, 0, 0, 27, 0, err);
  EXPECT_EQ(err, 1);
  EXPECT_DOUBLE_EQ(g.fyk(), 0);  // nothing changed
  EXPECT_DOUBLE_EQ(g.Es(), 0);
  // Giving Ec makes the same strength acceptable; the other zeros still pick the defaults.
  g.SetGanma(4, 26.5, 0, 27, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(g.fdck(), 27);
  EXPECT_DOUBLE_EQ(g.Es(), 200);
}

TEST(CCalBanGanma, BadDataIsAnErrorNotAResult) {
  CCalBanGanma never_set;
  std::int16_t size = -1;
  EXPECT_THROW(never_set.CalGanma(0, -1, size), BanCheckError);  // Ec 0

  struct Breaker {
    const char* name;
    void (*apply)(CCalBanGanma&);
  };
  // Each function spoils one divisor in an otherwise good object: a zero directly, or a thickness
  // of 0.07 m that equals the 7 cm cover and leaves an effective depth of 0.
  const Breaker breakers[] = {
      {"pitch", [](CCalBanGanma& g) { g.Pit(0); }},
      {"tie spacing", [](CCalBanGanma& g) { g.tlen(0); }},
      {"thickness at cover", [](CCalBanGanma& g) { g.BanAtsu(0.07); }},
      {"member factor", [](CCalBanGanma& g) { g.Gnmb(1, 1, 0); }},
  };
  for (const auto& b : breakers) {
    CCalBanGanma g = worked_ganma();
    b.apply(g);
    EXPECT_THROW(g.CalGanma(1, -1, size), BanCheckError) << b.name;
  }
  CCalBanGanma g = worked_ganma();
  // Bar indices end at 12, so 13 is refused. The index checks on Ten and ans work the same way,
  // with 4 as the last valid index of ans.
  EXPECT_THROW(g.CalGanma(0, 13, size), BanCheckError);
  EXPECT_THROW(g.Ten(3, 0, 1), BanCheckError);
  EXPECT_THROW(g.ans(5), BanCheckError);
  EXPECT_NO_THROW(g.ans(4));
}

TEST(BanText, TurnsBackIntoTheSameNumber) {
  // Compared exactly and not within a tolerance, so the text must carry enough digits even for
  // 1/3, which has no finite decimal form. Whole numbers come out without a decimal point.
  for (double v : {0.0, 33.333, 0.017916, -1.5, 1.0 / 3.0, 259.244}) {
    EXPECT_EQ(ban_value(ban_text(v)), v);
  }
  EXPECT_EQ(ban_text(50), "50");
  EXPECT_THROW(ban_value("x"), BanCheckError);
}

// --- allowable stress ---

CCalBanSigma worked_sigma(std::int16_t state = 0, double sigmasa = 0) {
  AppState.rounding_switch = 0;
  CCalBanSigma s;
  // Has to precede SetSigma, which keeps a steel allowable that is already there and fills in the
  // default only where it finds 0.
  s.Sigmasa(sigmasa);
  std::int16_t err = -1;
  s.SetSigma(state, 4, 24, err);
  EXPECT_EQ(err, 0);
  s.Ten(300);
  s.Tenba(1.0);
  s.Katan(-1.0);
  s.BanAtsu(0.5);
  s.Kaburi(7);
  s.Pit(250);
  s.tlen(2.0);
  return s;
}

// direction, use and size follow the same convention as in GanmaCase. The stresses are steel,
// concrete, shear and bond, each compared with its own allowable.
struct SigmaCase {
  const char* name;
  std::int16_t direction;
  std::int16_t use;
  std::int16_t size;
  const char* bar;
  double tas, u, p, k, j, m, s, sigmas, sigmac, tau, tauzero;
  bool passes;
};

class SigmaExamples : public ::testing::TestWithParam<SigmaCase> {};

TEST_P(SigmaExamples, MatchTheHandCalculation) {
  const SigmaCase& c = GetParam();
  CCalBanSigma s = worked_sigma();
  std::int16_t size = -1;
  s.CalSigma(c.direction, c.use, size);
  EXPECT_EQ(size, c.size);
  EXPECT_EQ(s.TekKei(), c.bar);
  EXPECT_DOUBLE_EQ(s.Be(), 1.0);
  EXPECT_DOUBLE_EQ(s.TAs(), c.tas);
  EXPECT_DOUBLE_EQ(s.U(), c.u);
  EXPECT_DOUBLE_EQ(s.p(), c.p);
  EXPECT_DOUBLE_EQ(s.k(), c.k);
  EXPECT_DOUBLE_EQ(s.j(), c.j);
  EXPECT_DOUBLE_EQ(s.M(), c.m);
  EXPECT_DOUBLE_EQ(s.S(), c.s);
  // For horizontal D19, a moment of 50 over 11.46 cm² x 0.918 x 43 cm gives 110.53 N/mm². The
  // rounded area and lever arm enter the division, so a change in rounding shows up here.
  EXPECT_DOUBLE_EQ(s.Sigmas(), c.sigmas);
  EXPECT_DOUBLE_EQ(s.Sigmac(), c.sigmac);
  EXPECT_DOUBLE_EQ(s.Tau(), c.tau);
  EXPECT_DOUBLE_EQ(s.Tauzero(), c.tauzero);
  EXPECT_EQ(s.Passes(), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SigmaExamples,
    ::testing::Values(
        SigmaCase{"horizontal_fixed_d16", 0, 3, 3, "D16", 7.94, 20.0, 0.001847, 0.209, 0.93, 50, 150, 157.47, 2.78, 0.38,
                  1.88, false},  // fails on bond
        SigmaCase{"horizontal_auto", 0, -1, 4, "D19", 11.46, 24.0, 0.002665, 0.246, 0.918, 50, 150, 110.53, 2.39, 0.38,
                  1.58, true},
        SigmaCase{"vertical_auto", 1, -1, 2, "D13", 5.07, 16.0, 0.001179, 0.171, 0.943, 37.5, 75, 182.41, 2.52, 0.18,
                  1.16, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CCalBanSigma, DefaultAllowablesByStateAndUserValueKept) {
  struct Row {
    std::int16_t state;
    double user_sigmasa;
    double sigmasa, sigmaca, taua, tauzeroa;
  };
  // The defaults of states 1 and 2 are 1.5 times those of state 0, for example 196 and 294. A
  // steel value of 200 from the user is not raised in state 1, while the concrete values beside it
  // still are.
  const Row rows[] = {
      {0, 0, 196, 9, 0.45, 1.6},     {1, 0, 294, 13.5, 0.675, 2.4}, {2, 0, 294, 13.5, 0.675, 2.4},
      {0, 200, 200, 9, 0.45, 1.6},   {1, 200, 200, 13.5, 0.675, 2.4},
  };
  for (const auto& r : rows) {
    CCalBanSigma s = worked_sigma(r.state, r.user_sigmasa);
    EXPECT_DOUBLE_EQ(s.Sigmasa(), r.sigmasa) << r.state;
    EXPECT_DOUBLE_EQ(s.Sigmaca(), r.sigmaca) << r.state;
    EXPECT_DOUBLE_EQ(s.Taua(), r.taua) << r.state;
    EXPECT_DOUBLE_EQ(s.Tauzeroa(), r.tauzeroa) << r.state;
  }
}

TEST(CCalBanSigma, ConcreteClassOfTheStrength) {
  CCalBanSigma high;
  std::int16_t err = -1;
  // Bar grade 1 lowers the bond and steel allowables, while the strength alone sets the concrete
  // one.
  high.SetSigma(0, 1, 45, err);  // above 40: class 4, plain bars
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(high.Sigmaca(), 14);
  EXPECT_DOUBLE_EQ(high.Tauzeroa(), 1.0);
  EXPECT_DOUBLE_EQ(high.Sigmasa(), 176);

  CCalBanSigma odd;
  odd.SetSigma(0, 4, 27, err);
  EXPECT_EQ(err, 1);
  // Unlike SetGanma, a refused strength leaves this object partly filled, so err has to be checked
  // before calculating with it.
  EXPECT_DOUBLE_EQ(odd.Sigmasa(), 196);  // filled before the strength was refused
  EXPECT_DOUBLE_EQ(odd.Sigmaca(), 0);
}

TEST(CCalBanSigma, BadDataIsAnErrorNotAResult) {
  std::int16_t size = -1;
  CCalBanSigma s = worked_sigma();
  s.Pit(0);
  EXPECT_THROW(s.CalSigma(0, -1, size), BanCheckError);
  // A fresh object after each failure, so that one bad value does not mask the next.
  s = worked_sigma();
  s.tlen(0);
  EXPECT_THROW(s.CalSigma(1, -1, size), BanCheckError);
  s = worked_sigma();
  // A cover of 50 cm equals the thickness of 0.5 m, so no effective depth is left.
  s.Kaburi(50);
  EXPECT_THROW(s.CalSigma(0, -1, size), BanCheckError);
  s = worked_sigma();
  EXPECT_THROW(s.CalSigma(0, 13, size), BanCheckError);
  CCalBanSigma bad_grade;
  std::int16_t err = 0;
  // An unknown bar grade throws, whereas an unknown strength only sets err; a caller has to handle
  // both.
  EXPECT_THROW(bad_grade.SetSigma(0, 6, 24, err), BanCheckError);
}

}  // namespace
}  // namespace kpz
