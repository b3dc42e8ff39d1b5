// Finding foods by the words people type: folding, matching, ranking, the
// alias that matched, type-ahead in lists, and the everyday words against
// the shipped data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fooddata/catalogue.h"
#include "fooddata/food_search.h"

namespace volmika {
namespace {

// ---- folding ---------------------------------------------------------------

struct FoldCase {
  const char* name;
  std::string text;
  std::string folded;
};

class SearchFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SearchFolding, FoldsAsAReaderReads) { EXPECT_EQ(fold_for_search(GetParam().text), GetParam().folded); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFolding,
    ::testing::Values(FoldCase{"KatakanaAsHiragana", "キャベツ", "きゃべつ"},
                      FoldCase{"HalfWidthKatakanaWithVoicingMarks", "ｷｬﾍﾞﾂ ﾊﾟﾝ", "きゃべつぱん"},
                      FoldCase{"CombiningVoicingMark", "か\u3099た\u309Bは\u309A", "がだぱ"},
                      FoldCase{"VoicingMarkAloneIsLeftOut", "\u309Bあ", "あ"},
                      FoldCase{"FullWidthLettersAndDigits", "ＡＢｃ１２", "abc12"},
                      FoldCase{"UpperCaseAscii", "DHA", "dha"},
                      FoldCase{"LongVowelMarkLeftOut", "ケール ｹｰﾙ", "けるける"},
                      FoldCase{"KanaIterationMarks", "こゝろ しゞみ いすゞ ぶゝ", "こころしじみいすずぶふ"},
                      FoldCase{"KatakanaIterationMarks", "コヽロ シヾミ", "こころしじみ"},
                      FoldCase{"KanjiIterationMark", "佐々木", "佐佐木"},
                      FoldCase{"IterationMarkWithNothingBeforeIt", "ゝ々あ", "あ"},
                      FoldCase{"BlanksBracketsAndDotsLeftOut", "＜魚類＞　（さけ・ます類） ［生］", "魚類さけます類生"},
                      FoldCase{"NotUtf8BecomesReplacement", std::string("a\xff" "b", 3), "a\uFFFDb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchWords, SplitAtAnyBlankAndFoldEach) {
  EXPECT_EQ(search_words("とり　むね  ﾊﾟﾝ\t"), (std::vector<std::string>{"とり", "むね", "ぱん"}));
  EXPECT_TRUE(search_words(" \u3000 ").empty());
  EXPECT_EQ(search_words("こむぎ［パン類］"), (std::vector<std::string>{"こむぎぱん類"})) << "brackets do not split a word";
}

TEST(SearchTerms, BracketedTermsNameTheGroup) {
  const std::vector<SearchTerm> terms = search_terms("＜魚類＞　（さけ・ます類）　しろさけ　生（切り身）");
  ASSERT_EQ(terms.size(), 5u);
  EXPECT_EQ(terms[0].folded, "魚類");
  EXPECT_TRUE(terms[0].bracketed);
  EXPECT_EQ(terms[1].folded, "さけます類");
  EXPECT_TRUE(terms[1].bracketed);
  EXPECT_EQ(terms[2].folded, "しろさけ");
  EXPECT_FALSE(terms[2].bracketed);
  EXPECT_EQ(terms[2].length, 4u);
  EXPECT_EQ(terms[3].folded, "生");
  EXPECT_FALSE(terms[3].bracketed) << "a note directly after a term still ends it";
  EXPECT_TRUE(terms[4].bracketed);
  EXPECT_EQ(search_terms("）あ（（い）").size(), 2u) << "unbalanced brackets do not break the terms";
}

// ---- searching a small catalogue -----------------------------------------------

struct SmallCatalogue {
  std::vector<std::string> foodid;
  std::vector<std::string> foodname;
  std::map<std::string, std::vector<int>> nic_info;
};

const SmallCatalogue& small_catalogue() {
  static const SmallCatalogue c = [] {
    SmallCatalogue c;
    const std::vector<std::pair<std::string, std::string>> foods = {
        {"01015", "こむぎ　［小麦粉］　薄力粉　1等"},
        {"01026", "こむぎ　［パン類］　角形食パン　食パン"},
        {"04032", "だいず　［豆腐・油揚げ類］　木綿豆腐"},
        {"06061", "（キャベツ類）　キャベツ　結球葉　生"},
        {"06080", "ケール　葉　生"},
        {"06081", "コールラビ　球茎　生"},
        {"06182", "（トマト類）　赤色トマト　果実　生"},
        {"06183", "（トマト類）　赤色ミニトマト　果実　生"},
        {"06370", "（トマト類）　ドライトマト"},
        {"06185", "（トマト類）　加工品　トマトジュース　食塩添加"},
        {"10062", "＜魚類＞　（いわし類）　缶詰　トマト漬"},
        {"10134", "＜魚類＞　（さけ・ます類）　しろさけ　生"},
        {"10297", "＜貝類＞　しじみ　生"},
        {"11219", "＜鳥肉類＞　にわとり　［若どり・主品目］　むね　皮つき　生"},
        {"13003", "＜牛乳及び乳製品＞　（液状乳類）　普通牛乳"},
        {"13006", "＜牛乳及び乳製品＞　（液状乳類）　脱脂乳"},
        {"15136", "＜デザート菓子類＞　牛乳寒天"},
        {"16056", "＜その他＞　スポーツドリンク　ＢＣＡＡ入り"},
        {"17036", "＜調味料類＞　（トマト加工品類）　トマトケチャップ"},
        {"18049", "中国料理　菜類　麻婆豆腐"},
    };
    for (const auto& [number, name] : foods) {
      c.foodid.push_back(number);
      c.foodname.push_back(name);
    }
    // Positions are food index + 1.
    c.nic_info = {{"キャベツ", {4}}, {"プチトマト", {8}}, {"さけ（標準和名）", {12}}, {"ケチャップ 業務用", {19}}};
    return c;
  }();
  return c;
}

const FoodSearch& small_search() {
  static const FoodSearch s(small_catalogue().foodid, small_catalogue().foodname, small_catalogue().nic_info);
  return s;
}

std::vector<std::string> numbers_of(const std::vector<FoodMatch>& matches) {
  std::vector<std::string> numbers;
  for (const FoodMatch& m : matches) numbers.push_back(small_catalogue().foodid[m.food_index]);
  return numbers;
}

struct SearchCase {
  const char* name;
  std::string query;
  std::string first;  // the food number found first; empty for no result
  std::string alias;  // the alias shown with it
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.query; }

class FoodSearchFinds : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FoodSearchFinds, TheExpectedFoodFirst) {
  const SearchCase& c = GetParam();
  const std::vector<FoodMatch> found = small_search().find(c.query);
  if (c.first.empty()) {
    EXPECT_TRUE(found.empty()) << testing::PrintToString(numbers_of(found));
    return;
  }
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(small_catalogue().foodid[found[0].food_index], c.first) << testing::PrintToString(numbers_of(found));
  EXPECT_EQ(found[0].alias, c.alias);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodSearchFinds,
    ::testing::Values(SearchCase{"HiraganaForKatakanaName", "きゃべつ", "06061", ""},
                      SearchCase{"HalfWidthKatakana", "ｷｬﾍﾞﾂ", "06061", ""},
                      SearchCase{"LongVowelMarkOptional", "ける", "06080", ""},
                      SearchCase{"IterationMark", "しゞみ", "10297", ""},
                      SearchCase{"FullWidthLettersForAscii", "bcaa", "16056", ""},
                      SearchCase{"AsciiLettersAnyCase", "Ｂｃaa", "16056", ""},
                      SearchCase{"FoodNumber", "06081", "06081", ""},
                      SearchCase{"FullWidthFoodNumber", "０６０８１", "06081", ""},
                      SearchCase{"NumberPrefix", "0608", "06080", ""},
                      SearchCase{"NumberPrefixAndWord", "06 とまと", "06182", ""},
                      SearchCase{"TwoWordsBothMustMatch", "とり むね", "11219", ""},
                      SearchCase{"TwoWordsWithIdeographicSpace", "とり　皮つき", "11219", ""},
                      SearchCase{"NameWithSquareBrackets", "こむぎ ［パン類］ 角形食パン", "01026", ""},
                      SearchCase{"WholeNameTyped", "こむぎ　［パン類］　角形食パン　食パン", "01026", ""},
                      SearchCase{"PartOfATerm", "ミニ", "06183", ""},
                      SearchCase{"Alias", "ぷちとまと", "06183", "プチトマト"},
                      SearchCase{"PartOfAnAlias", "プチ", "06183", "プチトマト"},
                      SearchCase{"AliasWithANoteByItsName", "さけ", "10134", "さけ（標準和名）"},
                      SearchCase{"AliasOfTwoWordsAsOne", "ケチャップ業務用", "17036", "ケチャップ 業務用"},
                      SearchCase{"NameAndAliasEquallyGoodShowsNoAlias", "キャベツ", "06061", ""},
                      SearchCase{"NoMatch", "ラーメン", "", ""},
                      SearchCase{"OneWordOfTwoMissing", "とまと らーめん", "", ""},
                      SearchCase{"DigitsAndTextMatchNames", "1等", "01015", ""},
                      SearchCase{"BlanksOnly", " \u3000", "", ""},
                      SearchCase{"BracketsOnly", "（）［］", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoodSearch, RanksTomatoesBeforeWhatIsMadeFromThem) {
  // A term ending with the word (赤色トマト: a tomato) before one starting
  // with it (トマトジュース: a juice), the food's own group before another
  // group, shorter terms first.
  EXPECT_EQ(numbers_of(small_search().find("トマト")),
            (std::vector<std::string>{"06182", "06183", "06370", "06185", "17036", "10062"}));
  const std::vector<FoodMatch> found = small_search().find("とまと");
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].rank, MatchRank::head);
  EXPECT_EQ(found[1].alias, "プチトマト") << "the shorter alias is what matched";
  EXPECT_EQ(found[3].rank, MatchRank::start);
}

TEST(FoodSearch, RanksExactThenHeadThenStartThenPartThenGroupOnly) {
  EXPECT_EQ(numbers_of(small_search().find("牛乳")), (std::vector<std::string>{"13003", "15136", "13006"}))
      << "普通牛乳, then 牛乳寒天, then a food that has 牛乳 only in its group";
  const std::vector<FoodMatch> found = small_search().find("牛乳");
  EXPECT_EQ(found[2].rank, MatchRank::group_only);
  EXPECT_EQ(small_search().find("食パン")[0].rank, MatchRank::exact);
  EXPECT_EQ(small_search().find("通牛")[0].rank, MatchRank::part);
}

TEST(FoodSearch, RanksTheNameTypedWholeLikeTheSameWordsTypedApart) {
  // "しろさけ焼き" is 10136's name outside brackets, and so are the words of
  // "しろさけ 焼き" joined; 10138 has the same terms and a longer name.
  const FoodSearch search({"10136", "10138"}, {"＜魚類＞　（さけ・ます類）　しろさけ　新巻き　焼き", "＜魚類＞　（さけ・ます類）　しろさけ　焼き"},
                          {});
  for (const char* query : {"しろさけ 焼き", "しろさけ焼き"}) {
    SCOPED_TRACE(query);
    const std::vector<FoodMatch> found = search.find(query);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].food_index, 1);
    EXPECT_EQ(found[0].rank, MatchRank::exact);
  }
}

