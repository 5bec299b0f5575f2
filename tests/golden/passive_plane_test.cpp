// An anchor pile by the PHRI method on C-type ground, tied at +0.30 with the tie
// descending 3.0° to the anchorage, no replacement soil; the land's layers reach
// -27.00, the third of them clay from -6.50 to -8.50. The passive plane ends in
// that clay, so HIKAE designs it, and HIKAE.SIK lists the clay with the passive
// layers the plane crosses, for the book to print beside the segment.
//
// By hand (depths below the tie at the wall, z_ref the tie line, so S = U = 0):
//   active plane from the sea bed (depth 6.800) at 62.6° to the tie line z = x tan 3°:
//     z = 6.8 k / (1 + k), k = tan 3° / tan 62.6° = 0.027166: z = 0.180, height 6.620,
//     run 6.620 / tan 62.6° = 3.431;
//   passive plane through the sand down to -6.50 at 16.2°: height 6.620, run 22.786;
//     relative depth 6.620 - tan 3° x 22.786 = 5.426, short of Y = lm1/3 = 5.778333 (lm1 of the method);
//   then in the clay at 45.0° (its preset passive angle): (Y - 5.426) x 2.0 / (2.0 - tan 3° x 2.0)
//     = 0.372: the plane ends at -6.872, run 0.372;
//   distance 3.431 + 22.786 + 0.372 = 26.589.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/handover/layout_io.h"
#include "engines/kit/readers.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::read_all;
using kpz::test::utf8_lines;

const fs::path kFixture = fs::path(KPZ_SOURCE_DIR) / "tests/golden/fixtures/anchor_tie_descending_into_clay";

// The block of HIKAE.SIK that follows the first title line, through the kit's reader.
template <class Block>
Block block_after(const std::string& sik, const std::string& title,
                  void (*read)(kpz::kit::handover::LayoutReader&, Block&)) {
  const std::size_t at = sik.find(kpz::to_cp932_lossy(title));
  EXPECT_NE(at, std::string::npos) << title;
  kpz::kit::LineReader lines(sik.substr(at == std::string::npos ? sik.size() : at), "HIKAE.SIK");
  kpz::kit::handover::LayoutReader io(lines);
  Block block;
  read(io, block);
  return block;
}

TEST(PassivePlane, ATieDescendingToTheAnchorageTakesThePlaneIntoTheClayBelowItsStartDepth) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  kpz::test::build_program_folder(folder);
  for (const auto& entry : fs::directory_iterator(kFixture))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  unsetenv("KPZ_ANSWERS");
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "ANCPRINT"}) {
    const kpz::RunResult result =
        kpz::run_executable("/bin/sh", {"-c", std::string("exec ./") + program + " 2>.stderr"}, folder);
    ASSERT_TRUE(result.exited_with(0)) << program << ": " << result.exit_code << " " << result.detail << "\n"
                                       << kpz::from_cp932_lossy(read_all(folder / ".stderr"));
    EXPECT_EQ(read_all(folder / ".stderr").find("KPZBOX"), std::string::npos) << program;
  }
  namespace ho = kpz::kit::handover::hikae;
  const std::string sik = read_all(folder / "HIKAE.SIK");

  const ho::DistanceBlock planes = block_after(sik, "$ タイ材長さ用データ", &ho::read_distance_block);
  ASSERT_EQ(planes.segments.size(), 3u);
  EXPECT_EQ(planes.active_segments, 1);
  struct Segment {
    double level, height, angle, run;
  };
  const Segment expected[] = {{-6.5, 6.62, 62.6, 3.431}, {-6.5, 6.62, 16.2, 22.786}, {-6.872, 0.372, 45.0, 0.372}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(planes.segments[i].lower_level, expected[i].level, 1e-9) << i;
    EXPECT_NEAR(planes.segments[i].height, expected[i].height, 1e-9) << i;
    EXPECT_NEAR(planes.segments[i].angle, expected[i].angle, 1e-9) << i;
    EXPECT_NEAR(planes.segments[i].run, expected[i].run, 1e-9) << i;
  }
  EXPECT_NEAR(planes.passive_start_depth, 5.778333, 1e-6);
  EXPECT_NEAR(planes.distance, 26.589, 1e-9);
  // Rounded up to the 0.5 m unit: 27.0.
  EXPECT_NE(read_all(folder / "HIKAE.TRL").find("T_LEN,26.589,0.000,0.000,27.000\r\n"), std::string::npos);

  // Every passive segment lies in a listed layer whose mean failure angle is the segment's.
  const ho::LayerBlock passive = block_after(sik, "$ タイ材長さ用受働側土層データ", &ho::read_layer_block);
  ASSERT_EQ(passive.layers.size(), 4u);
  const ho::LayerBlockLayer& clay = passive.layers[3];
  EXPECT_NEAR(clay.top_level, -6.5, 1e-9);
  EXPECT_NEAR(clay.bottom_level, -8.5, 1e-9);
  EXPECT_NEAR(clay.failure_angle_top, 45.0, 1e-9);
  EXPECT_NEAR(clay.failure_angle_bottom, 45.0, 1e-9);
  for (std::size_t i = planes.active_segments; i < planes.segments.size(); ++i) {
    const ho::DistanceSegment& s = planes.segments[i];
    bool listed = false;
    for (const ho::LayerBlockLayer& l : passive.layers)
      if (s.lower_level < l.top_level && s.lower_level >= l.bottom_level - 1e-9 &&
          std::abs((l.failure_angle_top + l.failure_angle_bottom) / 2.0 - s.angle) < 1e-9)
        listed = true;
    EXPECT_TRUE(listed) << "segment " << i << " ending at " << s.lower_level;
  }
}

}  // namespace
