// What opening a menu file has to tell about its rows (unknown food numbers,
// unusable weights, ignored fields), gathered into one message so that a file
// with many bad rows asks for one answer, not one per row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace volmika {

struct Notice {
  std::string caption;
  std::string message;
};

// How many notices a combined message lists before it only counts the rest.
inline constexpr std::size_t listed_notices = 5;

// One notice for all of `notices` (which must not be empty): a single notice
// as it is; several under the caption "献立ファイル", saying how many there
// were, listing the first `listed` in order and counting the others.
Notice combined_notice(const std::vector<Notice>& notices, std::size_t listed = listed_notices);

}  // namespace volmika