TEST(FoodSearch, PutsFoodsOfTheNamedGroupFirstWithinARank) {
  EXPECT_EQ(numbers_of(small_search().find("豆腐")), (std::vector<std::string>{"04032", "18049"}));
}

TEST(FoodSearch, KeepsCatalogueOrderForNumbers) {
  EXPECT_EQ(numbers_of(small_search().find("060")), (std::vector<std::string>{"06061", "06080", "06081"}));
  EXPECT_EQ(small_search().find("06081")[0].rank, MatchRank::exact);
  EXPECT_EQ(small_search().find("0608")[0].rank, MatchRank::start);
}

TEST(FoodSearch, MatchesAWordOfDigitsOnlyWithFoodNumbers) {
  const std::vector<std::string> found = numbers_of(small_search().find("1"));
  EXPECT_EQ(found, (std::vector<std::string>{"10062", "10134", "10297", "11219", "13003", "13006", "15136", "16056",
                                             "17036", "18049"}))
      << "not 01015, whose name holds 1等";
}

TEST(FoodSearch, LimitsTheResults) {
  EXPECT_EQ(numbers_of(small_search().find("トマト", 2)), (std::vector<std::string>{"06182", "06183"}));
  EXPECT_TRUE(small_search().find("トマト", 0).empty());
}

