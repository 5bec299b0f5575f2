#pragma once
// The physical domains of the project's values seen over a whole design: where a
// 0 outside a value's domain only says that the value is not given or not used,
// and the bounds that tie two values of the project together.

#include <optional>
#include <string>
#include <vector>

#include "main/model/design_data.h"
#include "platform/value_domains.h"

namespace kpz {

// The values whose 0 means "not given" or "not used" in this design although 0
// lies outside their domain: the unit weights of an empty soil row (both 0), the
// sizes of a pile row not in use, the anchor-slab section before it is designed,
// and the values of an anchorage, a wale, a case, a user section or an input
// choice the design does not have.
std::vector<const void*> zeros_not_in_use(const DesignData& design);

// A relation of value_relations() that the design breaks: the value it is
// named at, and the two values as the box shows them ("H.W.L.「-1」、L.W.L.「0」").
struct BrokenRelation {
  const ValueRelation* relation = nullptr;
  const double* value = nullptr;
  std::string values;
};
std::optional<BrokenRelation> broken_relation(const DesignData& design);

}  // namespace kpz
