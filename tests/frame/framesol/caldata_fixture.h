#pragma once
// Hand-written CALDATA in the writer's layout: every group on its own line,
// reals with six decimals. Defaults describe a 10 m wall (tie at 8 m) with an
// anchor sheet pile 20 m behind it, linear springs, no loads.

#include <array>
#include <cmath>
#include <memory>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/framesol/caldata.h"
#include "frame/framesol/mesh.h"
#include "frame/framesol/model.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "tests/support/scratch.h"

namespace kpz::test {

struct Caldata {
  std::string title = "RESULT.csv";
  double trial_step = 0.1, trial_tolerance = 0.001, iteration_tolerance = 0.0001;
  std::vector<std::pair<double, double>> point_loads;         // level, kN per tie
  std::vector<std::array<double, 4>> distributed_loads;       // upper level, intensity, lower level, intensity
  int embedded_pattern = 3;
  std::array<double, 5> embedded_coef{18.0, 0.3, 0.5, 20.0, 5.0};
  int model_type = 1;
  double wall_top = 10.0;
  double embedment = 7.3, start_ratio = 0.5;
  double wall_tie_level = 8.0;
  // Types 1 and 2: head, toe, tie on the anchorage. Type 3: head, toes, angles.
  double head = 8.0, toe = -2.0, anchorage_tie = 8.0;
  double toe_a = -12.0, toe_b = -12.0, angle_a = 15.0, angle_b = 10.0;
  double tie_spacing = 1.6, tie_modulus = 200.0, tie_area = 20.0, tie_length = 20.0;
  int wall_spring_model = 3, reaction_depth_mode = 2;
  double wall_k = 5000.0, wall_modulus = 200.0, wall_inertia = 20000.0;
  int anchor_spring_model = 3;
  double anchor_k = 4000.0, anchor_k_b = 3000.0, anchor_modulus = 200.0;
  double anchor_inertia = 10000.0, anchor_inertia_b = 8000.0;
  double anchor_width = 50.0, anchor_width_b = 60.0;
  double area_a = 150.0, area_b = 120.0;

  std::string text() const {
    std::string s = title + "\r\n";
    auto line = [&s](std::string text) { s += text + "\r\n"; };
    // A tolerance too small for six decimals goes in exponent form, which the reader takes.
    auto control = [](double v) { return v != 0 && std::abs(v) < 0.000001 ? c_format("%e", v) : c_format("%f", v); };
    line(control(trial_step));
    line(control(trial_tolerance));
    line(control(iteration_tolerance));
    line(c_format("%d", static_cast<int>(point_loads.size())));
    for (auto [z, p] : point_loads) line(c_format("%f %f", z, p));
    line(c_format("%d", static_cast<int>(distributed_loads.size())));
    for (auto& r : distributed_loads) line(c_format("%f %f %f %f", r[0], r[1], r[2], r[3]));
    line(c_format("%d", embedded_pattern));
    line(c_format("%f %f %f %f %f", embedded_coef[0], embedded_coef[1], embedded_coef[2], embedded_coef[3], embedded_coef[4]));
    line(c_format("%d", model_type));
    line(c_format("%f", wall_top));
    line(c_format("%f %f", embedment, start_ratio));
    line(c_format("%f", wall_tie_level));
    if (model_type == 3) {
      for (double v : {head, toe_a, toe_b, angle_a, angle_b, head}) line(c_format("%f", v));
    } else {
      for (double v : {head, toe, anchorage_tie}) line(c_format("%f", v));
    }
    for (double v : {tie_spacing, tie_modulus, tie_area, tie_length}) line(c_format("%f", v));
    line(c_format("%d", wall_spring_model));
    if (wall_spring_model == 4) line(c_format("%d", reaction_depth_mode));
    for (double v : {wall_k, wall_modulus, wall_inertia}) line(c_format("%f", v));
    line(c_format("%d", anchor_spring_model));
    if (model_type == 3) {
      for (double v : {anchor_k, anchor_k_b, anchor_modulus, anchor_inertia, anchor_inertia_b, anchor_width,
                       anchor_width_b, area_a, area_b})
        line(c_format("%f", v));
    } else {
      line(c_format("%f", anchor_k));
      line(c_format("%f", anchor_modulus));
      line(c_format("%f", anchor_inertia));
      if (model_type == 1) line(c_format("%f", anchor_width));
    }
    return s;
  }
};

// The model read from the fixture, mesh included.
inline std::unique_ptr<framesol::FrameModel> built_model(const Caldata& c, framesol::ControlValues* control = nullptr) {
  auto model = std::make_unique<framesol::FrameModel>();
  framesol::ControlValues values = framesol::parse_caldata(*model, c.text());
  values.upper_load_piece_count = framesol::build_mesh(*model);
  if (control) *control = values;
  return model;
}

// The reason of the stop a routine ended with, empty when it returned.
template <class F>
std::string stop_reason(F f) {
  try {
    f();
  } catch (const framesol::FrameStop& stop) {
    return stop.reason;
  }
  return {};
}

}  // namespace kpz::test
