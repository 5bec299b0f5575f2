// The partial-factor file (.vkg). Promise: a file that is refused, unreadable or
// missing leaves the set as it was; a set that was read writes and reads back the same.

#include "main/catalogues/gamma.h"
#include "fuzz_support.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const GammaJkRecord base = [] {
    fuzz::scratch();
    auto set = read_current_gamma_file(fuzz::source_path("data/新規.vkg"));
    if (!set) fuzz::setup_failed("cannot read data/新規.vkg");
    return *set;
  }();
  const auto file = fuzz::scratch() / "input.vkg";
  fuzz::write_input(file, fuzz::as_text(data, size));

  // The first byte picks the switches an old file is completed by.
  const unsigned keys_byte = size > 0 ? data[0] : 0;
  const GammaCompletionKeys keys{static_cast<std::int16_t>(keys_byte & 1), static_cast<std::int16_t>((keys_byte >> 1) & 1),
                                 static_cast<std::int16_t>((keys_byte >> 2) % 3)};
  GammaJkRecord set = base;
  const GammaReadResult result = read_gamma_file(file, set, keys, [] { return TractionDefaultsChoice{}; });
  if (result != GammaReadResult::kRead && result != GammaReadResult::kCompleted) {
    fuzz::check(set == base, "a refused partial-factor file changed the set");
    return 0;
  }
  bool storable = false;
  fuzz::write_input(fuzz::scratch() / "saved.vkg", fuzz::cp932_crlf(gamma_file_lines(set), storable));
  fuzz::check(storable, "a partial-factor set that was read cannot be written");
  const auto again = read_current_gamma_file(fuzz::scratch() / "saved.vkg", set);
  fuzz::check(again.has_value(), "a written partial-factor file does not read back");
  fuzz::check(*again == set, "a written partial-factor file reads back other factors");
  return 0;
}
