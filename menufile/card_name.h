// Card names as the program keeps them: one line of text without "," that a
// menu file can hold and give back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace volmika {

// `name` made safe to keep as a card name: every "," (which ends the name in
// a menu file line) becomes "_", and every control character (C0 with NUL,
// tab, CR and LF; DEL; C1) and the Unicode line and paragraph separators
// become a space. Characters are replaced rather than refused, so a pasted
// name or a file is never lost over one of them. Blanks at the ends are kept
// (a menu file drops them); bytes that are not UTF-8 are kept as they are
// (saving refuses them with a message).
std::string safe_card_name(std::string_view name);

}  // namespace volmika
