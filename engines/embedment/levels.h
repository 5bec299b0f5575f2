#pragma once
// Levels (m, positive upwards, as the files carry them) and depths below a datum
// (m, positive downwards, as the calculations use them), and the small numeric
// helpers that NEIRE, HIKAE and the report writers share.

#include "engines/embedment/load_records.h"

namespace kpz::emb {

// The run-wide datum; each program sets it before its first conversion (NEIRE:
// the tie attachment level).
void set_datum(double datum);
double datum();

double level_to_depth(double level);  // datum - level, for every level read
double depth_to_level(double depth);  // datum - depth, for every depth written

// y = y1 + (x - x1)(y2 - y1)/(x2 - x1). Over a zero length (|x2 - x1| < 1e-15)
// there is no line to follow: the program ends with its error box.
double interpolate_linear(double x1, double y1, double x2, double y2, double x);

// x to the integer power n by binary exponentiation; n < 0 gives 1 / x^|n|.
double power_int(double x, int n);

// The whole table, every row whatever the count.
void copy_load_table(const LoadTable& source, LoadTable& target);

}  // namespace kpz::emb
