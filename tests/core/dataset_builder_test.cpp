#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fooddata/catalogue.h"
#include "fooddata/nutrient_record.h"
#include "platform/file_io.h"
#include "text/text.h"
#include "tools/dataset/data_set_builder.h"

namespace volmika::dataset {
namespace {

namespace fs = std::filesystem;

std::string sjis(const std::string& utf8) {
  auto bytes = sjis_encode(utf8);
  if (!bytes) ADD_FAILURE() << "not encodable: " << utf8;
  return bytes.value_or("");
}

float float_at(const std::string& bin, std::size_t record, int value) {
  const auto* p = reinterpret_cast<const unsigned char*>(bin.data() + record * RECORD_SIZE + 4 * value);
  std::uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// A table shaped like the real one: key columns, REFUSE, kcal, a marker
// column without identifier, protein, notes.
std::string small_table(const std::vector<std::string>& food_rows) {
  std::string csv =
      "食品群,食品番号,索引番号,食品名,廃棄率,エネルギー,エネルギー,たんぱく質,備考\n"
      ",,,成分識別子,REFUSE,ENERC_KCAL,,PROT-,\n"
      ",,,単位,%,kcal,,g,\n";
  for (const std::string& row : food_rows) csv += row + "\n";
  return csv;
}

const std::vector<std::string> GOOD_ROWS = {
    "01,01001,1,アマランサス　玄穀,0,343,*,(12.7),\"別名： あまらんさす\n歩留り： 70 %\"",
    "01,01002,2,あわ　精白粒,Tr,-,,20.3†,",
    "02,02001,3,＜いも類＞　きくいも　塊茎　生,20,(0),,-30.5,別名： あまらんさす、a/b",
};

TEST(DatasetBuilder, WritesTheFiveFilesOfASmallTable) {
  Conversion c = convert_table(small_table(GOOD_ROWS));
  EXPECT_EQ(c.food_count, 3u);
  EXPECT_EQ(c.component_count, 3u);
  EXPECT_EQ(c.files.id_dat, "01001\n01002\n02001\n");
  EXPECT_EQ(c.files.name_dat, sjis("アマランサス　玄穀\nあわ　精白粒\n＜いも類＞　きくいも　塊茎　生\n"));
  EXPECT_EQ(c.files.struct_dat, sjis("廃棄率,%,0,REFUSE\nエネルギー,kcal,0,ENERC_KCAL\nたんぱく質,g,1,PROT-\n"));
  EXPECT_EQ(c.files.nicname_dat, sjis("アマランサス,1\nあまらんさす,1/3\nあわ,2\nきくいも,3\n"));
  ASSERT_EQ(c.files.nutrient_bin.size(), 3 * RECORD_SIZE);
  EXPECT_EQ(float_at(c.files.nutrient_bin, 0, 0), 0.0f);
  EXPECT_EQ(float_at(c.files.nutrient_bin, 0, 1), 343.0f);
  EXPECT_EQ(float_at(c.files.nutrient_bin, 0, 2), 12.7f);  // the marker column is not a component
  EXPECT_EQ(float_at(c.files.nutrient_bin, 1, 0), 0.0f);
  EXPECT_TRUE(std::isnan(float_at(c.files.nutrient_bin, 1, 1)));
  EXPECT_EQ(float_at(c.files.nutrient_bin, 1, 2), 20.3f);
  EXPECT_EQ(float_at(c.files.nutrient_bin, 2, 2), 30.5f);
  for (std::size_t r = 0; r < 3; ++r)
    for (int i = 3; i < RECORD_VALUES; ++i) ASSERT_TRUE(std::isnan(float_at(c.files.nutrient_bin, r, i)));
  // The dropped sign and the alias holding "/" are reported.
  ASSERT_EQ(c.notes.size(), 2u);
  EXPECT_NE(c.notes[0].find("02001"), std::string::npos);
  EXPECT_NE(c.notes[0].find("-30.5"), std::string::npos);
  EXPECT_NE(c.notes[1].find("a/b"), std::string::npos);
}

TEST(DatasetBuilder, RecordsAreLittleEndianAndPaddedWithNaN) {
  std::string r = encode_record({1.0f, -2.5f});
  ASSERT_EQ(r.size(), RECORD_SIZE);
  EXPECT_EQ(r.substr(0, 8), std::string("\x00\x00\x80\x3F\x00\x00\x20\xC0", 8));
  for (int i = 2; i < RECORD_VALUES; ++i) EXPECT_TRUE(std::isnan(float_at(r, 0, i)));
}

TEST(DatasetBuilder, StopsOnWhatTheProgramCannotUse) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> message_parts;
  };
  std::string many_components_ids = ",,,成分識別子,REFUSE", many_components_units = ",,,単位,%";
  std::string many_header = "食品群,食品番号,索引番号,食品名", many_row = "01,01001,1,a";
  for (int i = 0; i < 171; ++i) {
    many_header += ",c" + std::to_string(i);
    if (i > 0) many_components_ids += ",X" + std::to_string(i), many_components_units += ",g";
    many_row += ",1";
  }
  const std::vector<Case> cases = {
      {"unknown value text", small_table({"01,01001,1,a,0,1,,abc,"}), {"01001", "たんぱく質", "PROT-", "\"abc\""}},
      {"groups out of order", small_table({"02,02001,1,a,0,1,,1,", "01,01001,2,b,0,1,,1,"}), {"01001", "group"}},
      {"group 19", small_table({"19,19001,1,a,0,1,,1,"}), {"19001"}},
      {"no group digits", small_table({"01,A1001,1,a,0,1,,1,"}), {"A1001"}},
      {"short row", small_table({"01,01001,1,a,0,1,,1"}), {"row 4"}},
      {"name with a line break", small_table({"01,01001,1,\"a\nb\",0,1,,1,"}), {"01001", "line break"}},
      {"no foods", small_table({}), {"no food"}},
      {"refuse not first",
       "食品群,食品番号,索引番号,食品名,エネルギー,備考\n,,,成分識別子,ENERC_KCAL,\n,,,単位,kcal,\n01,01001,1,a,1,\n",
       {"ENERC_KCAL", "REFUSE"}},
      {"comma in a component name",
       "食品群,食品番号,索引番号,食品名,\"廃棄,率\",備考\n,,,成分識別子,REFUSE,\n,,,単位,%,\n01,01001,1,a,1,\n",
       {"REFUSE", "\",\""}},
      {"too many components",
       many_header + ",備考\n" + many_components_ids + ",\n" + many_components_units + ",\n" + many_row + ",\n",
       {"171", "170"}},
      {"no name column", "食品群,食品番号,備考\n,,\n,,\n", {"食品名"}},
      {"name not in Shift_JIS", small_table({"01,01001,1,～,0,1,,1,"}), {"name.dat", "line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      convert_table(c.csv);
      ADD_FAILURE() << "converted";
    } catch (const ConversionError& e) {
      for (const std::string& part : c.message_parts)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what() << " lacks " << part;
    }
  }
}

// The data set in Resources/ is what the tool makes of the public table.
class CommittedDataSet : public ::testing::Test {
 protected:
  static std::string source_csv() { return std::string(VOLMIKA_SHARED_DATA) + "/mext_2020_main.csv"; }
  static std::string resources() { return std::string(VOLMIKA_SOURCE_DIR) + "/Resources"; }
};

TEST_F(CommittedDataSet, EqualsTheToolsOutput) {
  auto csv = read_file(source_csv());
  if (!csv) GTEST_SKIP() << source_csv() << " is not present";
  Conversion c = convert_table(*csv);
  EXPECT_EQ(c.food_count, 2478u);
  EXPECT_EQ(c.component_count, 54u);
  EXPECT_EQ(c.files.nutrient_bin.size(), 2478 * RECORD_SIZE);

  const fs::path folder = fs::temp_directory_path() / ("volmika-dataset-" + std::to_string(::getpid()));
  write_data_set(c.files, folder.string());
  for (const char* name : {"id.dat", "name.dat", "nicname.dat", "struct.dat", "nutrient.bin"}) {
    SCOPED_TRACE(name);
    auto made = read_file((folder / name).string());
    auto committed = read_file(resources() + "/" + name);
    ASSERT_TRUE(made && committed);
    EXPECT_TRUE(*made == *committed) << "Resources/" << name << " differs from the tool's output";
  }
  fs::remove_all(folder);
}

TEST_F(CommittedDataSet, HoldsTheTablesFoodsAndComponents) {
  Catalogue cat = load_catalogue(VOLMIKA_SOURCE_DIR);
  ASSERT_EQ(cat.foodid.size(), 2478u);
  ASSERT_EQ(cat.comp_info.size(), 54u);
  EXPECT_EQ(cat.foodid[0], "01001");
  EXPECT_EQ(cat.foodname[0], "アマランサス　玄穀");
  EXPECT_EQ(cat.group_count,
            (std::vector<int>{205, 70, 30, 108, 46, 401, 183, 55, 57, 453, 310, 23, 59, 34, 185, 61, 148, 50}));
  for (const ComponentRow& row : cat.comp_info) {
    EXPECT_EQ(row.fields.size(), 4u) << row.name;
    EXPECT_EQ(row.name.find(','), std::string::npos);
  }
  EXPECT_EQ(cat.comp_info[0].fields[3], "REFUSE");
  EXPECT_EQ(cat.comp_info[26].unit, "μg");  // U+03BC survives the Shift_JIS round trip

  // The default displayed component list.
  const int shown[] = {2, 5, 7, 8, 12, 17, 18, 19, 21, 22, 34, 35, 42, 43, 45, 49, 51, 53};
  const char* names[] = {"エネルギー",     "たんぱく質",         "コレステロール", "脂質",       "食物繊維総量",
                         "ナトリウム",     "カリウム",           "カルシウム",     "リン",       "鉄",
                         "β-カロテン当量", "レチノール活性当量", "ビタミンB1",     "ビタミンB2", "ナイアシン当量",
                         "パントテン酸",   "ビタミンC",          "食塩相当量"};
  for (std::size_t i = 0; i < std::size(shown); ++i) EXPECT_EQ(cat.comp_info[shown[i]].name, names[i]) << shown[i];
  EXPECT_EQ(cat.comp_info[2].unit, "kcal");

  auto amaranth = read_food_record(record_file_path(VOLMIKA_SOURCE_DIR), 0, 100.0);
  EXPECT_EQ(amaranth[0], 0.0);
  EXPECT_EQ(amaranth[2], 343.0);
  EXPECT_EQ(amaranth[5], static_cast<double>(12.7f));
  EXPECT_TRUE(std::isnan(amaranth[54]));
}

}  // namespace
}  // namespace volmika::dataset
