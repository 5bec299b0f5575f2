#pragma once
// The frame solver's number field: Fortran's Ew.d edit descriptor.

#include <string>

namespace kpz {

// Right-aligned in `width` characters: a minus sign for negative values, "0.",
// `digits` mantissa digits rounded to nearest, "E", the exponent's sign and two
// digits; an exponent beyond ±99 takes three digits and no "E". Zero is
// "0.000…E+00"; a result wider than the field is all asterisks, as Fortran writes it.
// E15.7 (the frame solver's files): 12.5 → "  0.1250000E+02".
std::string format_fortran_e(double value, int width = 15, int digits = 7);

}  // namespace kpz
