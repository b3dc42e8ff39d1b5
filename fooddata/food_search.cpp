#include "fooddata/food_search.h"

#include <algorithm>
#include <optional>

namespace volmika {

namespace {

bool is_digits(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// How one word met one text: its rank and the length of what it met.
struct WordMatch {
  MatchRank rank = MatchRank::group_only;
  std::size_t length = 0;
  bool better_than(const WordMatch& other) const {
    return rank != other.rank ? rank < other.rank : length < other.length;
  }
};

MatchRank rank_in_term(const std::string& term, const std::string& word) {
  if (term == word) return MatchRank::exact;
  if (ends_with(term, word)) return MatchRank::head;
  if (starts_with(term, word)) return MatchRank::start;
  return MatchRank::part;
}

}  // namespace

FoodSearch::FoodSearch(const std::vector<std::string>& foodid, const std::vector<std::string>& foodname,
                       const std::map<std::string, std::vector<int>>& nic_info) {
  const auto text_of = [](std::string_view original) {
    Text text;
    text.terms = search_terms(original);
    for (const SearchTerm& term : text.terms) {
      text.whole += term.folded;
      if (!term.bracketed) text.proper += term.folded;
    }
    text.length = utf8_length(text.whole);
    text.proper_length = utf8_length(text.proper);
    return text;
  };
  const std::size_t count = std::min(foodid.size(), foodname.size());
  foods_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    foods_[i].number = fold_for_search(foodid[i]);
    foods_[i].name = text_of(foodname[i]);
  }
  for (const auto& [alias, positions] : nic_info) {
    const int id = static_cast<int>(aliases_.size());
    aliases_.push_back({alias, text_of(alias)});
    for (int position : positions)
      if (position >= 1 && static_cast<std::size_t>(position) <= count) {
        std::vector<int>& of_food = foods_[position - 1].aliases;
        if (of_food.empty() || of_food.back() != id) of_food.push_back(id);
      }
  }
}

namespace {

// The best match of `word` in a name or alias, if any: by its terms, or
// across them when no single term holds it.
template <typename TextT>
std::optional<WordMatch> match_text(const TextT& text, const std::string& word) {
  if (text.whole.find(word) == std::string::npos) return std::nullopt;
  std::optional<WordMatch> best;
  for (const SearchTerm& term : text.terms) {
    if (term.folded.find(word) == std::string::npos) continue;
    const WordMatch m{term.bracketed ? MatchRank::group_only : rank_in_term(term.folded, word), term.length};
    if (!best || m.better_than(*best)) best = m;
  }
  if (!best) best = WordMatch{MatchRank::part, text.length};
  return best;
}

template <typename TextT>
bool in_brackets(const TextT& text, const std::string& word) {
  return std::any_of(text.terms.begin(), text.terms.end(), [&](const SearchTerm& term) {
    return term.bracketed && term.folded.find(word) != std::string::npos;
  });
}

}  // namespace

std::vector<FoodMatch> FoodSearch::find(std::string_view query, std::size_t limit) const {
  const std::vector<std::string> words = search_words(query);
  if (words.empty() || limit == 0) return {};
  std::string joined;
  for (const std::string& word : words) joined += word;
  // A whole text met counts the length of what was typed, as the same words met term by term would.
  const std::size_t joined_length = utf8_length(joined);
  std::vector<bool> digits(words.size());
  std::transform(words.begin(), words.end(), digits.begin(), is_digits);
  const bool numbers_only = std::all_of(digits.begin(), digits.end(), [](bool d) { return d; });

  // Each alias is met once, then shared by all its foods.
  std::vector<std::optional<WordMatch>> alias_match(aliases_.size() * words.size());
  std::vector<bool> alias_whole(aliases_.size());
  for (std::size_t a = 0; a < aliases_.size(); ++a) {
    const Text& text = aliases_[a].text;
    alias_whole[a] = text.whole == joined || text.proper == joined;
    for (std::size_t w = 0; w < words.size(); ++w)
      if (!digits[w]) alias_match[a * words.size() + w] = match_text(text, words[w]);
  }

  struct Ranked {
    FoodMatch match;
    bool in_named_group;  // a word also names the food's group: 木綿豆腐 in ［豆腐・油揚げ類］
    std::size_t length;
    std::size_t name_length;
  };
  std::vector<Ranked> ranked;
  for (std::size_t f = 0; f < foods_.size(); ++f) {
    const Food& food = foods_[f];
    // Foods found by number stay in catalogue order.
    Ranked r{{static_cast<int>(f), {}, MatchRank::exact}, false, 0, numbers_only ? 0 : food.name.proper_length};
    // The whole query is the name, or its name outside brackets.
    if (food.name.whole == joined || food.name.proper == joined) {
      r.length = joined_length;
      ranked.push_back(r);
      continue;
    }
    bool all = true;
    for (std::size_t w = 0; w < words.size() && all; ++w) {
      const std::string& word = words[w];
      std::optional<WordMatch> best;
      int best_alias = -1;
      if (digits[w]) {
        if (food.number == word) best = WordMatch{MatchRank::exact, utf8_length(word)};
        else if (starts_with(food.number, word)) best = WordMatch{MatchRank::start, utf8_length(food.number)};
      } else {
        best = match_text(food.name, word);
        for (int a : food.aliases) {
          const std::optional<WordMatch>& m = alias_match[a * words.size() + w];
          if (m && (!best || m->better_than(*best))) best = m, best_alias = a;
        }
      }
      if (!best) {
        all = false;
        break;
      }
      r.match.rank = std::max(r.match.rank, best->rank);
      r.length += best->length;
      if (best_alias >= 0 && r.match.alias.empty()) r.match.alias = aliases_[best_alias].original;
    }
    // The whole query is an alias: "カップ 焼きそば" as one.
    if (!all || r.match.rank != MatchRank::exact) {
      const auto whole = std::find_if(food.aliases.begin(), food.aliases.end(), [&](int a) { return alias_whole[a]; });
      if (whole != food.aliases.end()) {
        r.match = {static_cast<int>(f), aliases_[*whole].original, MatchRank::exact};
        r.length = joined_length;
        all = true;
      }
    }
    if (all) ranked.push_back(std::move(r));
  }
  for (Ranked& r : ranked)
    for (std::size_t w = 0; w < words.size() && !r.in_named_group; ++w)
      r.in_named_group = !digits[w] && in_brackets(foods_[r.match.food_index].name, words[w]);

  const auto before = [](const Ranked& a, const Ranked& b) {
    if (a.match.rank != b.match.rank) return a.match.rank < b.match.rank;
    if (a.in_named_group != b.in_named_group) return a.in_named_group;
    if (a.length != b.length) return a.length < b.length;
    if (a.name_length != b.name_length) return a.name_length < b.name_length;
    return a.match.food_index < b.match.food_index;
  };
  const std::size_t kept = std::min(limit, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(), before);
  std::vector<FoodMatch> results;
  results.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) results.push_back(std::move(ranked[i].match));
  return results;
}

TypeAhead::TypeAhead(const std::vector<std::string>& items) {
  items_.reserve(items.size());
  for (const std::string& text : items) {
    Item item;
    bool named = false;
    for (const SearchTerm& term : search_terms(text)) {
      if (!named) item.starts.push_back(item.folded.size());
      named = named || !term.bracketed;
      item.folded += term.folded;
    }
    items_.push_back(std::move(item));
  }
}

int TypeAhead::find(std::string_view typed, int from) const {
  const std::string folded = fold_for_search(typed);
  const int count = static_cast<int>(items_.size());
  if (folded.empty() || count == 0) return -1;
  from = from < 0 || from >= count ? 0 : from;
  for (int k = 0; k < count; ++k) {
    const int i = (from + k) % count;
    const Item& item = items_[i];
    for (std::size_t start : item.starts)
      if (item.folded.compare(start, folded.size(), folded) == 0) return i;
  }
  return -1;
}

const std::string& TypeAheadBuffer::add(std::string_view character, long long now_ms) {
  if (now_ms - last_ms_ > PAUSE_MS || now_ms < last_ms_) typed_.clear();
  last_ms_ = now_ms;
  typed_ += character;
  return typed_;
}

}  // namespace volmika
