// The forms under which an alternative name from the notes can be typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

// Some alternative names carry a remark in parentheses: another name or the
// reading of the same food ("かんしょ（甘藷）", "湯（たん）") or a qualifier
// ("さけ（標準和名）", "いんげんまめ（関西）"). Users type the everyday word,
// so a name written X（Y）Z has the forms
//   XZ         the name without the remark ("さけ", "かんしょでん粉"),
//   YZ         when Y is another name ("甘藷", "甘藷でん粉"),
//   X（Y）Z     as written, which worked before and keeps working,
// in this order, without repeats. X and Y must not be empty; "(" and ")"
// count as parentheses too. A name without exactly one pair of parentheses
// (or with one that is empty or unclosed) has only the form as written.
std::vector<std::string> alias_forms(std::string_view alias);

// Whether a parenthesised remark of an alternative name qualifies it rather
// than naming the food ("標準和名": the species' standard Japanese name).
bool is_qualifier(std::string_view remark);

}  // namespace volmika::dataset
