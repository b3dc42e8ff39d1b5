// Finding foods by the words people use: food numbers, names and aliases,
// compared after fold_for_search (kana, width, case, long-vowel and
// iteration marks; blanks and brackets left out).
//
// Use from a window: build one FoodSearch from the catalogue at start-up and
// keep it for the run; call find() on every change of the typed text (it
// takes well under a millisecond) and show each result's food number and
// name, and `alias` when it is not empty:
//
//   const FoodSearch search(cat.foodid, cat.foodname, cat.nic_info);
//   for (const FoodMatch& m : search.find(text, 200))
//     list.Append(cat.foodid[m.food_index] + " " + cat.foodname[m.food_index]);
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fooddata/search_folding.h"

namespace volmika {

// How well a food matched, best first. Every word of the query must match;
// a food ranks as its worst-matching word.
enum class MatchRank {
  exact,       // the word is a whole alias, a whole term of the name, or the food number
  head,        // a term ends with it: 普通牛乳 is a kind of 牛乳, 赤色トマト a kind of トマト
  start,       // a term (or the food number) starts with it
  part,        // somewhere inside a term, or across terms of the name
  group_only,  // only inside brackets, in the food's group or a note: ＜牛乳及び乳製品＞
};

struct FoodMatch {
  int food_index = 0;
  std::string alias;  // the alias that matched, as written in the alias table; empty when the name or number did
  MatchRank rank = MatchRank::part;
};

class FoodSearch {
 public:
  FoodSearch() = default;
  // `nic_info` maps an alias to catalogue positions (food index + 1);
  // positions outside the catalogue are skipped.
  FoodSearch(const std::vector<std::string>& foodid, const std::vector<std::string>& foodname,
             const std::map<std::string, std::vector<int>>& nic_info);

  // The foods that match every word of `query`, best first: by rank, then
  // foods whose group a word also names (木綿豆腐 in ［豆腐・油揚げ類］ before
  // 麻婆豆腐 for 豆腐), then the shorter matched terms, then the shorter name
  // outside brackets, then catalogue order. A word
  // of digits only matches food numbers (exactly or at their start). At most
  // `limit` results; none for a query without words.
  std::vector<FoodMatch> find(std::string_view query,
                              std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

  std::size_t food_count() const { return foods_.size(); }

 private:
  struct Text {
    std::vector<SearchTerm> terms;
    std::string whole;   // the terms joined
    std::string proper;  // the terms outside brackets joined
    std::size_t length = 0;
    std::size_t proper_length = 0;
  };
  struct Food {
    std::string number;
    Text name;
    std::vector<int> aliases;  // indices into aliases_
  };
  struct Alias {
    std::string original;
    Text text;
  };
  std::vector<Food> foods_;
  std::vector<Alias> aliases_;
};

// Type-ahead in a list: the item whose first characters are what was typed,
// with the same folding as the search. The leading group terms of a food
// name may be skipped: "さけ" and "しろ" both find
// "＜魚類＞　（さけ・ます類）　しろさけ　生", "生" does not.
class TypeAhead {
 public:
  explicit TypeAhead(const std::vector<std::string>& items);

  // The first matching item at or after `from`, going round to the top; -1
  // when none matches or nothing was typed. A list passes its selection as
  // `from` when the typed text grew (the selected item stays while it still
  // matches), and selection + 1 when the same single character is typed
  // again (to step through the items beginning with it).
  int find(std::string_view typed, int from) const;

 private:
  struct Item {
    std::string folded;
    std::vector<std::size_t> starts;  // where its leading group terms and its name begin
  };
  std::vector<Item> items_;
};

// The characters typed for type-ahead, started afresh after a pause: a list
// calls add() with each character and the time in milliseconds and searches
// for what it returns.
class TypeAheadBuffer {
 public:
  static constexpr long long PAUSE_MS = 1000;
  const std::string& add(std::string_view character, long long now_ms);
  void clear() { typed_.clear(); }

 private:
  std::string typed_;
  long long last_ms_ = 0;
};

}  // namespace volmika
