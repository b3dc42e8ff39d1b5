// Any query text over any names: the search answers with valid, ranked
// results, folding is stable, and a food's own name always finds it.
// Input: the query on the first line, then one food name a line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fooddata/food_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines(1);
  for (char c : input) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  const std::string query = lines[0];
  std::vector<std::string> names(lines.begin() + 1, lines.end());
  if (names.size() > 64) names.resize(64);
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05zu", i + 1);
    numbers.push_back(number);
  }
  // Every name is also an alias of the next food.
  std::map<std::string, std::vector<int>> aliases;
  for (std::size_t i = 0; i < names.size(); ++i) aliases[names[i]].push_back(static_cast<int>(i + 2));
  const volmika::FoodSearch search(numbers, names, aliases);

  const std::string folded = volmika::fold_for_search(query);
  if (volmika::fold_for_search(folded) != folded) __builtin_trap();

  std::vector<bool> seen(names.size());
  volmika::MatchRank last = volmika::MatchRank::exact;
  for (const volmika::FoodMatch& m : search.find(query)) {
    if (m.food_index < 0 || static_cast<std::size_t>(m.food_index) >= names.size()) __builtin_trap();
    if (seen[m.food_index] || m.rank < last) __builtin_trap();  // each food once, best first
    seen[m.food_index] = true;
    last = m.rank;
  }
  for (std::size_t i = 0; i < names.size() && i < 16; ++i) {
    if (volmika::search_words(names[i]).empty()) continue;
    bool found = false;
    for (const volmika::FoodMatch& m : search.find(names[i]))
      found = found || (m.food_index == static_cast<int>(i) && m.rank == volmika::MatchRank::exact);
    if (!found) __builtin_trap();
  }
  const volmika::TypeAhead type_ahead(names);
  if (!names.empty() && !folded.empty() && type_ahead.find(query, 0) >= static_cast<int>(names.size())) __builtin_trap();
  return 0;
}