TEST(FoodSearch, SkipsAliasPositionsOutsideTheCatalogue) {
  const FoodSearch search({"01001"}, {"アマランサス　玄穀"}, {{"あまらんさす", {0, 1, 2}}});
  const std::vector<FoodMatch> found = search.find("あまらんさす");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].food_index, 0);
  EXPECT_TRUE(FoodSearch().find("あ").empty()) << "an empty search finds nothing";
}

// ---- type-ahead --------------------------------------------------------------

TEST(TypeAhead, FindsByTheFirstCharactersOfTheItemItsGroupsOrItsName) {
  const TypeAhead lists({"（キャベツ類）　キャベツ　結球葉　生", "＜魚類＞　（さけ・ます類）　しろさけ　生", "レタス　土耕栽培　結球葉　生",
                         "れんこん　根茎　生"});
  struct Case {
    const char* typed;
    int from;
    int found;
  };
  for (const Case& c : {Case{"れ", 0, 2}, Case{"れん", 2, 3}, Case{"ﾚ", 3, 3}, Case{"れ", 4, 2}, Case{"し", 0, 1},
                        Case{"さけ", 0, 1}, Case{"魚", 0, 1}, Case{"きゃべつ", 1, 0}, Case{"生", 0, -1}, Case{"ぬ", 0, -1}, Case{"", 0, -1},
                        Case{"れ", -7, 2}}) {
    SCOPED_TRACE(std::string(c.typed) + " from " + std::to_string(c.from));
    EXPECT_EQ(lists.find(c.typed, c.from), c.found);
  }
  EXPECT_EQ(TypeAhead({}).find("あ", 0), -1);
}

