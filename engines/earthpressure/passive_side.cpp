/*
 * Finds the failure angles and passive pressure at the top and bottom of each passive layer, with
 * coefficients for sand and from cohesion for clay. When a seismic clay angle comes back negative,
 * the user is asked through a separate dialog program. Request and answer share one file, which is
 * written, left to the dialog and read back until both angles are usable or the user ends the run.
 * Angles are radians in the layer rows and degrees in the file.
 */
#include "engines/earthpressure/passive_side.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engines/earthpressure/coefficients.h"
#include "engines/kit/angles.h"
#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/process.h"
#include "platform/textio.h"

namespace kpz::ep {

namespace {

constexpr const char* kAngleFile = "ANGLEDLG.DAT";


void write_angle_request(int side, int index, double first, double second, double top, double bottom) {
  const std::string error = write_text_lines(
      kAngleFile, {c_format("%d %d 1 1", side, index), c_format("%f %f %f %f", first, second, top, bottom)});
  if (!error.empty()) kit::stop_with_error(std::string("(ERROR)-") + kAngleFile + "が作成できません.");
}

}  // namespace

std::pair<double, double> read_angle_answer() {
  auto file = kit::LineReader::open(kAngleFile);
  std::string line;
  // Both reads fill the same string, so only the second line, the one with levels and angles, is
  // kept. A missing file or line counts as no answer and leads to the question whether to stop.
  if (!file || !kit::read_line_skipping_comments(*file, line) || !kit::read_line_skipping_comments(*file, line))
    return {-1.0, -1.0};
  std::string token;
  // The two levels come before the angles and are dropped.
  kit::take_token(line, token);
  kit::take_token(line, token);
  double angles[2];
  for (double& angle : angles) {
    kit::take_token(line, token);
    const auto value = kit::number_field(token);
    // A negative angle is the dialog's "none given"; beyond 90 degrees no failure plane exists.
    if (!value || *value > 90.0)
      kit::stop_with_error("(ERROR)-崩壊角入力プログラム(ANGLEDLG)の崩壊角が0～90度の範囲にありません.");
    angle = *value;
  }
  return {angles[0], angles[1]};
}

void exchange_failure_angles(int side, int index, double first, double second, double& top, double& bottom) {
  for (;;) {
    write_angle_request(side, index, first, second, top, bottom);
    // A dialog that could not run would be started again forever.
    const RunResult dialog = run_program("ANGLEDLG.EXE");
    // Exit codes 0 and 1 are treated alike, as the file decides. If the dialog leaves it
    // untouched, the negative angle of the request is read back and counts as none given.
    if (!dialog.exited_with(0) && !dialog.exited_with(1))
      kit::stop_with_error("(ERROR)-崩壊角入力プログラム(ANGLEDLG)を実行できません.");
    std::tie(top, bottom) = read_angle_answer();
    // One negative angle is enough to ask again.
    if (top >= 0 && bottom >= 0) return;
    const BoxAnswer answer = message_box("ﾒｯｾｰｼﾞ", "計算を終了します.",
                                         {BoxIcon::Exclamation, BoxButtons::OkCancel, BoxAnswer::Cancel, true});
    // Any other answer repeats the loop, and the next request carries the angles just read.
    if (answer == BoxAnswer::Ok) kit::stop_engine(1);
  }
}

void ask_passive_failure_angles(int situation, double top_level, double bottom_level, double& zeta_top,
                                double& zeta_bottom) {
  // Only positive angles are converted; a negative one is a mark for "none" and is passed on as it
  // is. An angle of 0.7854 is sent as about 45.
  double top = zeta_top > 0 ? kit::degrees(zeta_top) : zeta_top;
  double bottom = zeta_bottom > 0 ? kit::degrees(zeta_bottom) : zeta_bottom;
  exchange_failure_angles(0, situation, top_level, bottom_level, top, bottom);
  zeta_top = kit::radians(top);
  zeta_bottom = kit::radians(bottom);
}

void calc_passive_layer_angles(int situation, int first_row, CaseTables& t, double clay_angle_persistent,
                               double clay_angle_seismic, int okabe_passive) {
  // The last row only closes the column and gets no angles or pressure.
  for (int i = std::max(first_row, 0); i + 1 < t.passive_count; ++i) {
    PassiveLayerRow& row = t.passive[i];
    PassivePressureRow& pressure = t.passive_pressure[i];
    const double beta = row.ground_slope, phi = row.friction_angle, psi = row.wall_angle;
    const double delta = row.wall_friction[situation];
    // Type 3 gets angles and coefficients like type 0, but its intensity is set to 0.
    if (row.soil_type == 0 || row.soil_type == 3) {
      // Both failure angles before both coefficients: the questions of a negative
      // root come in this order, and a scripted answer file follows it.
      for (int k = 0; k < 2; ++k)
        row.failure_angle[k] =
            kit::round_angle(calc_sand_failure_angle({beta, phi, delta, psi, row.seismic_angle[k]}, 1), 1);
      for (int k = 0; k < 2; ++k)
        pressure.coefficient[k] = calc_passive_coefficient({beta, phi, delta, psi, row.seismic_angle[k]});
      for (int k = 0; k < 2; ++k)
        pressure.intensity[k] =
            row.soil_type == 0
                ? calc_sand_pressure_intensity(pressure.coefficient[k], row.overburden[k], row.surcharge[k], psi, beta)
                : 0.0;
      continue;
    }
    double zeta[2];
    if (situation == kPersistent) {
      zeta[0] = zeta[1] = kit::radians(clay_angle_persistent);
    } else if (okabe_passive != 0) {
      // The seismic angle of clay depends on depth, so top and bottom are solved separately; the
      // other branches use one entered angle for both.
      const double levels[2] = {row.top_level, row.top_level - row.thickness};
      for (int k = 0; k < 2; ++k)
        zeta[k] = calc_clay_seismic_failure_angle(
            nullptr, 1, {levels[k], row.overburden[k], row.surcharge[k], row.cohesion[k], -row.seismic_angle[k]},
            {1, -1, clay_angle_seismic});
    } else {
      zeta[0] = zeta[1] = kit::radians(clay_angle_seismic);
    }
    // Either negative angle triggers the question, and the answer replaces both. A persistent case
    // never asks.
    if (situation == kSeismic && (zeta[0] < 0 || zeta[1] < 0))
      ask_passive_failure_angles(situation, row.top_level, row.top_level - row.thickness, zeta[0], zeta[1]);
    for (int k = 0; k < 2; ++k) {
      row.failure_angle[k] = kit::round_angle(zeta[k], 1);
      // The clay pressure does not use the failure angle, so an angle typed in by the user changes
      // the stored angle but not the intensity.
      pressure.intensity[k] = calc_clay_passive_pressure(row.overburden[k], row.surcharge[k], row.cohesion[k]);
    }
  }
}

}  // namespace kpz::ep
