/*
 * Puts the label at the first "%s" of a block title; a title without one is unchanged.
 */
#include "engines/kit/handover/neire_files.h"

namespace kpz::kit::handover::neire {

std::string block_title(const char* format, const char* label) {
  std::string text = format;
  const auto slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, label);
  return text;
}

}  // namespace kpz::kit::handover::neire
