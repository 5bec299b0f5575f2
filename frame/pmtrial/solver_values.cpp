/*
 * Turns the head of a solver result into named values. The two switches fix which slots are
 * expected and in what order, then one line is consumed per slot, so a wrong switch would shift
 * later values into the wrong fields.
 */
#include "frame/pmtrial/solver_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/numfmt.h"

namespace kpz::frame {
namespace {

// A field as FRAMESOL writes it ("0.1250000E+02", or "0.1234567-100" when the
// exponent takes three digits); nullopt when the text does not start with one.
std::optional<double> number_at_start(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc()) return std::nullopt;
  // from_chars stops at a sign that has no E before it, so "0.1234567-100" leaves "-100"; the
  // digits are read as 100 and the value is scaled by 10^-100.
  if (rest != end && (*rest == '+' || *rest == '-') && rest + 1 != end && std::isdigit(static_cast<unsigned char>(rest[1]))) {
    int exponent = 0;
    auto [after, ec2] = std::from_chars(rest + 1, end, exponent);
    if (ec2 != std::errc() || exponent > 400) return std::nullopt;
    (void)after;
    value *= std::pow(10.0, *rest == '-' ? -exponent : exponent);
  }
  return value;
}

}  // namespace

std::optional<FrameValues> parse_frame_values(std::string_view bytes, bool with_embedment, bool coupled_piles) {
  FrameValues v;
  // The slots point into v, so the list order alone decides where each number lands.
  std::vector<double*> order;
  if (with_embedment) order.push_back(&v.embedment);
  for (double* p : {&v.m1, &v.m2, &v.u1, &v.tie, &v.ma}) order.push_back(p);
  if (coupled_piles) order.push_back(&v.mb);
  order.push_back(&v.u2);
  if (coupled_piles) {
    order.push_back(&v.na);
    order.push_back(&v.nb);
  }
  std::size_t next = 0;
  for (double* slot : order) {
    std::string_view line;
    do {
      if (next >= bytes.size()) return std::nullopt;
      std::size_t end = bytes.find('\n', next);
      if (end == std::string_view::npos) end = bytes.size();
      line = bytes.substr(next, end - next);
      next = end + 1;
    } while (!line.empty() && line.front() == '$');
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t start = line.find_first_not_of(' ');
    // A blank line fails the whole block; skipping it would hide a missing value.
    if (start == std::string_view::npos) return std::nullopt;
    const auto value = number_at_start(line.substr(start));
    if (!value || !fits_a_field(*value)) return std::nullopt;
    *slot = *value;
  }
  return v;
}

}  // namespace kpz::frame
