// The value block of FRAMESOL's result file as PMTRIAL reads it.

#include <gtest/gtest.h>

#include "frame/pmtrial/solver_values.h"

using namespace kpz::frame;

namespace {

// Lines as FRAMESOL writes them: E15.7 fields, then an empty line and the tables.
const char* const kPileBlock =
    "  0.1250000E+03\r\n  0.2500000E+02\r\n  0.1500000E-01\r\n  0.3000000E+03\r\n  0.7500000E+02\r\n"
    "  0.5000000E-02\r\n\r\nh(m),U(m),M(kN・m)\r\n  0.1000000E+02,\r\n";

}  // namespace

TEST(PmtrialSolverValues, ReadsTheBlockInOrder) {
  const auto v = parse_frame_values(kPileBlock, false, false);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->m1, 125.0);
  EXPECT_DOUBLE_EQ(v->m2, 25.0);
  EXPECT_DOUBLE_EQ(v->u1, 0.015);
  EXPECT_DOUBLE_EQ(v->tie, 300.0);
  EXPECT_DOUBLE_EQ(v->ma, 75.0);
  EXPECT_DOUBLE_EQ(v->u2, 0.005);
}

TEST(PmtrialSolverValues, EmbedmentFirstAndCommentLinesSkipped) {
  const auto v = parse_frame_values(std::string("$ title\r\n  0.1800000E+02\r\n") + kPileBlock, true, false);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->embedment, 18.0);
  EXPECT_DOUBLE_EQ(v->m1, 125.0);
  EXPECT_DOUBLE_EQ(v->ma, 75.0);
}

TEST(PmtrialSolverValues, CoupledPilesCarryMbNaNb) {
  const auto v = parse_frame_values("1\n2\n3\n4\n5\n6\n7\n8\n9\n", false, true);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->ma, 5.0);
  EXPECT_DOUBLE_EQ(v->mb, 6.0);
  EXPECT_DOUBLE_EQ(v->u2, 7.0);
  EXPECT_DOUBLE_EQ(v->na, 8.0);
  EXPECT_DOUBLE_EQ(v->nb, 9.0);
}

TEST(PmtrialSolverValues, ThreeDigitExponentWithoutE) {
  const auto v = parse_frame_values("0.1234567-100\n1\n1\n0.5000000+010\n1\n1\n", false, false);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->m1, 0.1234567e-100, 1e-110);
  EXPECT_NEAR(v->tie, 0.5e10, 1e-3);
  // Beyond what a field holds the solver diverged: no value for a check.
  EXPECT_FALSE(parse_frame_values("0.1234567-100\n1\n1\n0.5000000+101\n1\n1\n", false, false));
}

TEST(PmtrialSolverValues, ShortOrGarbledFilesAreRefused) {
  for (const char* text : {"", "  0.1250000E+03\r\n", "1\n2\n3\n4\n5\n",  // ends early
                           "1\n2\n\n4\n5\n6\n",                           // the tables' blank line too soon
                           "1\n2\nx\n4\n5\n6\n", "1\n2\n3\nnan\n5\n6\n", "*****\n2\n3\n4\n5\n6\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_frame_values(text, false, false));
  }
  EXPECT_FALSE(parse_frame_values("1\n2\n3\n4\n5\n6\n", true, false));  // D missing
}