TEST(TypeAheadBuffer, StartsAfreshAfterAPause) {
  TypeAheadBuffer buffer;
  EXPECT_EQ(buffer.add("れ", 5000), "れ");
  EXPECT_EQ(buffer.add("ん", 5000 + TypeAheadBuffer::PAUSE_MS), "れん");
  EXPECT_EQ(buffer.add("こ", 5001 + 2 * TypeAheadBuffer::PAUSE_MS), "こ");
  EXPECT_EQ(buffer.add("ん", 100), "ん") << "a clock that went back starts afresh";
  buffer.clear();
  EXPECT_EQ(buffer.add("あ", 150), "あ");
}

// ---- the everyday words against the shipped data set ---------------------------

struct EverydayCase {
  const char* name;
  std::string query;
  std::vector<std::string> everyday;  // any of these counts
};

void PrintTo(const EverydayCase& c, std::ostream* os) { *os << c.query; }

class FoodSearchEveryday : public ::testing::TestWithParam<EverydayCase> {};

TEST_P(FoodSearchEveryday, FindsTheEverydayFoodAmongTheFirstFive) {
  static const Catalogue catalogue = load_catalogue(VOLMIKA_SOURCE_DIR);
  static const FoodSearch search(catalogue.foodid, catalogue.foodname, catalogue.nic_info);
  const EverydayCase& c = GetParam();
  std::vector<std::string> first;
  for (const FoodMatch& m : search.find(c.query, 5)) first.push_back(catalogue.foodid[m.food_index]);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                          [&](const std::string& n) { return std::count(c.everyday.begin(), c.everyday.end(), n) > 0; }))
      << testing::PrintToString(first);
}

INSTANTIATE_TEST_SUITE_P(Words, FoodSearchEveryday,
                         ::testing::Values(EverydayCase{"Milk", "牛乳", {"13003"}},
                                           EverydayCase{"Tomato", "トマト", {"06182"}},
                                           EverydayCase{"TomatoInHiragana", "とまと", {"06182"}},
                                           EverydayCase{"SoySauce", "しょうゆ", {"17007"}},
                                           EverydayCase{"Miso", "みそ", {"17044", "17045"}},
                                           EverydayCase{"Tofu", "豆腐", {"04032", "04033"}},
                                           EverydayCase{"SlicedBread", "食パン", {"01026"}},
                                           EverydayCase{"Egg", "卵", {"12004"}},
                                           EverydayCase{"Udon", "うどん", {"01038", "01039"}},
                                           EverydayCase{"Butter", "バター", {"14017"}},
                                           EverydayCase{"Natto", "納豆", {"04046"}},
                                           EverydayCase{"CabbageInHiragana", "きゃべつ", {"06061"}},
                                           EverydayCase{"Salmon", "さけ", {"10134"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace volmika
