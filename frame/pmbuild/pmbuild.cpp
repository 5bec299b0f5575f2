#include "frame/pmbuild/pmbuild.h"

#include <string_view>

#include "engines/kit/output_file.h"
#include "frame/common/caldata.h"
#include "frame/common/inputs.h"

namespace kpz::frame {
namespace {
constexpr int kModelledSituation = 1;  // the variable (seismic) situation
constexpr int kModelledCase = 1;
}  // namespace

void make_caldata_once() {
  // A CALDATA of an earlier run must not reach the solver when this one stops.
  const std::string_view results[] = {kCaldataFileName};
  kit::remove_result_files(results);
  ProposedModelInputs in;
  read_proposed_model_inputs(in, {.require_variable_situation = true, .read_tie_tensions = false});
  use_earth_pressure_of(in.state, kModelledSituation);
  // The title is line 1 of CECJDATA unchanged: the solver's result file.
  write_caldata(in.state, in.state.result_path, in.records(kModelledSituation, kModelledCase));
}

}  // namespace kpz::frame
