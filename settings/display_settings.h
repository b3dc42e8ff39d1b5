// The display settings without their window: the check list entry of a
// component, and what a card keeps when its columns are rebuilt for another
// displayed component list.
#pragma once

#include <string>
#include <vector>

#include "fooddata/catalogue.h"

namespace volmika {

// "name (unit)".
std::string component_label(const ComponentRow& comp);

// A row between the total row and the trailing row, as a rebuild places it
// again: a food (its food index) with its weight, or a blank row.
struct KeptRow {
  int food = -1;  // -1: a blank row
  double weight = 0.0;
  bool blank() const { return food < 0; }
  bool operator==(const KeptRow& other) const { return food == other.food && weight == other.weight; }
};

// The rows of every card from the cell texts of its rows 1 to n-2 (column 0
// the food number, column 2 the weight). A row without food number is a blank
// row. The cells are written by the program, so a food number is always in
// the catalogue and a weight always reads; should either not, the row is kept
// as a blank row and the weight as 100.0 g.
std::vector<std::vector<KeptRow>> kept_rows(const std::vector<std::vector<std::vector<std::string>>>& cards,
                                            const std::vector<std::string>& foodid);

}  // namespace volmika
