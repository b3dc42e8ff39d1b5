#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace volmika::dataset
