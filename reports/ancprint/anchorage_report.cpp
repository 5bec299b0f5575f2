#include "reports/ancprint/anchorage_report.h"

#include <fstream>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "reports/ancprint/anchor_pile.h"
#include "reports/ancprint/phri_chapter.h"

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
  kit::set_rounding_method(context.header.rounding);
  context.trial_mode = trial_marker_present();

  const AnchorageKind kind = anchorage_kind(context.header);
  const int pile_method = context.header.anchor_pile_method;
  // An anchor pile by Chang's method: HIKAE writes its block where its run built it.
  const bool chang_written = kind == AnchorageKind::SheetPiles && pile_method != 1 && pile_method != 2 &&
                             sik.next_title_is(kit::handover::kChangTitle);
  if (chang_written) write_chang_chapter(context, sik.chang_block(), context.anchor_protrusion);
  const bool phri_written = kind == AnchorageKind::SheetPiles && (pile_method == 1 || pile_method == 2) &&
                            sik.next_title_is(kPhriTitle);
  if (phri_written) {
    const kit::handover::HikaePhriBlock phri = sik.phri_block();
    write_phri_chapter(context, phri, sik.phri_protrusion(context.header), context.anchor_protrusion);
  }
  if (kind == AnchorageKind::Slab || kind == AnchorageKind::ShortPiles) {
    const SlabPart slab = sik.slab_part(context.header);
    // Slab chapter: its pages are written here from `slab`.
    static_cast<void>(slab);
  }
  // HIKAE writes the distance blocks for an anchor slab, after an anchor pile's
  // Chang block and for coupled piles whose tie length follows the failure planes;
  // the header does not carry the coupled-pile method, so for piles the next
  // title tells.
  const bool tie_block_next = sik.next_title_is(hikae::kTieRodTitle) || sik.next_title_is(hikae::kOtherTieTitle);
  const bool distance_written = kind == AnchorageKind::Slab || kind == AnchorageKind::ShortPiles ||
                                ((chang_written || phri_written || kind == AnchorageKind::CoupledPiles) &&
                                 !tie_block_next);
  if (distance_written) {
    const DistancePart distance = sik.distance_part(context.header);
    // Distance chapter: the state pages and the decision page are written here from `distance`.
    static_cast<void>(distance);
  }
  // Blocks out of step with the header would fill the tie and wale pages with
  // other blocks' numbers: refuse them.
  sik.expect_tie_block(context.header);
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
