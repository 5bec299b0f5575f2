#include "reports/ancprint/anchorage_report.h"

#include <fstream>

#include "engines/kit/engine.h"

namespace kpz::report::anchorage {
namespace {

// The report writers keep the whole project name of CAL_FILE.INF.
constexpr std::size_t kWideNameBytes = 256;

bool trial_marker_present() {
  std::ifstream marker(kTrialMarkerFile, std::ios::binary);
  return static_cast<bool>(marker);
}

}  // namespace

void make_anchorage_report() {
  ReportContext context;
  context.value_precision = read_value_precision();
  kit::read_cal_file_info(context.info, kWideNameBytes);
  auto file = kit::LineReader::open(hikae::kSikFileName);
  if (!file) kit::stop_with_error("(ERROR)-報告書データファイル(HIKAE.SIK)がオープンできません.\n");
  SikReader sik(*file);
  context.header = sik.header();
  context.trial_mode = trial_marker_present();
  sik.skip_to_tie_block(context.header.tie_kind);

  // The tie and wale blocks follow the header, after an anchor slab's tie-length
  // blocks; the anchorage, distance and decided-length blocks are read here once
  // HIKAE writes them.
  if (context.header.tie_kind == static_cast<int>(TieKind::Rod)) {
    const TieRodCheck rod = sik.tie_rod();
    const std::array<WaleCheck, 2> wales{sik.wale(), sik.wale()};
    write_tie_rod_chapter(context, rod);
    write_wale_chapter(context, wales);
  } else {
    const TieMemberCheck member = sik.tie_member();
    const std::array<WaleCheck, 2> wales{sik.wale(), sik.wale()};
    write_tie_member_chapter(context, member);
    write_wale_chapter(context, wales);
  }
}

}  // namespace kpz::report::anchorage
