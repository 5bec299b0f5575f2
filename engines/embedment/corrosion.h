#pragma once
// Corrosion of the front wall and the anchor piles: the corrosion depths of the
// two zones (0 in sea water, 1 in the seabed mud layer) and the section values
// after corrosion by the rule of the section kind.

#include <string>

#include "engines/embedment/section_table.h"

namespace kpz::emb {

struct CorrosionInputs {
  int not_corroded = 0;   // the non-steel flag
  int added = 0;          // the row's added flag
  int design_code = 0;    // 1, 2: from rates and life; other: the allowances
  int stage = 0;          // 1: construction stage only
  int mud_zone_only = 1;
  double rate[4] = {};    // mm/year: sea zone 0, sea zone 1, land zone 0, land zone 1
  double service_life = 0.0;
  int protection = 0;     // 0 none, 1 zone 0, 2 zone 1, 3 both
  double protection_rate = 0.0, protection_life = 0.0;
  double allowance_water = 0.0, allowance_land = 0.0;  // mm
  double reduction_rate[2] = {};                       // percent
};

struct CorrosionDepths {
  double corrosion[4] = {};  // t1 of zone 0, 1; t2 of zone 0, 1 (mm)
  int swapped[2] = {};       // 1: the land side of the zone corrodes more
  int case_code = 0;         // -1 nothing to check, 0 zones differ, 1 one corrosion for both
};

// Ends the program with its error box on a protection life over the service
// life or protection of zone 0 only when only the mud layer is checked.
CorrosionDepths check_corrosion_protection(const CorrosionInputs& in);

// What the corrosion rules of a table need besides the row.
struct CorrosionMaterial {
  int kind = 0;            // SectionKind
  int not_corroded = 0;    // the non-steel flag
  double young = 0.0;      // kN/mm²
  int corrosion_switch = 0;    // "$腐食SW"
  int significant_digits = 0;  // "$有効桁数"
  double reduction_rate[2] = {};  // percent, zone 0 and zone 1
};

// Fills values [1] (zone 0) and [2] (zone 1) of the row's Z, I, E I and area,
// its modulus ratios and unrounded Z; ratio receives t2/t1 of the two zones.
// Returns 1 when a corroded Z comes out below 0.0001 (the row cannot be used).
int calc_corroded_section(SectionTableRow& row, const CorrosionMaterial& m, const double t1[2], const double t2[2],
                          double ratio[2]);

// False when the joint's formula needs a larger diameter than the pipe has.
bool joint_fits_pipe(double outer_diameter, double joint);

// A steel pipe (D, t, t1, t2 in mm). pile: 0 wall (per metre), 1 pile; mode: 0
// nominal (per pile, no corrosion), 1 corroded. Returns 1 when Z < 0.0001.
int calc_corroded_pipe_section(int pile, double young, int mode, double outer_diameter, double thickness, double t1,
                               double t2, double joint, double& modulus, double& inertia, double& rigidity,
                               double& pitch, double& ratio, double& area);

// An H section (mm) losing c mm on every face. Returns 1 when Z < 0.0001.
int calc_corroded_h_section(double young, double height, double flange_width, double web_thickness,
                            double flange_thickness, double c, double& modulus, double& inertia, double& rigidity,
                            double& ratio, double& area);

struct SheetPileCorrosion {
  double modulus, inertia, rigidity, modulus_ratio, ratio, raw_modulus;
};
// A U/Z sheet pile by the catalogue's coefficients, or an added one by its
// reduction rate. area is in/out. Returns 1 when Z < 0.0001.
int calc_corroded_sheet_pile_section(double young, int added, double z0, double i0, double t1, double t2,
                                     const double coefficients[5], double height, double reduction_rate,
                                     int corrosion_switch, int significant_digits, SheetPileCorrosion& out,
                                     double& area);

// x cut to its leading digits (digits > 0 only): 1234.56 to 3 digits is 1230.
double cut_to_digits(double x, int digits);

// Warns (Yes/No, No ends the program) when the adopted steel sheet pile lies
// outside what its catalogue's coefficients cover. 0 nothing said, 1 the user went on.
int confirm_corrosion_limits(double t1_max, double z_min, int case_code, int kind, int added, double t1,
                             double corroded_modulus, const std::string& name);

}  // namespace kpz::emb
