#pragma once
// GAIRYOK.DAT, the loads EPCALC hands on: one block per situation and case,
// read in three parts. Every level is turned into a depth as it is read.

#include <string>

#include "engines/embedment/load_records.h"
#include "engines/kit/readers.h"

namespace kpz::emb {

inline constexpr const char* kGairyokFileName = "GAIRYOK.DAT";

// The data lines of GAIRYOK.DAT ("$" lines skipped). A count over its table, or a
// file that ends before a value, ends the program with its error box: nothing is
// stored past a table and no value is taken from a repeated line.
class GairyokReader {
 public:
  explicit GairyokReader(kit::LineReader lines);
  // The first data line: the header value (EPCALC writes 0).
  int header();
  // The hydrodynamic-pressure flag, the other forces and the two embedment tables.
  int read_embedment_block(PressureTable& active, PressureTable& passive, OtherForceSet& forces);
  // Free-earth-support method: the ground-reaction tables, the moment data and the virtual seabed.
  void read_stress_block(PressureTable& active, PressureTable& passive, LoadTable& reaction,
                         VirtualSeabedRecord& virtual_seabed);
  // Deflection-curve method: the load table with every other-force depth made a
  // row boundary. Returns the number of rows inserted above the loads.
  int read_deflection_block(LoadTable& table, const OtherForceSet& forces);

 private:
  std::string data_line();
  int integer();
  int count(int capacity);
  // n blank-separated values of the next data line.
  void values(double* out, int n);
  void pressure_table(PressureTable& table);

  kit::LineReader lines_;
  std::string buffer_;
};

}  // namespace kpz::emb
