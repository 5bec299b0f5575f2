// PGSHOW's report files as it lays them out: the first byte chooses the kind
// (even: a page file laid out on sheets, with the program's forms out of reach;
// odd: a figure file) and the rest is the file. Promise: the layout returns,
// never throws, reads past a record or trips a sanitizer, whatever the counts
// and markers of the file say.

#include "fuzz_support.h"
#include "platform/textio.h"
#include "standins/PGSHOW/layout.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = fuzz::scratch();
  if (size == 0) return 0;
  std::vector<std::string> lines;
  for (const auto& line : split_lines(std::string(fuzz::as_text(data + 1, size - 1))))
    lines.push_back(from_cp932_lossy(line));
  if (data[0] % 2 == 0) {
    const pgshow::Sources sources{folder, {folder / "forms"}, {folder / "figures"}};
    const pgshow::Document document = pgshow::lay_out_pages(sources, {{"RPTQ1000.PDT", lines}});
    for (const auto& sheet : document.sheets) fuzz::check(sheet.number > 0, "a sheet without its number");
  } else {
    const pgshow::Figure figure = pgshow::parse_figure(lines);
    fuzz::check(figure.records.size() <= lines.size(), "more figure records than lines");
  }
  return 0;
}
