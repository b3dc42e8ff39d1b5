#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dataset/alias_forms.h"
#include "tools/dataset/food_aliases.h"

namespace volmika::dataset {
namespace {

using Names = std::vector<std::string>;

TEST(DatasetHeadWord, FirstPartThatIsNotALabel) {
  struct Case {
    const char* name;
    const char* head;
  };
  const Case cases[] = {
      {"＜畜肉類＞　ぶた　［ソーセージ類］　ドライソーセージ", "ぶた"},
      {"（えんどう類）　トウミョウ　芽ばえ　ゆで", "トウミョウ"},
      {"鶏卵　卵黄　生", "鶏卵"},
      {"アマランサス　玄穀", "アマランサス"},
      {"＜魚類＞　（まぐろ類） めばち　赤身　生", "めばち"},             // ASCII blank between parts
      {"こむぎ　［中華めん類］　半生中華めん　", "こむぎ"},              // trailing ideographic space
      {"　　＜いも類＞　　（さつまいも類）　さつまいも", "さつまいも"},  // leading and repeated blanks
      {"はちみつ", "はちみつ"},
      {"（ゆで）", ""},  // only labels
      {"", ""},
      {"ごま（むき）　乾", "ごま（むき）"},  // a bracket inside a part is not a label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(head_word(c.name), c.head);
  }
}

TEST(DatasetNoteAliases, ListEndsAtLineBreakFullStopOrOuterBracket) {
  struct Case {
    const char* note;
    Names names;
  };
  const std::vector<Case> cases = {
      {"別名： オート、オーツ", {"オート", "オーツ"}},
      {"別名： 揚げ玉、天かす\n植物油（なたね油）", {"揚げ玉", "天かす"}},
      {"表層粉の一部を除いたもの\n別名： 挽きぐるみ", {"挽きぐるみ"}},
      {"別名：黒麦（くろむぎ）\n歩留り： 65～75 %", {"黒麦（くろむぎ）"}},
      {"別名:黒麦", {"黒麦"}},
      {"別名 : パパイヤ\n廃棄部位", {"パパイヤ"}},
      {"別名；植物性生クリーム\n(100 g：99mL)", {"植物性生クリーム"}},
      {"試料： 青じそ（別名 ： 大葉）\n廃棄率： 40 %", {"大葉"}},
      {"別名： 豚脂。試料： 精製品", {"豚脂"}},
      {"別名： べにばな油、サフラワーオイル、試料： 精製油\n", {"べにばな油", "サフラワーオイル"}},
      {"別名：生クリーム，フレッシュクリーム", {"生クリーム", "フレッシュクリーム"}},
      {"別名： いとうり、ナーベーラー 、 ナビャーラ 、、ナベーラ",
       {"いとうり", "ナーベーラー", "ナビャーラ", "ナベーラ"}},
      {"別名：みかん\u3000\u3000\n廃棄部位： 果皮", {"みかん"}},
      {"別名： たら\n別名： 茶でんぶ、しょうゆでんぶ", {"たら", "茶でんぶ", "しょうゆでんぶ"}},
      {"別名： さけ（標準和名）、あきさけ", {"さけ（標準和名）", "あきさけ"}},
      {"別名のあるもの", {}},
      {"別名：", {}},
      {"うるち、もちを含む", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(note_aliases(c.note), c.names);
  }
}

TEST(DatasetCollectAliases, MergesInCatalogueOrderAndKeepsFirstAppearanceOrder) {
  const Names names = {"（類）　あじ　生", "さば　生", "あじ　焼き", "＜魚類＞　いわし"};
  const Names notes = {"別名： まあじ", "別名： まあじ、さば", "別名： あじ", ""};
  AliasTable table = collect_aliases(names, notes);
  ASSERT_EQ(table.lines.size(), 4u);
  EXPECT_EQ(table.lines[0].alias, "あじ");
  EXPECT_EQ(table.lines[0].positions, (std::vector<int>{1, 3}));  // head word and note of food 3: once
  EXPECT_EQ(table.lines[1].alias, "まあじ");
  EXPECT_EQ(table.lines[1].positions, (std::vector<int>{1, 2}));
  EXPECT_EQ(table.lines[2].alias, "さば");
  EXPECT_EQ(table.lines[2].positions, (std::vector<int>{2}));  // head word and alias of one food
  EXPECT_EQ(table.lines[3].alias, "いわし");
  EXPECT_EQ(table.lines[3].positions, (std::vector<int>{4}));
  EXPECT_TRUE(table.dropped.empty());
}

TEST(DatasetCollectAliases, DropsSeparatorsAndUnencodableOnceEach) {
  const Names names = {"かき　生", "かき　ゆで", "のり　焼き"};
  const Names notes = {"別名： a,b、x/y、～ソース", "別名： a,b", "別名： µg"};
  AliasTable table = collect_aliases(names, notes);
  ASSERT_EQ(table.lines.size(), 2u);
  EXPECT_EQ(table.lines[0].alias, "かき");
  EXPECT_EQ(table.lines[1].alias, "のり");
  ASSERT_EQ(table.dropped.size(), 4u);
  EXPECT_EQ(table.dropped[0].alias, "a,b");
  EXPECT_EQ(table.dropped[1].alias, "x/y");
  EXPECT_EQ(table.dropped[2].alias, "～ソース");  // U+FF5E is not in JIS X 0208
  EXPECT_EQ(table.dropped[3].alias, "µg");        // U+00B5, unlike the Greek μ
  for (const DroppedAlias& d : table.dropped) EXPECT_FALSE(d.reason.empty());
}

// Every alternative name of the table that carries a remark in parentheses,
// with the forms it is looked up under: the everyday word, the other name
// the remark gives, and the text as written.
TEST(DatasetAliasForms, EveryParenthesisedAliasOfTheTable) {
  struct Case {
    const char* alias;
    Names forms;
  };
  const std::vector<Case> another_name = {
      {"寒晒し粉（かんざらし）", {"寒晒し粉", "かんざらし", "寒晒し粉（かんざらし）"}},
      {"黒麦（くろむぎ）", {"黒麦", "くろむぎ", "黒麦（くろむぎ）"}},
      {"かんしょ（甘藷）", {"かんしょ", "甘藷", "かんしょ（甘藷）"}},
      {"ばれいしょ（馬鈴薯）", {"ばれいしょ", "馬鈴薯", "ばれいしょ（馬鈴薯）"}},
      {"さいとう（菜豆）", {"さいとう", "菜豆", "さいとう（菜豆）"}},
      {"香菜（シャンツァイ）", {"香菜", "シャンツァイ", "香菜（シャンツァイ）"}},
      {"とうな（薹菜）", {"とうな", "薹菜", "とうな（薹菜）"}},
      {"壺柑（つぼかん）", {"壺柑", "つぼかん", "壺柑（つぼかん）"}},
      {"達磨柑（だるまかん）", {"達磨柑", "だるまかん", "達磨柑（だるまかん）"}},
      {"湯（たん）", {"湯", "たん", "湯（たん）"}},
  };
  const std::vector<Case> qualifier = {
      {"いんげんまめ（関西）", {"いんげんまめ", "いんげんまめ（関西）"}},
      {"デコポン（全国糖酸度統一基準を満たすもの）", {"デコポン", "デコポン（全国糖酸度統一基準を満たすもの）"}},
      {"くびれずた（和名）", {"くびれずた", "くびれずた（和名）"}},
      {"おにこんぶ（和名）", {"おにこんぶ", "おにこんぶ（和名）"}},
      {"がごめ（和名）", {"がごめ", "がごめ（和名）"}},
      {"まくさ（和名）", {"まくさ", "まくさ（和名）"}},
      {"こはだ（小型魚）", {"こはだ", "こはだ（小型魚）"}},
      {"さけ（標準和名）", {"さけ", "さけ（標準和名）"}},
      {"たいらぎ（標準和名）", {"たいらぎ", "たいらぎ（標準和名）"}},
      {"うばがい（標準和名）", {"うばがい", "うばがい（標準和名）"}},
      {"みるくい（標準和名）", {"みるくい", "みるくい（標準和名）"}},
      {"ほっこくあかえび（標準和名）", {"ほっこくあかえび", "ほっこくあかえび（標準和名）"}},
      {"こうらいえび（標準和名）", {"こうらいえび", "こうらいえび（標準和名）"}},
      {"うしえび（標準和名）", {"うしえび", "うしえび（標準和名）"}},
      {"にほんいさざあみ（標準和名）", {"にほんいさざあみ", "にほんいさざあみ（標準和名）"}},
  };
  // The remark names what the word before it names: it takes that word's
  // place, and the words after it stay ("赤貝" alone would be another food).
  const std::vector<Case> inside_the_name = {
      {"かんしょ（甘藷）でん粉", {"かんしょでん粉", "甘藷でん粉", "かんしょ（甘藷）でん粉"}},
      {"ばれいしょ（馬鈴薯）でん粉", {"ばれいしょでん粉", "馬鈴薯でん粉", "ばれいしょ（馬鈴薯）でん粉"}},
      {"赤貝（さるぼう）味付け缶詰", {"赤貝味付け缶詰", "さるぼう味付け缶詰", "赤貝（さるぼう）味付け缶詰"}},
  };
  EXPECT_EQ(another_name.size() + qualifier.size() + inside_the_name.size(), 28u);
  for (const auto* group : {&another_name, &qualifier, &inside_the_name})
    for (const Case& c : *group) {
      SCOPED_TRACE(c.alias);
      EXPECT_EQ(alias_forms(c.alias), c.forms);
    }
}

TEST(DatasetAliasForms, OnlyOneWellFormedPairIsTakenApart) {
  struct Case {
    const char* what;
    const char* alias;
    Names forms;
  };
  const std::vector<Case> cases = {
      {"no parenthesis", "オーツ", {"オーツ"}},
      {"ASCII parentheses", "黒麦(くろむぎ)", {"黒麦", "くろむぎ", "黒麦(くろむぎ)"}},
      {"blanks around the remark", "さけ　（ 標準和名 ）", {"さけ", "さけ　（ 標準和名 ）"}},
      {"a qualifier inside the name", "まくさ（和名）寒天", {"まくさ寒天", "まくさ（和名）寒天"}},
      {"remark repeats the word", "たん（たん）", {"たん", "たん（たん）"}},
      {"empty remark", "さけ（）", {"さけ（）"}},
      {"nothing before the remark", "（標準和名）さけ", {"（標準和名）さけ"}},
      {"unclosed", "さけ（標準和名", {"さけ（標準和名"}},
      {"closed before it opens", "さけ）（甘藷）", {"さけ）（甘藷）"}},
      {"two pairs", "壺柑（つぼかん）達磨柑（だるまかん）", {"壺柑（つぼかん）達磨柑（だるまかん）"}},
      {"nested", "かんしょ（甘藷（いも））", {"かんしょ（甘藷（いも））"}},
      {"empty", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(alias_forms(c.alias), c.forms);
  }
}

TEST(DatasetCollectAliases, ANotesAliasCountsInEveryForm) {
  const Names names = {"（さけ・ます類）　しろさけ　生", "＜貝類＞　さるぼう　味付け缶詰"};
  const Names notes = {"別名： さけ（標準和名）、あきさけ", "別名： もがい、赤貝（さるぼう）味付け缶詰"};
  AliasTable table = collect_aliases(names, notes);
  Names aliases;
  for (const AliasLine& line : table.lines) aliases.push_back(line.alias);
  EXPECT_EQ(aliases, (Names{"しろさけ", "さけ", "さけ（標準和名）", "あきさけ", "さるぼう", "もがい", "赤貝味付け缶詰",
                            "さるぼう味付け缶詰", "赤貝（さるぼう）味付け缶詰"}));
  for (std::size_t i = 0; i < table.lines.size(); ++i)
    EXPECT_EQ(table.lines[i].positions, (std::vector<int>{i < 4 ? 1 : 2})) << table.lines[i].alias;
}

}  // namespace
}  // namespace volmika::dataset
