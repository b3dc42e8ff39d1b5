// The cards of a menu file as the main window shows them once it has opened
// the file: every row filled from the catalogue and the nutrient records, a
// food number the catalogue does not know left as a blank row.
#pragma once

#include <vector>

#include "menufile/menu_format.h"
#include "reports/report_data.h"

namespace volmika {

// `disp_comp_id` is the displayed component list the cards are shown with.
// Throws RecordError when a nutrient record cannot be read.
MenuSnapshot menu_snapshot(const MenuFile& menu, const std::vector<int>& disp_comp_id, const CatalogueView& catalogue);

}  // namespace volmika
