#pragma once
// Earth-pressure coefficients, failure angles and intensities of sandy and clay
// layers. Angles in radians; coefficients come rounded to 4 decimals and
// intensities to 3. Routines that meet a negative radicand ask the engineer.

#include <filesystem>

namespace kpz::ep {

// NENRTFU.DAT: one line per clay point whose negative radicand the engineer accepted.
class ClayAngleLog {
 public:
  explicit ClayAngleLog(std::filesystem::path file);
  // Creates the file empty; ends the program with its box when that fails.
  void start();
  // Appends the level of the point ("%1.3lf").
  void append(double level);

 private:
  std::filesystem::path file_;
};

// The angles of the seismic-coefficient formulas (radians): ground slope beta,
// shear resistance phi, wall friction delta, wall inclination psi and the seismic
// composite angle theta.
struct WallAngles {
  double beta, phi, delta, psi, theta;
};

// Failure angle zeta of a sandy layer; side 0 active, any other passive. 0.0 when
// the engineer accepts a negative radicand.
double calc_sand_failure_angle(const WallAngles& angles, int side);

// Horizontal coefficients K cos(delta + psi) by the seismic-coefficient method.
double calc_active_coefficient(const WallAngles& angles);
double calc_passive_coefficient(const WallAngles& angles);

// K (overburden + q cos psi / cos(psi - beta)).
double calc_sand_pressure_intensity(double k, double overburden, double q, double psi, double beta);

// Seismic failure angle of a clay point: method 0 the port-standard method, any
// other the Okabe formula. Returns -1.0 when the cohesion is too small, or the
// negative radicand when there is no root (callers treat any negative value as no
// angle). With show 1 the engineer is told; with the port-standard method a Yes
// is logged and a No ends the program. formula_rule 3 gives the specified angle
// (degrees) with the port-standard method.
struct ClayPoint {
  double level, overburden, q, c, theta;
};
struct ClayAngleRule {
  int method, formula_rule;
  double specified_angle;  // degrees
};
double calc_clay_seismic_failure_angle(ClayAngleLog* log, int show, const ClayPoint& point, const ClayAngleRule& rule);

inline constexpr double kNotComputed = -99999.9;

// Active intensity of a clay point by the comparison method: both candidates
// (kNotComputed when not formed) go to term1 and term2, the larger computed one is returned.
struct ClayPressureInput {
  int situation;
  double depth;  // below the design seabed
  double overburden, q, c, zeta, theta;
  int point;  // 0 layer top, 1 layer bottom
  int persistent_rule;
  double kc;
  int formula_rule, clay_method;
  double cohesion_factor;
};
double calc_clay_seismic_pressure(const ClayPressureInput& input, double& term1, double& term2);

// Adjusts the two intensities of a clay layer between the design seabed and 10 m below it
// (seismic situation only).
void interpolate_clay_pressure_dl10(int situation, double top_level, double thickness, double intensity[2],
                                    double dl_value, double seabed_level, int clay_method, int compare_upper,
                                    int compare_lower);

// Overburden + q + 2c.
double calc_clay_passive_pressure(double overburden, double q, double c);

}  // namespace kpz::ep
