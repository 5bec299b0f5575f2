#pragma once
// The proposed-model conditions: the analysis conditions the frame-model programs
// need beyond the input pages, their project companion <folder><base>.ECJ and the
// work file CECJDATA (same contents), and the analysis values of PARICAL.DAT.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/model/design_data.h"
#include "platform/textio.h"

namespace kpz {

struct ProposedModelParams {
  // The seismic-coefficient trial; never in the files.
  double kh_trial_start = 0;
  double kh_trial_end = 0;
  double kh_trial_pitch = 0;
  std::int16_t kh_trial_on = 0;

  // Values 1 to 34 of the file form, in their order.
  std::int16_t wall_method = 2;      // 0 C-type ground, 1 S-type ground, 2 Rowe's method
  double rowe_subgrade_modulus = 0;  // MN/m3
  std::int16_t wall_kc_method = 0;   // 0 given, 1 from the mean N value, 2 from the increase rate of N
  double wall_kc_direct = 0;
  double wall_n_mean = 0;
  double wall_n_increase = 0;
  std::int16_t wall_k_reduction = 0;
  std::int16_t anchor_method = 0;     // 0 C-type ground, 1 S-type ground, 2 Chang's method
  std::int16_t anchor_kh_method = 0;  // codes of HikaeJk.kh_method
  double anchor_kh_direct = 0;
  double anchor_n_yokoyama = 0;
  double anchor_n_1500n = 0;
  double anchor_n_road_bridge = 0;
  double anchor_n_fukuoka_uto = 0;
  double anchor_n_correlation = 0;
  double anchor_cohesion = 0;
  double anchor_e0 = 0;
  double anchor_loading_width = 0;          // BH, m
  std::array<double, 3> anchor_kh_alpha{};  // [0] persistent, [1] variable
  std::int16_t anchor_kc_method = 0;
  double anchor_kc_direct = 0;
  double anchor_n_mean = 0;
  double anchor_n_increase = 0;
  std::int16_t anchor_k_reduction = 0;
  double slab_moment_of_inertia = 0;  // cm4/m
  double tie_young_modulus = 0;       // kN/mm2
  double tie_area = 0;                // mm2
  std::int16_t rowe_dr_method = 2;
  std::int16_t embedded_pressure_pattern = 3;
  std::int16_t seabed_pressure_choice = 1;
  double k0 = 0.5;
  std::int16_t embedment_decision = 2;
  std::int16_t section_state = 1;
};

struct PariCalParams {
  double DelDD = 0.1;
  double TLEM = 0.01;
  double TLERF = 0.01;
  double initial_embedment_ratio = 0.5;
};

// The program's one record of each, as the dialog and the runs share them.
ProposedModelParams& proposed_model_params();
PariCalParams& pari_cal_params();

inline constexpr int kEcjValueCount = 34;
// Values an .ECJ file of an older version ends after.
inline constexpr int kEcjOldValueCount = 28;

// Values 29 to 34 as a file that ends after value 28 leaves them.
void set_later_defaults(ProposedModelParams& params);
// Values 1 to 34 with no .ECJ file for the project, from the design data.
void set_proposed_model_defaults(ProposedModelParams& params, const DesignData& data);
// The anchorage values of the anchor sheet pile or vertical pile page.
void take_anchorage_page(ProposedModelParams& params, const HikaeJkRecord& hikae);

// The 35 lines of the file form: the result path, then values 1 to 34.
std::vector<std::string> ecj_lines(std::string_view result_path, const ProposedModelParams& params);

// Reads values 1 to 34 (or 1 to 28 and the later defaults) into params. An error
// text, empty on success, names what is wrong: fewer than 28 values, a value
// that is no number or an integer out of range. On error params is unchanged.
std::string read_ecj_file(const std::filesystem::path& file, ProposedModelParams& params);
// Writes the 35 lines atomically. An error text, empty on success.
std::string write_ecj_file(const std::filesystem::path& file, std::string_view result_path,
                           const ProposedModelParams& params, WriteKind kind = WriteKind::Exchange);

// The 11 lines of PARICAL.DAT with the flag and the four values.
std::vector<std::string> parical_lines(std::int16_t flag, const PariCalParams& params);
// The four values of lines 4, 6, 8 and 10. An error text, empty on success; on
// error params is unchanged.
std::string read_parical_values(const std::filesystem::path& file, PariCalParams& params);
std::string write_parical_dat(const std::filesystem::path& file, std::int16_t flag, const PariCalParams& params);

// Before the conditions dialog: the project's .ECJ file (AppState.project_folder
// and project_name) or the defaults, then the analysis values of PARICAL.DAT in
// the work folder. A damaged .ECJ or an unreadable PARICAL.DAT is named in a box;
// the defaults, or the values held so far, apply.
void load_pari_jk();

// The result file of the single run, line 1 of both files: the project's folder
// and name followed by "_pari.CSV".
std::string single_run_result_path();

// The preconditions of the single run, in their order: the refusal message of the
// first that holds, nullopt when the proposed model supports the design.
std::optional<std::string> proposed_model_refusal(const DesignData& data, const ProposedModelParams& params);

// The preconditions of the seismic-coefficient trial with the proposed model, in
// their order. Unlike the single run it takes the ship's tractive force and every
// tie member: a tie other than a tie rod enters the frame with the stiffness of
// the conditions dialog, so it needs an area there.
std::optional<std::string> proposed_trial_refusal(const DesignData& data, const ProposedModelParams& params);

// The .ECJ companion and CECJDATA (work folder) with the result path on line 1.
// An error text, empty on success.
std::string write_proposed_model_files(const std::filesystem::path& work, const std::string& companion,
                                       const std::string& result_path, const ProposedModelParams& params);

}  // namespace kpz
