#include "tools/dataset/alias_forms.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "text/text.h"

namespace volmika::dataset {

namespace {

// The remarks of the table's alternative names that qualify the name (which
// kind of name it is, where it is used, which grade it means) instead of
// giving another name of the food. The text cannot tell them apart: both
// "さけ（標準和名）" and "かんしょ（甘藷）" put kanji after a kana name. So the
// qualifiers are listed here, and any other remark is taken as a name.
constexpr std::array<std::string_view, 5> QUALIFIERS = {
    "標準和名",  // 10134 さけ, 10298 たいらぎ, 10316 うばがい, ...
    "和名",      // 09012 くびれずた, 09013 おにこんぶ, 09014 がごめ, 09025 まくさ
    "関西",      // 06260 いんげんまめ: what ふじまめ is called in Kansai
    "小型魚",    // 10124 こはだ: the young このしろ
    "全国糖酸度統一基準を満たすもの",  // 07165 デコポン: the brand for graded fruit
};

struct Bracket {
  std::size_t at = std::string_view::npos;
  std::size_t size = 0;
};

// The first of `marks` in `s` at or after `from`.
Bracket find_first(std::string_view s, std::initializer_list<std::string_view> marks, std::size_t from = 0) {
  Bracket first;
  for (std::string_view m : marks) {
    std::size_t at = s.find(m, from);
    if (at < first.at) first = {at, m.size()};
  }
  return first;
}

}  // namespace

bool is_qualifier(std::string_view remark) {
  return std::find(QUALIFIERS.begin(), QUALIFIERS.end(), remark) != QUALIFIERS.end();
}

std::vector<std::string> alias_forms(std::string_view alias) {
  const std::string written(alias);
  const auto opening = {std::string_view("（"), std::string_view("(")};
  const auto closing = {std::string_view("）"), std::string_view(")")};
  const Bracket open = find_first(alias, opening);
  if (open.at == std::string_view::npos) return {written};
  const Bracket close = find_first(alias, closing, open.at + open.size);
  if (close.at == std::string_view::npos || find_first(alias, closing).at < open.at) return {written};
  const std::size_t after = close.at + close.size;
  // Exactly one pair: nothing nested, nothing more after it.
  if (find_first(alias, opening, open.at + open.size).at != std::string_view::npos ||
      find_first(alias, closing, after).at != std::string_view::npos)
    return {written};

  const std::string before = trim_ws(alias.substr(0, open.at));
  const std::string remark = trim_ws(alias.substr(open.at + open.size, close.at - open.at - open.size));
  const std::string rest = trim_ws(alias.substr(after));
  if (before.empty() || remark.empty()) return {written};

  std::vector<std::string> forms = {before + rest};
  if (!is_qualifier(remark)) forms.push_back(remark + rest);
  forms.push_back(written);
  // "X（X）" or a remark equal to the whole: each form once.
  std::vector<std::string> unique;
  for (std::string& f : forms)
    if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(std::move(f));
  return unique;
}

}  // namespace volmika::dataset
