// The condition files of the installed template project 新規.vk3 as New leaves
// it, against files written by hand from the template's values.

#include <gtest/gtest.h>

#include "main/model/projectfile.h"
#include "main/runs/cal_dat.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_nir.h"
#include "main/runs/calc_chain.h"
#include "tests/main/runs/expected_file.h"
#include "tests/main/runs/harbour_fixture.h"
#include "tests/support/scratch.h"

namespace {

// Loads the catalogues and the template project into a fixture, writes the four condition files to
// a scratch folder and compares each with its stored text. The tie and wale lists come first, then
// the project, then the gamma and Furyoku data, then the writers. The loads use ASSERT, since
// writers given half-loaded data would only report follow-on differences; the writes use EXPECT,
// so one failed write does not keep the other files from being compared.
TEST(ConditionFiles, TemplateProjectLineForLine) {
  const auto data = std::filesystem::path(KPZ_SOURCE_DIR) / "data";
  CalFixture f;
  kpz::AppStateRecord app;
  // Kinds count from 1 and lists from 0, so kind 4 fills lists[3].
  for (int kind = 1; kind <= 4; ++kind) ASSERT_TRUE(kpz::load_tie_members(data, kind, f.ties.lists[kind - 1]).ok);
  ASSERT_TRUE(kpz::load_wales(data, f.wales).ok);
  auto flags = [&](int t) { return kpz::SelectionFlagsRef{f.ties.lists[t].count, f.ties.lists[t].selected}; };
  // Built after the tie and wale loads, because it takes the counts of those lists.
  kpz::ProjectFileRefs refs{f.project, app, f.data, {flags(0), flags(1), flags(2), flags(3)}, f.wales.count};
  ASSERT_TRUE(kpz::openfile(data / kpz::kTemplateFileName, refs));
  const auto& sekkei = f.data.SekkeiJk;
  ASSERT_EQ(kpz::read_gamma_file(data / kpz::kGammaTemplateName, f.gamma,
                                 {sekkei.ground_type, sekkei.deflection_factor_items, sekkei.embedment_method}),
            kpz::GammaReadResult::kRead);
  ASSERT_TRUE(kpz::parse_furyoku(data / "Furyoku.dat", f.furyoku));
  // The writers take no rounding argument, and openfile was given the local app record, so the
  // project's method is put into the global AppState before the first write.
  kpz::AppState.rounding_switch = sekkei.rounding_method;

  ScratchFolder folder;
  EXPECT_EQ(kpz::write_cal_dat(folder / "CAL_DAT.DAT", f.data, f.project, f.furyoku, f.gamma), "");
  EXPECT_EQ(kpz::write_cal_nir(folder / "CAL_NIR.DAT", f.data, f.project, f.gamma), "");
  EXPECT_EQ(kpz::write_cal_hke(folder / "CAL_HKE.DAT", f.data, f.project, f.furyoku, f.gamma, f.ties, f.wales), "");
  EXPECT_EQ(kpz::write_run_stamp(folder / "CAL_FILE.INF", kpz::project_base_name(kpz::kUntitled), f.project.title),
            "");
  expect_same_file(ExpectedFile("template/CAL_DAT.txt"), folder / "CAL_DAT.DAT");
  expect_same_file(ExpectedFile("template/CAL_NIR.txt"), folder / "CAL_NIR.DAT");
  expect_same_file(ExpectedFile("template/CAL_HKE.txt"), folder / "CAL_HKE.DAT");
  expect_same_file(ExpectedFile("template/CAL_FILE.txt"), folder / "CAL_FILE.INF");
}

}  // namespace
