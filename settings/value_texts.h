// The value texts of the settings file: pairs "(x, y)", lists "[2, 5, 7]",
// margins "((l, t), (r, b))", booleans "True"/"False" and decimal integers.
// Writers give exactly these forms; readers also take blanks around every
// bracket, comma and number, and return nullopt for anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace volmika {

using IntPair = std::pair<int, int>;
using Margins = std::pair<IntPair, IntPair>;  // ((left, top), (right, bottom))

std::string pair_text(const IntPair& p);
std::string list_text(const std::vector<int>& list);
std::string margins_text(const Margins& m);
std::string bool_text(bool b);
std::string int_text(int n);

std::optional<IntPair> read_pair(std::string_view s);
std::optional<std::vector<int>> read_list(std::string_view s);
std::optional<Margins> read_margins(std::string_view s);
// 1, yes, true, on / 0, no, false, off in any case.
std::optional<bool> read_bool(std::string_view s);
// A whole number that fits int; blanks around it are ignored.
std::optional<int> read_int(std::string_view s);

}  // namespace volmika
