#pragma once
// Shared by the earth-pressure report tests: page bodies, records built by hand
// and runs in a scratch work folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engines/kit/readers.h"
#include "platform/textio.h"
#include "reports/common/ep_sections.h"
#include "tests/support/engine_harness.h"
#include "tests/support/scratch.h"

namespace kpz::test {

namespace ho = kit::handover;

// The lines after the title and the stamp line.
inline std::vector<std::string> body(const report::ReportPage& page) {
  return {page.lines().begin() + 2, page.lines().end()};
}

inline report::ReportPage blank_page() { return report::ReportPage("TEST.PDT", "t", kit::CalFileInfo{}); }

// A layer of an earth-pressure table; intensities at top and bottom.
inline ho::EarthPressureLayer layer(int soil, double top, double bottom, double p_top = 0, double p_bottom = 0) {
  ho::EarthPressureLayer a;
  a.soil_type = soil;
  a.top_level = top;
  a.bottom_level = bottom;
  a.thickness = top - bottom;
  a.intensity[0] = p_top;
  a.intensity[1] = p_bottom;
  return a;
}

inline ho::EarthPressureSide side(std::vector<ho::EarthPressureLayer> layers, int start = 0, int wall_top = 0) {
  ho::EarthPressureSide s;
  s.first_index = start;
  s.second_index = wall_top;
  s.layers = std::move(layers);
  return s;
}

// Runs f in the folder as its current (work) folder.
inline EngineOutcome run_in(const ScratchFolder& folder, const std::function<void()>& f) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  EngineOutcome outcome = run_engine_routine(folder.path(), "", f);
  std::filesystem::current_path(here);
  return outcome;
}

inline std::vector<std::string> file_lines(const std::filesystem::path& path) {
  const auto bytes = read_file_bytes(path);
  if (!bytes) return {};
  std::vector<std::string> lines;
  for (const auto& line : split_lines(*bytes)) lines.push_back(from_cp932_lossy(line));
  return lines;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

}  // namespace kpz::test
