#include "reports/ancprint/anchorage_report.h"

#include <fstream>
#include <optional>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "reports/ancprint/anchor_pile.h"
#include "reports/ancprint/coupled_piles.h"
#include "reports/ancprint/distance_chapter.h"
#include "reports/ancprint/phri_chapter.h"
#include "reports/ancprint/slab_chapter.h"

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
  // The blocks after the anchor-pile chapter are read whole before any page is
  // written, so a file out of step with its header leaves no pages of them.
  const bool slab_kind = kind == AnchorageKind::Slab || kind == AnchorageKind::ShortPiles;
  std::optional<SlabPart> slab;
  if (slab_kind) slab = sik.slab_part(context.header);
  std::optional<CoupledPart> coupled;
  if (kind == AnchorageKind::CoupledPiles && sik.next_title_is(kit::handover::kCoupledPileTitle)) {
    coupled = sik.coupled_part(context.header);
    // The distance chapter reads the method and the rakes of the two piles.
    context.coupled_calc_method = coupled->piles.methods[1];
    context.coupled_inclination = {coupled->piles.piles[0].angle, coupled->piles.piles[1].angle};
  }
  // HIKAE writes the distance blocks for an anchor slab, after an anchor pile's
  // Chang block and for coupled piles whose tie length follows the failure planes;
  // the header does not carry the coupled-pile method, so for piles the next
  // title tells.
  const bool tie_block_next = sik.next_title_is(hikae::kTieRodTitle) || sik.next_title_is(hikae::kOtherTieTitle);
  const bool pile_chapter_written = chang_written || phri_written || kind == AnchorageKind::CoupledPiles;
  const bool distance_written = slab_kind || (pile_chapter_written && !tie_block_next) ||
                                sik.next_title_is(kDistanceActiveSoilTitle);
  std::optional<DistancePart> distance;
  if (distance_written) distance = sik.distance_part(context.header);
  // Blocks out of step with the header would fill the tie and wale pages with
  // other blocks' numbers: refuse them.
  sik.expect_tie_block(context.header);
  const bool rod = context.header.tie_kind == static_cast<int>(TieKind::Rod);
  std::optional<TieRodCheck> tie_rod;
  std::optional<TieMemberCheck> tie_member;
  if (rod) tie_rod = sik.tie_rod();
  else tie_member = sik.tie_member();
  const std::array<WaleCheck, 2> wales{sik.wale(), sik.wale()};

  if (slab) write_anchor_slab_chapter(context, *slab);
  if (coupled) write_coupled_pile_pages(context, *coupled);
  if (distance) write_distance_chapter(context, *distance);
  if (rod) write_tie_rod_chapter(context, *tie_rod);
  else write_tie_member_chapter(context, *tie_member);
  write_wale_chapter(context, wales);
}

}  // namespace kpz::report::anchorage
