#include "frame/framesol/program.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "frame/framesol/mesh.h"
#include "frame/framesol/springs.h"
#include "frame/framesol/stiffness.h"
#include "platform/fortran_number.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::framesol {

void stop_run(const std::string& reason, bool to_console) { throw FrameStop{reason, to_console}; }

namespace {

const char* const kErrorFile = "ERROR.txt";

// Results too small for a normal number become zero for the whole run, so a
// vanishing force or displacement prints as 0 and not as a denormal residue.
class FlushToZero {
 public:
#if defined(__x86_64__) || defined(__SSE__)
  FlushToZero() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | _MM_FLUSH_ZERO_ON); }
  ~FlushToZero() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
#endif
};

void write_error_line(const std::string& text) {
  std::string error = write_file_bytes_atomic(kErrorFile, to_cp932_lossy(text) + "\r\n");
  if (!error.empty()) std::cerr << error << std::endl;
}

void report_stop(const FrameStop& stop) {
  std::cout.flush();
  if (stop.to_console) std::cout << stop.reason << std::endl;
  write_error_line(stop.reason);
}

// The results are written all the same, so the caller reads ERROR.txt beside them.
void report_unsettled(const FrameModel& m) {
  if (m.unsettled_analyses == 0) return;
  std::string line = "(WARNING)-地盤ばねの繰返し計算が" + std::to_string(kIterationLimit) +
                     "回で収束していません.結果は収束していない解です.(D=" + format_fixed(m.unsettled_embedment, 3) +
                     " 変位の変化率" + format_fortran_e(m.unsettled_change.largest, 12, 5) + " 節点" +
                     std::to_string(m.unsettled_change.node);
  if (m.unsettled_analyses > 1) line += " 収束しなかった解析" + std::to_string(m.unsettled_analyses) + "回";
  line += ")";
  std::cout << line << std::endl;
  write_error_line(line);
}

void remove_if_file(const std::filesystem::path& path, const std::filesystem::path& caldata) {
  std::error_code ec;
  if (std::filesystem::equivalent(path, caldata, ec)) return;  // the run still has to read it
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
}

// Result files left by an earlier run must not pass for this run's when this one
// stops; called again on a stop, for what this run wrote before it.
void remove_results(const std::filesystem::path& caldata) {
  for (const char* listing : {"OUTPUT", "FORCE", "PREAC"}) remove_if_file(listing, caldata);
  auto bytes = read_file_bytes(caldata);
  if (!bytes) return;
  FrameModel title_only;
  title_only.title = bytes->substr(0, std::min(bytes->find('\n'), std::size_t{1024}));
  if (!title_only.title.empty() && title_only.title.back() == '\r') title_only.title.pop_back();
  try {
    remove_if_file(result_file_path(title_only), caldata);
    remove_if_file(trial_table_path(title_only), caldata);
  } catch (const FrameStop&) {
    // A title that is no file name stops the run when the result is written.
  }
}

}  // namespace

void analyse_embedment(FrameModel& model, double iteration_tolerance, double& reaction_depth) {
  assemble_stiffness(model);
  build_load_vector(model);
  for (int k = 0;; ++k) {
    refresh_wall_springs(model, reaction_depth, k);
    add_soil_springs(model, k);
    solve_iteration(model);
    if (test_convergence(model, k, iteration_tolerance)) break;
  }
  compute_element_forces(model);
}

TrialRow record_trial_row(const FrameModel& m, double& m2, double& g2) {
  const int upper = m.upper_element_count;
  // Only a strictly larger moment replaces the maximum: the highest of equal ones wins.
  m2 = 0;
  for (int e = upper + 1; e <= m.wall_element_count(); ++e) {
    const double moment = std::fabs(m.element_end_forces[e][2]);
    if (moment > m2) {
      m2 = moment;
      g2 = m.node_level[e];
    }
  }
  double m1 = 0, g1 = 0;
  for (int e = 1; e <= upper; ++e) {
    const double moment = std::fabs(m.element_end_forces[e][2]);
    if (moment > m1) {
      m1 = moment;
      g1 = m.node_level[e];
    }
  }
  return {m.embedment, m1, m2, tie_force(m), g1, g2};
}

void solver_main(FrameModel& model) {
  remove_results("CALDATA");
  const ControlValues control = read_caldata(model);
  std::vector<TrialRow> trial_table;
  double previous_m2 = 0, g2 = 0, reaction_depth = 0;
  for (int trial_number = 1;; ++trial_number) {
    analyse_embedment(model, control.iteration_tolerance, reaction_depth);
    if (model.trial_mode == 0) break;
    double m2 = 0;
    trial_table.push_back(record_trial_row(model, m2, g2));
    const double change = std::fabs(1.0 - previous_m2 / m2);
    if (control.trial_tolerance > change && std::fabs(g2) > 0.000001) break;
    if (model.embedment >= model.wall_top_level) break;
    // A step that does not lead to the wall top would need rows without end.
    if (trial_number == kMaxTrialRows)
      stop_run("根入れ長の試行が" + std::to_string(kMaxTrialRows) + "回を超えるので計算終了");
    std::cout << '\n' << c_format("%12d", trial_number) << format_fortran_e(change, 12, 5) << '\n';
    previous_m2 = m2;
    model.embedment += control.trial_step;
    if (!(model.embedment > 0))
      stop_run("根入れ長が0以下になるので計算終了(D=" + format_fixed(model.embedment, 3) + ")");
    layout_embedded_part(model, control.upper_load_piece_count);
    set_wall_springs(model);
  }
  write_results(model);
  if (model.trial_mode > 0) write_trial_table(model, trial_table);
  write_load_listing(model);
  write_reaction_listing(model, reaction_depth);
  report_unsettled(model);
}

int run_framesol() {
  FlushToZero flush_to_zero;
  // A reason left by an earlier run must not be taken for this run's.
  std::error_code ec;
  std::filesystem::remove(kErrorFile, ec);
  try {
    auto model = std::make_unique<FrameModel>();
    solver_main(*model);
    std::cout.flush();
    return 0;
  } catch (const FrameStop& stop) {
    remove_results("CALDATA");
    report_stop(stop);
    return 0;
  } catch (const std::exception& e) {
    remove_results("CALDATA");
    report_stop({std::string("FRAMESOLの内部エラーです。(") + e.what() + ")", true});
    return 1;
  }
}

}  // namespace kpz::framesol
