#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fooddata/nutrient_record.h"

namespace volmika {
namespace {

namespace fs = std::filesystem;

std::string record_of(const std::vector<float>& values) {
  std::string r(RECORD_SIZE, '\0');
  for (int i = 0; i < RECORD_VALUES; ++i) {
    float x = i < static_cast<int>(values.size()) ? values[i] : std::numeric_limits<float>::quiet_NaN();
    std::uint32_t bits;
    std::memcpy(&bits, &x, 4);
    for (int b = 0; b < 4; ++b) r[4 * i + b] = static_cast<char>(bits >> (8 * b));
  }
  return r;
}

const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The table's digits (2.3, not the float's 2.299999952316284) times the
// weight, then divided; the refuse rate (component 0) is the food's own.
TEST(NutrientRecord, ScalesTheTableDigitsByMultiplyingFirst) {
  std::string r = record_of({75.0f, 2.3f});
  const std::vector<double> v = scale_record(bytes_of(r), 33.3);
  EXPECT_EQ(v[1], (2.3 * 33.3) / 100.0);
  EXPECT_EQ(v[0], 75.0);
  EXPECT_EQ(scale_record(bytes_of(r), 0.0)[0], 75.0);
}

TEST(NutrientRecord, WeightHundredReturnsTheTablesDigits) {
  const std::vector<float> stored = {0.0f, 1452.0f, 343.0f, 12.7f, 0.1f, 3.4028235e38f, 1e-45f};
  const std::vector<double> digits = {0.0, 1452.0, 343.0, 12.7, 0.1, 3.4028235e38, 1e-45};
  std::vector<double> v = scale_record(bytes_of(record_of(stored)), 100.0);
  ASSERT_EQ(v.size(), static_cast<std::size_t>(RECORD_VALUES));
  // Scaled as (x * 100) / 100, which is x but for the smallest subnormals.
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(v[i], (digits[i] * 100.0) / 100.0) << i;
  EXPECT_EQ(v[3], 12.7);
  EXPECT_EQ(v[4], 0.1);
}

TEST(NutrientRecord, NaNStaysNaNAtEveryWeight) {
  std::string r = record_of({std::numeric_limits<float>::quiet_NaN(), 1.0f});
  for (double w : {0.0, 1.0, 33.3, 100.0, -5.0, 1e308}) {
    SCOPED_TRACE(w);
    std::vector<double> v = scale_record(bytes_of(r), w);
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_TRUE(std::isnan(v[RECORD_VALUES - 1]));
  }
  EXPECT_EQ(scale_record(bytes_of(r), 0.0)[1], 0.0);
}

TEST(NutrientRecord, DecodesLittleEndianBytes) {
  std::string r(RECORD_SIZE, '\0');
  const char one[] = {0x00, 0x00, static_cast<char>(0x80), 0x3F};  // 1.0f
  std::memcpy(&r[4 * 169], one, 4);
  EXPECT_EQ(scale_record(bytes_of(r), 100.0)[169], 1.0);
  EXPECT_EQ(scale_record(bytes_of(r), 100.0)[0], 0.0);
}

class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("volmika-records-" + std::to_string(::getpid()) + ".bin")).string();
    std::ofstream out(path_, std::ios::binary);
    out << record_of({10.0f, 10.0f}) << record_of({20.0f, 20.0f}) << record_of({30.0f, 30.0f});
  }
  void TearDown() override { fs::remove(path_); }
  std::string path_;
};

std::string record_error(const std::string& path, long long seek) {
  try {
    read_food_record(path, seek, 100.0);
  } catch (const RecordError& e) {
    return e.what();
  }
  return "(no RecordError)";
}

TEST_F(RecordFile, ReadsTheRecordOfAFoodIndex) {
  EXPECT_EQ(read_food_record(path_, 0, 100.0)[0], 10.0);
  EXPECT_EQ(read_food_record(path_, 1, 50.0)[1], 10.0);
  EXPECT_EQ(read_food_record(path_, 1, 50.0)[0], 20.0) << "the refuse rate is not scaled";
  EXPECT_EQ(read_food_record(path_, 2, 100.0)[0], 30.0);  // the last record
}

TEST_F(RecordFile, IndexOutsideTheFileFails) {
  for (long long seek :
       {3LL, 4LL, -1LL, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
    SCOPED_TRACE(seek);
    EXPECT_EQ(record_error(path_, seek), "Record index out of range.");
  }
}

TEST_F(RecordFile, ShortLastRecordFails) {
  std::ofstream(path_, std::ios::binary | std::ios::app) << std::string(RECORD_SIZE - 1, '\0');
  EXPECT_EQ(record_error(path_, 3), "Record index out of range.");
}

TEST_F(RecordFile, MissingFileIsNamed) {
  const std::string missing = path_ + ".missing";
  std::string msg = record_error(missing, 0);
  EXPECT_NE(msg.find(missing), std::string::npos) << msg;
}

}  // namespace
}  // namespace volmika
