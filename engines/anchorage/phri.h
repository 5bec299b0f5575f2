#pragma once
// Anchor sheet piles and vertical piles by the PHRI method: a free-head pile in
// ground whose reaction grows with the square root of the displacement,
// p = k B y^0.5 (C-type ground) or p = k B x y^0.5 (S-type ground), loaded by the
// tie force T at the height h0 above the ground. Without protrusion the results
// follow from closed formulas in log form; with protrusion they are read from
// the standard curves CGATA.MST and SGATA.MST through log Ts. Rows, checks and
// lengths as in Chang's method. Lengths m, forces kN, moments kN·m, E I kN·m2.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engines/anchorage/chang.h"

namespace kpz::hke {

// Exponents a, b, c of E I, kB and T, the divisor n and the constant C of one
// quantity: 10^((±a log EI − b log kB + c log T) / n + C).
struct PhriTerm {
  int a = 0, b = 0, c = 0;
  double constant = 0;
};

struct PhriCoefficients {
  PhriTerm displacement, slope, moment, lm1;
  int n = 0;
};

// "$控え矢板計算SW" 1 (C-type) or 2 (S-type); another value ends the run.
PhriCoefficients phri_coefficients(int method);

// The section part and the lengths are those of Chang's record; the PHRI values besides.
struct PhriRecord {
  ChangRecord base;
  double k_base = 0;
  ByCase k_factor{}, k_factored{}, k_design{};
  double ei[4] = {};  // E I: before corrosion Ri, Re; after corrosion Ri, Re
  double kb[3][2] = {};
  ByCase deflection{};  // cm
  ByCase slope{};       // rad at the ground, 0 with protrusion
};

// Two rows of a standard curve around log Ts: row A (column 1 >= log Ts) and row B.
struct CurveRows {
  double a[7] = {}, b[7] = {};
};

// Per case, for the combinations [2i + j] (i = 0 width B1 before corrosion, 1 width
// B2 after; j = 0 E I by Ri, 1 by Re): log Ts and the rows found.
struct PhriLookupRecord {
  double log_ts[4] = {};
  CurveRows rows[4];
};

struct PhriLogRecord {
  double h0 = 0, log_h0 = 0;
  double ei[4] = {}, log_ei[4] = {};
  double kb[2] = {}, log_kb[2] = {};
  double g[4] = {}, h[4] = {}, j[4] = {}, i[4] = {};
  double col3[4] = {}, col4[4] = {}, col5[4] = {}, col7[4] = {}, col2[4] = {}, col6[4] = {};
  double p3[4] = {}, p4[4] = {}, p5[4] = {}, p7[4] = {}, p2[4] = {};
  double m[4] = {}, lm1[4] = {}, y5[4] = {}, slope[4] = {}, y2[4] = {};
};

// The rows of a standard curve in file order, up to the first unusable row.
struct StandardCurve {
  std::vector<std::array<double, 7>> rows;
};

struct PhriState {
  PhriRecord record;
  PhriCoefficients coefficients;
  std::array<PhriLookupRecord, 3> lookup{};
  std::array<PhriLogRecord, 3> logs{};
  int decimals = 3;  // of every logarithm and interpolated value (KOKENSW.DAT)
  // CGATA.MST and SGATA.MST as read at their first lookup: a protrusion search
  // looks them up hundreds of times, and the files do not change during a run.
  // Shared by the copies the searches make.
  std::array<std::shared_ptr<const StandardCurve>, 2> curves{};
};

// round(a − b + 2c, d)
double phri_log_term(double a, double b, double c, int decimals);
// round((b − c) e / f + a, d): linear in log Ts between two rows.
double interpolate_log_value(double a, double b, double c, double e, double f, int decimals);

// The usable rows of a standard curve file's bytes: a garbled or short row and
// every row after it are left out, as a lookup never reaches past it.
StandardCurve parse_standard_curve(const std::string& bytes);
// The rows around v: row A the last of the leading rows whose column 1 >= v, row B
// the row after them. 0 found; 1 when v lies above the first row or not above the last.
int find_curve_rows(const StandardCurve& curve, double v, CurveRows& rows);
// The same from the file's bytes (tests).
int find_standard_curve_rows(const std::string& bytes, double v, CurveRows& rows);
// The rows around v from CGATA.MST (table 1) or SGATA.MST (2) in the current
// folder, read into s at the first lookup. A file that cannot be opened ends the run.
int read_standard_curve_rows(PhriState& s, int table, double v, CurveRows& rows);

// Fills ei of the record from the reduced moments of inertia and E.
void fill_phri_section_values(const HkeConditions& c, const emb::SectionTableRow& row, PhriRecord& r);
// The log record of case k from the standard curves; 1 when log Ts is outside them.
int calc_phri_chart_values(const HkeConditions& c, int k, int mode, PhriState& s);
// One case; 1 when log Ts is outside the standard curves.
int calc_phri_case(const HkeConditions& c, int k, int mode, bool pc, PhriState& s);
// Every case of the run; 0, or 1 + k of the first case whose curves failed.
int calc_phri_cases(const HkeConditions& c, int mode, bool pc, PhriState& s, ChangVerdict& verdict);

// The whole method over the section table. A case whose log Ts falls outside the
// curves asks whether to go on with its protrusion 0 (c's and the record's);
// No ends the run. Returns 1 when the last row tried was too corroded.
int calc_anchor_pile_phri(ChangSetup& setup, HkeConditions& c, int mode, std::string& trl, PhriState& s,
                          bool& passed);
// The PHRI row set-up: the row of Chang's method without its kh, then the PHRI section values.
int set_up_phri_row(ChangSetup& setup, std::size_t i, const ByCase& protrusion, PhriRecord& r,
                    emb::CorrosionDepths& depths);

}  // namespace kpz::hke
