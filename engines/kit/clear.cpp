/*
 * Zeroes raw memory for callers that know its size, refusing oversized requests before writing
 * anything.
 */
#include "engines/kit/clear.h"

#include <cstring>

#include "engines/kit/engine.h"

namespace kpz::kit {

void* clear_array(void* block, std::size_t n) {
  if (n > kMaxClearBytes) stop_with_error("(ERROR)-配列の０クリアーで　n  が大きすぎます.");
  std::memset(block, 0, n);
  return block;
}

}  // namespace kpz::kit
