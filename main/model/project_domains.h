#pragma once
// The physical domains of the project's values seen over a whole design: which
// values the design uses (the "used when" rule of each field of the table in
// platform/value_domains.h), and every used value outside its domain and every
// relation that does not hold, each named by its page and field. Open, Save and
// F5 all take this one list.

#include <functional>
#include <string>
#include <vector>

#include "main/model/design_data.h"
#include "platform/value_domains.h"

namespace kpz {

// Every value of the design with a field of the table, as this version of the
// project file writes it (the walk changes nothing; the addresses are design's).
using DomainVisit = std::function<void(double value, const void* address, const ValueField& field)>;
void for_each_domain_value(DesignData& design, const DomainVisit& visit);

// The row of a page grid the value at address belongs to (counted from 0), or -1.
int grid_row_of(const DesignData& design, const void* address);

// Whether this design uses the value at address of the field.
bool value_in_use(const DesignData& design, const ValueField& field, const void* address);

struct DomainFinding {
  const ValueField* field = nullptr;        // the value outside its domain, or the relation's first value
  const ValueRelation* relation = nullptr;  // a relation that does not hold
  int row = -1;                             // its row in the page's grid, -1 for a box
  double value = 0;
  // A 0 that says "not entered yet" (ValueField::zero_not_entered), or a table
  // still empty: a project holding it opens and saves; F5 asks for it.
  bool not_entered = false;
  std::string
      text;  // "［基本条件／設計条件2］上載荷重（主働側・永続状態）「-10」が範囲外です。0以上の値にしてください。"
};

// Every value this design uses outside its domain and every relation of its values
// that does not hold, in the order of the file; not_entered ones included.
std::vector<DomainFinding> domain_findings(const DesignData& design);

// The findings that bind Open and Save: those with a value, not the ones still to be entered.
std::vector<DomainFinding> values_to_mend(const DesignData& design);

// The lines of the findings, one per finding.
std::string finding_lines(const std::vector<DomainFinding>& findings);

}  // namespace kpz
