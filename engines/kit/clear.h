#pragma once
// Zero-clearing of the engines' fixed tables.

#include <cstddef>
#include <type_traits>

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

}  // namespace kpz::kit
