/*
 * Starts the calculation programs in order, stops at the first that does not end with 0, and looks
 * after the files around a run. The loop gets its programs and its runner from outside, and the
 * short overload supplies the real process starter. The two file functions belong on either side
 * of it: old outputs go before the run, detail pages after a successful one. The name and warning
 * functions keep no state and do not depend on the chain.
 */
#include "main/runs/calc_chain.h"

#include <algorithm>
#include <cctype>

#include "platform/msgbox.h"

namespace kpz {
namespace {

// The four-iterator form of equal makes names of different length unequal. The casts matter
// because toupper is undefined for negative char values, which bytes of non-ASCII file names can
// have.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) ==
                                                std::toupper(static_cast<unsigned char>(y)); });
}

bool ends_with_nocase(std::string_view text, std::string_view suffix) {
  // The length test must come first: for a shorter text the subtraction would wrap and substr
  // would throw.
  return text.size() >= suffix.size() && same_name(text.substr(text.size() - suffix.size()), suffix);
}

void remove_quietly(const std::filesystem::path& file) {
  // With an error code, remove does not throw; a file that is absent or cannot be deleted is
  // passed over.
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace

// If EPCALC.EXE ends with 1, EPPRINT.EXE and the rest are not started, and the outcome is Stopped
// with show_page_again set. An empty list counts as Completed.
ChainOutcome run_chain(std::span<const std::string_view> programs, const ProgramRunner& runner) {
  ChainOutcome outcome;
  for (std::string_view program : programs) {
    RunResult result = runner(program);
    if (result.exited_with(0)) continue;
    outcome.program = std::string(program);
    outcome.result = result;
    if (result.exited_with(1)) {
      outcome.end = ChainOutcome::End::Stopped;
      outcome.show_page_again = same_name(program, "EPCALC.EXE") || same_name(program, "HIKAE.EXE");
    } else {
      outcome.end = ChainOutcome::End::Broken;
      message_box("計算実行", describe_failure(program, result) + "\n計算を中止しました。",
                  {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    }
    return outcome;
  }
  return outcome;
}

ChainOutcome run_chain(std::span<const std::string_view> programs) {
  return run_chain(programs, [](std::string_view program) { return run_program(program); });
}

void clear_run_outputs(const std::filesystem::path& folder) {
  std::error_code ec;
  // A folder that cannot be opened yields an empty iteration here instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The report writers' figures go with their pages: a report that fails must
    // not leave an earlier run's figures beside this run's files.
    if (ends_with_nocase(name, ".PDT") || ends_with_nocase(name, ".PZK") || same_name(name, "HIKAEBAN.DAT"))
      remove_quietly(entry.path());
  }
}

void delete_detail_pages(const std::filesystem::path& folder) {
  for (const char* page : {"RPTQ4001.PDT", "RPTQ4002.PDT", "RPTQ4003.PDT", "RPTQ5001.PDT", "RPTQ5002.PDT",
                           "RPTQ5003.PDT", "RPTQ6000.PDT"})
    remove_quietly(folder / page);
}

std::string project_base_name(std::string_view project_path) {
  std::string_view name = project_path;
  // The folder is cut off before the extension, so a dot in a folder name does no harm:
  // "D:\a.b\plan" gives "plan". Only the last dot counts, so "quay.v2.dat" gives "quay.v2".
  if (auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

void show_material_warnings(const DesignData& data) {
  const auto& yaita = data.YaitaJk;
  const auto& hikae = data.HikaeJk;
  const bool anchor_sheet_pile = data.SekkeiJk.anchorage_type == 0;
  const BoxOptions warning{BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false};
  if (yaita.section_mode == 2 && yaita.grade == 2)
    message_box("確認",
                "前面矢板が矢板任意指定で材質にSYW430が設定されています。SYW430はハット形鋼矢板のみ有効です。"
                "矢板の形式にかかわらず、SYW430の降伏応力度が初期値として設定されますので、注意してください。",
                warning);
  // The anchor warnings depend on the anchorage type, because HikaeJk can still hold values when
  // the anchorage is no sheet pile.
  if (anchor_sheet_pile && hikae.section_mode == 2 && hikae.grade == 2)
    message_box("確認",
                "控え矢板が矢板任意指定で材質にSYW430が設定されています。SYW430はハット形鋼矢板のみ有効です。"
                "矢板の形式にかかわらず、SYW430の降伏応力度が初期値として設定されますので、注意してください。",
                warning);
  // Efficiencies that are all 1.0 reduce nothing, so at least one must be below 1.0 for this
  // warning.
  if (anchor_sheet_pile && hikae.section_mode == 2 && hikae.joint_efficiency_mode == 1 &&
      (hikae.joint_efficiency_embedment < 1.0 || hikae.joint_efficiency_section_i < 1.0 ||
       hikae.joint_efficiency_section_z < 1.0))
    message_box("確認", "控え矢板が矢板任意指定で継手効率が有効に設定されています。継手効率はU形矢板のみ有効ですので、注意してください。",
                warning);
}

}  // namespace kpz
