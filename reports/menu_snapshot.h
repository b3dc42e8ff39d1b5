// The cards of a menu file as the main window shows them once it has opened
// the file: every row filled from the catalogue and the nutrient records, a
// food number the catalogue does not know, or a weight that is not a finite
// number of 0 or more, left as a blank row.
#pragma once

#include <string>
#include <vector>

#include "menufile/menu_format.h"
#include "reports/report_data.h"

namespace volmika {

// `disp_comp_id` is the displayed component list the cards are shown with.
// Each card read with ignored fields and each row left blank add the main
// window's message for it to `notices` when given. Throws RecordError when a nutrient record cannot be read.
MenuSnapshot menu_snapshot(const MenuFile& menu, const std::vector<int>& disp_comp_id, const CatalogueView& catalogue,
                           std::vector<std::string>* notices = nullptr);

}  // namespace volmika
