#include "reports/report_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "editing/card_texts.h"
#include "fooddata/nutrient_record.h"
#include "platform/paths.h"
#include "reports/report_internal.h"
#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

namespace {

// The record file, opened at the first lookup of one command and closed when
// the command's lookups are done (the last copy of its FoodGet goes). Every
// lookup reads its record from the file; nothing is kept between lookups.
class RecordFile {
 public:
  explicit RecordFile(std::string path) : path_(std::move(path)) {}
  ~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::vector<double> values(int food_index, double weight) {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) throw RecordError("成分値のファイル " + path_ + " を開けません。");
    }
    unsigned char record[RECORD_SIZE];
    std::size_t got = 0;
    if (food_index >= 0) {
      const off_t at = static_cast<off_t>(food_index) * static_cast<off_t>(RECORD_SIZE);
      while (got < RECORD_SIZE) {
        const ssize_t n = ::pread(fd_, record + got, RECORD_SIZE - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
    }
    if (got < RECORD_SIZE) throw RecordError("Record index out of range.");
    return scale_record(record, weight);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

FoodGet record_file_food_get(std::string record_file_path) {
  auto file = std::make_shared<RecordFile>(std::move(record_file_path));
  return [file](int food_index, double weight) { return file->values(food_index, weight); };
}

CardSnapshot card_snapshot(std::string name, std::vector<std::vector<std::string>> rows, int column_count,
                           const std::vector<bool>& summed) {
  CardSnapshot card{std::move(name), std::move(rows), {CARD_TOTAL_LABEL, ""}};
  for (std::string& text : total_texts(card.rows, column_count, summed)) card.total.push_back(std::move(text));
  return card;
}

std::vector<std::string> grand_total_texts(const MenuSnapshot& menu, const std::vector<bool>& cflag) {
  const std::size_t columns = menu.disp_comp_id.size() + 1;  // weight and components
  std::vector<ColumnSum> sums(columns);
  for (std::size_t c = 0; c < menu.cards.size() && c < cflag.size(); ++c) {
    if (!cflag[c]) continue;
    const std::vector<std::string>& total = menu.cards[c].total;
    for (std::size_t j = 0; j < columns && j + 2 < total.size(); ++j) sums[j].add(total[j + 2]);
  }
  std::vector<std::string> texts;
  texts.reserve(columns);
  for (const ColumnSum& sum : sums) texts.push_back(sum.text());
  return texts;
}

GroupAggregation group_aggregation(const MenuSnapshot& menu, const std::vector<bool>& cflag) {
  // std::map keeps each group's food numbers in text order; a food's weights
  // are added in the order met (cards in order, rows top to bottom).
  std::array<std::map<std::string, double>, GROUP_COUNT> merged;
  for (std::size_t c = 0; c < menu.cards.size() && c < cflag.size(); ++c) {
    if (!cflag[c]) continue;
    for (const std::vector<std::string>& row : menu.cards[c].rows) {
      if (row.empty() || row[0].empty()) continue;  // a blank row
      const int group = group_index_of(row[0]);
      if (group < 0 || group >= GROUP_COUNT) continue;
      const double weight = row.size() > 2 ? read_double(row[2]).value_or(0.0) : 0.0;
      auto [it, inserted] = merged[group].try_emplace(row[0], weight);
      if (!inserted) it->second += weight;
    }
  }
  GroupAggregation lists;
  for (int g = 0; g < GROUP_COUNT; ++g)
    for (const auto& [number, weight] : merged[g]) lists[g].push_back({number, weight});
  return lists;
}

GroupTotals group_totals(const MenuSnapshot& menu, const std::vector<bool>& cflag, const CatalogueView& catalogue) {
  GroupTotals totals;
  totals.lists = group_aggregation(menu, cflag);
  const std::size_t k_count = menu.disp_comp_id.size();
  const std::vector<bool> summed = summed_columns(menu.disp_comp_id);
  const FoodNumberIndex index(catalogue.foodid);
  double grand_weight = 0.0;
  std::vector<std::optional<double>> grand_values(k_count);
  totals.rows.assign(GROUP_COUNT + 1, std::vector<std::string>(k_count + 1));
  for (int g = 0; g < GROUP_COUNT; ++g) {
    std::vector<GroupFood>& foods = totals.foods[g];
    if (totals.lists[g].empty()) continue;
    double weight = 0.0;
    std::vector<std::optional<double>> values(k_count);
    for (const MergedFood& merged : totals.lists[g]) {
      GroupFood food{merged, index.find(merged.food_number), std::vector<double>(k_count, std::nan(""))};
      weight += merged.weight;
      if (food.food_index) {
        const std::vector<double> record = catalogue.food_get(*food.food_index, merged.weight);
        for (std::size_t k = 0; k < k_count; ++k) {
          food.values[k] = record.at(static_cast<std::size_t>(menu.disp_comp_id[k]));
          if (std::isnan(food.values[k]) || !summed[k + 1]) continue;
          values[k] = values[k].value_or(0.0) + food.values[k];
        }
      }
      foods.push_back(std::move(food));
    }
    std::vector<std::string>& row = totals.rows[g + 1];
    row[0] = computed_text(weight);
    for (std::size_t k = 0; k < k_count; ++k)
      if (values[k]) row[k + 1] = computed_text(*values[k]);
    grand_weight += weight;
    for (std::size_t k = 0; k < k_count; ++k)
      if (values[k]) grand_values[k] = grand_values[k].value_or(0.0) + *values[k];
  }
  totals.rows[0][0] = computed_text(grand_weight);
  for (std::size_t k = 0; k < k_count; ++k)
    if (grand_values[k]) totals.rows[0][k + 1] = computed_text(*grand_values[k]);
  return totals;
}

std::vector<std::vector<std::string>> group_total_rows(const MenuSnapshot& menu, const std::vector<bool>& cflag,
                                                       const CatalogueView& catalogue) {
  return group_totals(menu, cflag, catalogue).rows;
}

std::string export_file_name(const std::string& file_path) {
  if (file_path == "undefined") return "undefined";
  const std::string name = base_name(file_path);
  // Drop the last four characters (not bytes): the ".vmn" extension.
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < name.size();) {
    starts.push_back(pos);
    pos += utf8_step(name, pos).length;
  }
  if (starts.size() <= 4) return "";
  return name.substr(0, starts[starts.size() - 4]);
}

}  // namespace volmika
