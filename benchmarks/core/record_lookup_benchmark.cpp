// Record and food number lookups over the shipped data set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fooddata/catalogue.h"
#include "fooddata/nutrient_record.h"

namespace {

const std::string kDataDir = VOLMIKA_SOURCE_DIR;

const volmika::Catalogue& catalogue() {
  static const volmika::Catalogue c = volmika::load_catalogue(kDataDir);
  return c;
}

// The way records used to be read, for comparison: open, seek, read and
// close the file for every food.
std::vector<double> read_reopening(const std::string& path, long long seek, double weight) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  unsigned char record[volmika::RECORD_SIZE];
  std::fseek(f, static_cast<long>(seek * static_cast<long long>(volmika::RECORD_SIZE)), SEEK_SET);
  std::size_t got = std::fread(record, 1, sizeof record, f);
  std::fclose(f);
  if (got != sizeof record) return {};
  return volmika::scale_record(record, weight);
}

void BM_RecordReopeningTheFile(benchmark::State& state) {
  const std::string path = volmika::record_file_path(kDataDir);
  const long long foods = static_cast<long long>(catalogue().foodid.size());
  long long i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_reopening(path, i, 123.4));
    i = (i + 97) % foods;
  }
}
BENCHMARK(BM_RecordReopeningTheFile);

void BM_RecordKeptOpen(benchmark::State& state) {
  const volmika::NutrientRecords records(volmika::record_file_path(kDataDir));
  const long long foods = static_cast<long long>(catalogue().foodid.size());
  long long i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(records.read(i, 123.4));
    i = (i + 97) % foods;
  }
}
BENCHMARK(BM_RecordKeptOpen);

// What a card placement calls: the path is checked against the open file.
void BM_RecordReadFoodRecord(benchmark::State& state) {
  const std::string path = volmika::record_file_path(kDataDir);
  const long long foods = static_cast<long long>(catalogue().foodid.size());
  long long i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(volmika::read_food_record(path, i, 123.4));
    i = (i + 97) % foods;
  }
}
BENCHMARK(BM_RecordReadFoodRecord);

void BM_FoodNumberLinearScan(benchmark::State& state) {
  const std::vector<std::string>& ids = catalogue().foodid;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(volmika::food_index(ids, ids[i]));
    i = (i + 97) % ids.size();
  }
}
BENCHMARK(BM_FoodNumberLinearScan);

void BM_FoodNumberIndex(benchmark::State& state) {
  const std::vector<std::string>& ids = catalogue().foodid;
  const volmika::FoodNumberIndex index(ids);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.find(ids[i]));
    i = (i + 97) % ids.size();
  }
}
BENCHMARK(BM_FoodNumberIndex);

void BM_FoodNumberIndexBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(volmika::FoodNumberIndex(catalogue().foodid));
}
BENCHMARK(BM_FoodNumberIndexBuild);

}  // namespace
