#pragma once
// Zero-clearing of the engines' fixed tables.

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "engines/kit/engine.h"

namespace kpz::kit {

inline constexpr std::size_t kMaxClearBytes = 65000;

// Sets n bytes of the block to zero and returns it. More than kMaxClearBytes ends
// the program with its error box, nothing cleared.
void* clear_array(void* block, std::size_t n);

template <class Table>
Table& clear_array(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table>, "only plain tables are cleared bytewise");
  clear_array(static_cast<void*>(&table), sizeof(Table));
  return table;
}

// A fixed table allocated once at start and zero-filled; when the memory cannot be
// had, the program ends with the table's own error message.
template <class Table>
std::unique_ptr<Table> allocate_cleared(std::string_view message) {
  static_assert(std::is_trivially_copyable_v<Table>, "only plain tables are cleared bytewise");
  std::unique_ptr<Table> table;
  try {
    table = std::make_unique<Table>();
  } catch (const std::bad_alloc&) {
    stop_with_error(message);
  }
  clear_array(*table);
  return table;
}

}  // namespace kpz::kit
