/*
 * Reads the header and the typed blocks of DOATSU.SIK for the report pages and refuses data that
 * is cut short or exceeds the report's limits. Block readers pass a kind, situation and sub-case
 * to one shared template, which checks the read before taking out the record. Readers of
 * variable-length blocks then compare the list sizes with the page limits. All of them take the
 * same LineReader, so calls must follow the order of the blocks in the file.
 */
#include "reports/common/ep_report_data.h"

#include "engines/kit/engine.h"

namespace kpz::report {
namespace {

// A file that ended early is reported first, even when a count was also over its limit.
void refuse_unless_sound(const ho::SikReadCheck& check) {
  if (check.ended) kit::stop_with_error(doatsu_ended_text());
  if (check.over_room) kit::stop_with_error(doatsu_over_room_text());
}

// A count equal to room is accepted. room must not be negative, since the cast would turn it into
// a huge limit.
void refuse_over(std::size_t count, int room) {
  if (count > static_cast<std::size_t>(room)) kit::stop_with_error(doatsu_over_room_text());
}

// Record must be the type that kind produces, otherwise std::get throws.
template <class Record>
Record read_block(kit::LineReader& file, ho::SikBlockKind kind, int situation, int sub_case) {
  ho::SikBlock block;
  block.key = {kind, situation, sub_case};
  refuse_unless_sound(ho::read_sik_block_checked(file, block));
  return std::get<Record>(std::move(block.data));
}

}  // namespace

std::string doatsu_ended_text() {
  return "(ERROR)-報告書データファイル(DOATSU.SIK)が途中で終わっています.";
}

std::string doatsu_over_room_text() {
  return "(ERROR)-報告書データファイル(DOATSU.SIK)の件数が上限を超えています.";
}

// Cuts between characters, never inside a two-byte one: three two-byte characters with a limit of
// 5 leave 4 bytes. A lead byte without its second byte at the end is dropped.
std::string cut_cp932(const std::string& text, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const bool two_bytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    const std::size_t next = i + (two_bytes ? 2 : 1);
    if (next > max_bytes || next > text.size()) break;
    i = next;
  }
  return text.substr(0, i);
}

void read_doatsu_header(kit::LineReader& file, EarthPressureReportHeader& header) {
  // Clearing first keeps values of an earlier read out of the new header.
  header = EarthPressureReportHeader{};
  refuse_unless_sound(ho::read_doatsu_sik_header_checked(file, header.file));
}

ho::DganmaBlock read_dganma_block(kit::LineReader& file, int situation, int sub_case) {
  return read_block<ho::DganmaBlock>(file, ho::SikBlockKind::Dganma, situation, sub_case);
}

ho::ShindoBlock read_shindo_block(kit::LineReader& file, int sub_case) {
  return read_block<ho::ShindoBlock>(file, ho::SikBlockKind::Shindo, 1, sub_case);
}

ho::DoatsuBlock read_doatsu_block(kit::LineReader& file, int situation, int sub_case) {
  auto block = read_block<ho::DoatsuBlock>(file, ho::SikBlockKind::Doatsu, situation, sub_case);
  refuse_over(block.active.layers.size(), kMaxReportLayers);
  refuse_over(block.passive.layers.size(), kMaxReportLayers);
  return block;
}

ho::DosuiBlock read_dosui_block(kit::LineReader& file, int sub_case) {
  auto block = read_block<ho::DosuiBlock>(file, ho::SikBlockKind::Dosui, 1, sub_case);
  refuse_over(block.depth.size(), kMaxLoadRows);
  return block;
}

ho::KajyuBlock read_kajyu_block(kit::LineReader& file, int situation, int sub_case) {
  auto block = read_block<ho::KajyuBlock>(file, ho::SikBlockKind::Kajyu, situation, sub_case);
  refuse_over(block.active.size(), kMaxLoadRows);
  refuse_over(block.passive.size(), kMaxLoadRows);
  return block;
}

ho::EtcBlock read_etc_block(kit::LineReader& file, int situation, int sub_case) {
  auto block = read_block<ho::EtcBlock>(file, ho::SikBlockKind::Etc, situation, sub_case);
  refuse_over(block.forces.size(), kMaxOtherForces);
  for (auto& force : block.forces) force.name = cut_cp932(force.name, kForceNameBytes);
  return block;
}

}  // namespace kpz::report
