#pragma once
// The material values of the section check and the check of one candidate row:
// design stress from the maximum moment against the design yield strength
// (steel), or the moment against the section's resistance (PC sheet piles, piles).

#include "engines/embedment/results.h"
#include "engines/embedment/section_table.h"

namespace kpz::emb {

// Steel walls (kinds 1, 2, 3, 4, 10) corrode and are checked by stress; every
// other kind is not.
int non_steel_flag(int kind);

// The material inputs of the check routines.
struct MaterialInputs {
  int kind = 0;              // SectionKind
  int non_steel = 0;
  int stage = 0;             // GAIRYOK header: 1 construction stage only
  int grade_switch = 0;      // "$許容応力SW", 1-based
  double yield_given[2] = {};        // "$降伏応力度" of each situation
  double construction_allowable = 0.0;  // "$許容応力[施工時]"
  double young_mantissa = 0.0, young_exponent = 0.0;
};

// The yield strengths (N/mm²) of the record; ends the program on a grade the
// kind does not have. design_code does not change the result.
void check_material_switch(int design_code, const MaterialInputs& in, SectionRecord& record);
// Stores the factors and design strength[i] = round1(yield strength[i] x factor[i]).
void apply_partial_factors(const double factors[3], SectionRecord& record);
// E (kN/mm²) with its mantissa and exponent.
void get_strength_value(int design_code, const MaterialInputs& in, SectionRecord& record);
// Non-steel rows: the strengths become the row's resistance values times f.
void calc_section_resistance_vector(const SectionTableRow& row, const MaterialInputs& in, double strengths[3],
                                    double f);
// The pile kind code of the section record.
int pile_kind_code(int kind, const SectionTableRow& row);
// The row's values into the record (kind code, flags, name, the fourteen
// section values, corrosion coefficients, width) with the corrosion rates and life.
void copy_row_to_section_record(const SectionTableRow& row, int kind, const double corrosion_rate[2],
                                double service_life, SectionRecord& record);
// 0 when the row passes, 1 when it fails. Uses mmax_rowe with the Rowe switch.
// Moments are compared by their size whatever the sign.
int check_section_stress(SectionRecord& record, int non_steel, int rowe_switch, int situation_count,
                         const double stress_factors[2]);

}  // namespace kpz::emb
