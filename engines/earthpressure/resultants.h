#pragma once
// Ground-reaction and net load tables of a case, the triangle pieces of the net
// loads with their forces and moments, the resultants with their action height,
// and the cut of the loads above the tie.

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/load_tables.h"
#include "engines/earthpressure/virtual_seabed.h"

namespace kpz::ep {

inline constexpr int MAX_TRIANGLE_PIECES = 100;

// A row describes the segment from its level down to the next row's level.
struct NetPressureRow {
  double level;
  double top;     // kN/m2
  double bottom;  // kN/m2
};

struct NetPressureTable {
  NetPressureRow rows[MAX_LOAD_ROWS];
  int count;
};

// One triangle of a trapezoidal load: kind 1 the upper (carrying the top
// intensity), 0 the lower (carrying the bottom intensity).
struct TrianglePiece {
  int kind_word;  // always 0
  double centroid_intensity;
  double centroid_level;
  double arm;        // reference level - centroid level, m
  double intensity;  // kN/m2
  double height;     // m
  double force;      // kN/m
  double moment;     // kN.m/m
};

struct OtherForceResult {
  double arm;           // reference level - action level, m
  double design_force;  // kN/m
  double moment;        // kN.m/m
};

// Rebuilt for every case; the totals start afresh with every calculation.
struct LoadResultants {
  double earth_force;
  double earth_moment;
  double total_force;   // earth pressure and the other forces
  double total_moment;
  double action_height;
  int piece_count;
};

struct ResultantTables {
  NetPressureTable active_reaction;
  NetPressureTable passive_reaction;
  NetPressureTable net;
  TrianglePiece pieces[MAX_TRIANGLE_PIECES];
  OtherForceResult forces[MAX_EXTERNAL_FORCES];
  LoadResultants resultants;
};

void clear_resultant_tables(ResultantTables& tables);

// Active sum earth + residual water + hydrodynamic + extra at the top ([0]) or
// bottom ([1]) of active load row i.
double active_load_sum(const ActiveLoadRow& row, int end);

// Both ground-reaction tables from the load tables, split at every candidate
// level that lies strictly inside a segment.
void build_ground_reaction_tables(const LoadTables& loads, const VirtualSeabedCandidates& candidates,
                                  ResultantTables& tables);

// Net load = active - passive from the seabed row down; with deflection_method 0
// (free earth support) never below 0.
void build_net_load_table(int deflection_method, int seabed_row, ResultantTables& tables);

// Per other external force its arm, design force and moment; sets the totals to
// the sums over these forces.
void calc_other_force_resultants(const ExternalForces& forces, double factor, double reference_level,
                                 ResultantTables& tables);

// Triangle pieces of the net loads down to the virtual seabed, their sums, the
// totals and the action height. A total force of zero has no action height and
// ends the program with its error box.
void calc_earth_pressure_resultants(double virtual_seabed_level, double reference_level, ResultantTables& tables);

// The trapezoid between the two levels split along its diagonal into at most two pieces.
void split_trapezoid_load(const double intensity[2], const double levels[2], double reference_level,
                          ResultantTables& tables);

// Stores one piece from the three corners of its triangle; a 101st piece ends the program.
void store_triangle_piece(int kind, const double intensities[3], const double levels[3], double reference_level,
                          ResultantTables& tables);

// The means of the two triples, each rounded to 3 decimals (a triangle's centroid).
void calc_third_points(const double a[3], const double b[3], double& mean_a, double& mean_b);

// round(intensity x height x (1 for shape 1, a rectangle; else 0.5, a triangle), 3).
double calc_block_resultant(int shape, double intensity, double height);

// round(force x arm, 3).
double calc_force_moment(double force, double arm);

// Drops the rows whose segments lie wholly above the tie level from the active
// load table, the active ground-reaction table and the net load table; the seabed
// row keeps naming the row that begins at the design seabed.
void cut_loads_above_tie(double tie_level, LoadTables& loads, ResultantTables& tables);

}  // namespace kpz::ep
