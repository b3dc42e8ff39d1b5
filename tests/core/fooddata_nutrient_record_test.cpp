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

TEST(NutrientRecord, ScalesByMultiplyingFirst) {
  std::string r = record_of({2.3f});
  EXPECT_EQ(scale_record(bytes_of(r), 33.3)[0], 0.7658999841213227);
  // Dividing first would give 0.7658999841213225.
  EXPECT_NE(scale_record(bytes_of(r), 33.3)[0], 0.7658999841213225);
}

TEST(NutrientRecord, WeightHundredReturnsTheStoredValues) {
  const std::vector<float> stored = {0.0f, 1452.0f, 343.0f, 12.7f, 0.1f, 3.4028235e38f, 1e-45f};
  std::vector<double> v = scale_record(bytes_of(record_of(stored)), 100.0);
  ASSERT_EQ(v.size(), static_cast<std::size_t>(RECORD_VALUES));
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(v[i], static_cast<double>(stored[i])) << i;
  EXPECT_EQ(v[4], 0.10000000149011612);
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
    out << record_of({10.0f}) << record_of({20.0f}) << record_of({30.0f});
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
  EXPECT_EQ(read_food_record(path_, 1, 50.0)[0], 10.0);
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
