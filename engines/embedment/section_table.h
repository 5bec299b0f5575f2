#pragma once
// The candidate-section tables of the front wall (NEIRE) and of the anchor piles
// (HIKAE): rows from the installed catalogues, the user's added sections or the
// pipe and H-pile lists, in the order the section check tries them.

#include <string>
#include <vector>

namespace kpz::emb {

inline constexpr int kMaxSteelSheetPileRows = 20;
inline constexpr int kMaxPipeRows = 16;
inline constexpr int kSectionRowNameBytes = 67;

// Section kinds ("$矢板の指定方法").
enum SectionKind : int {
  kKindUCatalogue = 1,
  kKindZCatalogue = 2,
  kKindChosenSteel = 3,
  kKindPipeSheetPile = 4,
  kKindPc1 = 5,
  kKindPc2 = 6,
  kKindChosenPc = 7,
  kKindHPile = 8,
  kKindPipePile = 9,
  kKindHatCatalogue = 10,
};

// One steel pipe of a list: dimensions in mm; the given I (cm4), Z (cm3), A (cm2)
// are used where greater than their thresholds.
struct PipeSpec {
  double outer_diameter, thickness, joint, inertia, modulus, area;
};

// One H pile: height, flange width, web and flange thickness (mm); I, Z, A per pile.
struct HPileSpec {
  double height, flange_width, web_thickness, flange_thickness, inertia, modulus, area;
};

// Values per metre of wall (per pile for kinds 8 and 9); [0] before corrosion,
// [1] after the corrosion of zone 0, [2] after zone 1.
struct SectionTableRow {
  int number = 0;  // -1 for a section built from dimensions
  std::string name;  // CP932, at most 67 bytes
  double section_modulus[3] = {};
  double section_modulus_raw[2] = {};
  double inertia[3] = {};
  double rigidity[3] = {};
  double thickness_ratio = 0.0;
  double modulus_ratio[2] = {};
  double z_min = 0.0, t1_max = 0.0;
  double width = 0.0;  // mm
  double area[3] = {};
  double pc_value = 0.0;
  int pc_port_type = 0;
  double pc_port_values[2] = {};
  double pitch = 0.0;  // cm
  double pile_inertia = 0.0, pile_modulus = 0.0, pile_area = 0.0;
  int added = 0;
  // Steel sheet-pile catalogue rows: the corrosion coefficients (t2/t1 = 0, 0.25,
  // 0.5, 0.75, 1.0) and the height value (mm).
  double corrosion_coefficients[5] = {};
  double height = 0.0;
  // Built rows keep what they were built from; the corrosion rules start again from it.
  PipeSpec pipe{};
  HPileSpec h_pile{};
};

// What a table is built from.
struct SectionSource {
  int kind = 0;            // SectionKind
  int u_variety = 0;       // "$Ｕ型矢板の指定方法" for kind 1
  std::vector<int> chosen;        // catalogue numbers (kinds 3 and 7)
  std::vector<int> chosen_added;  // numbers of the added-section file
  std::vector<PipeSpec> pipes;    // kinds 4 and 9
  std::vector<HPileSpec> h_piles; // kind 8
};

// The table for the source's kind, read from the current folder. young is E in
// kN/mm². Ends the program with its error box when a file is missing or holds
// what the table cannot take (a row taken whose Z, I, width or area is not above
// 0 among them); caller (0 NEIRE, 1 HIKAE) does not change the result.
std::vector<SectionTableRow> load_section_table(int caller, double young, const SectionSource& source);

// The lines of a catalogue that hold sections: neither comments ("#") nor the
// marker lines of PC catalogues ("L" or "W" in quotes). -1 when it cannot be opened.
int count_table_rows(const std::string& file_name);

struct SheetPileCorrosionData {
  double coefficients[5];
  double height, z_min, t1_max;
};
// The corrosion values of the first row with that number in YAITA.D01..D05;
// false (nothing written) when no row has it.
bool lookup_sheet_pile_row(int number, SheetPileCorrosionData& data);

// The joint label of a pipe's "$継手有効間隔" (empty for a plain spacing).
std::string joint_label(double joint);
// "φ%6.1lf x t%4.1lf %s" and "H-%6.1lfx%6.1lfx%4.1lfx%4.1lf", CP932.
std::string pipe_name(const PipeSpec& pipe);
std::string h_pile_name(const HPileSpec& pile);

}  // namespace kpz::emb
