// Texts of the edit commands: the questions they ask and the card name a
// typed name becomes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volmika {

// The bulk delete question listing the food names of the rows to delete (an
// empty name for a blank row), one a line.
std::string bulk_delete_question(const std::vector<std::string>& food_names);

// The question before a card with rows is deleted.
std::string card_delete_question(std::string_view card_name);

// A typed or pasted card name as it is stored: safe_card_name ("," becomes
// "_", control characters and line breaks spaces); blanks are kept.
std::string card_name_from(std::string_view typed);

}  // namespace volmika
