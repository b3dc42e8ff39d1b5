#include "reports/print_sheet.h"

#include <cmath>

#include "reports/report_blocks.h"
#include "text/text.h"

namespace volmika {

namespace {

class SheetBuilder {
 public:
  SheetBuilder(const ReportRequest& request, const std::vector<std::string>& labels) : request_(request) {
    const std::vector<int>& disp = request.menu.disp_comp_id;
    sheet_.column_count = static_cast<int>(disp.size()) + 3;
    precision_.assign(static_cast<std::size_t>(sheet_.column_count), 0);
    precision_[2] = 1;
    for (std::size_t k = 0; k < disp.size(); ++k) {
      const ComponentRow& comp = request.catalogue.comp_info.at(static_cast<std::size_t>(disp[k]));
      precision_[k + 3] = comp.precision;
      units_.push_back(comp.unit);
    }
    labels_ = labels;
    labels_.resize(static_cast<std::size_t>(sheet_.column_count));
  }

  PrintSheet build() {
    const ReportBlocks blocks = report_blocks(request_, true);
    for (const ReportBlock& block : blocks.blocks) add_block(block);
    // The grand total: column 0 skipped, its label centred in column 1.
    mark(0);
    std::vector<SheetCell>& total = new_row();
    put(total, 1, at(blocks.grand_total, 1), SheetAlign::centre);
    put_numbers(total, blocks.grand_total);
    return std::move(sheet_);
  }

 private:
  static const std::string& at(const std::vector<std::string>& texts, std::size_t i) {
    static const std::string empty;
    return i < texts.size() ? texts[i] : empty;
  }

  int next_row() const { return static_cast<int>(sheet_.rows.size()); }
  void mark(int start) { sheet_.line_p.emplace_back(next_row(), start); }
  std::vector<SheetCell>& new_row() {
    sheet_.rows.emplace_back(static_cast<std::size_t>(sheet_.column_count));
    return sheet_.rows.back();
  }
  // Only a cell with text gets an alignment.
  static void put(std::vector<SheetCell>& row, std::size_t col, const std::string& text, SheetAlign align) {
    if (text.empty() || col >= row.size()) return;
    row[col] = {text, align};
  }

  // A number cell: the text read back as a double, fixed to the column's
  // decimals; not-a-number (a missing value) stays empty, and a text that is
  // not a number is shown as it stands.
  std::string fixed(std::size_t col, const std::string& text) const {
    if (text.empty()) return {};
    const std::optional<double> value = read_double(text);
    if (!value) return text;
    if (std::isnan(*value)) return {};
    return rounded_text(*value, precision_[col]);
  }
  void put_numbers(std::vector<SheetCell>& row, const std::vector<std::string>& texts) const {
    for (std::size_t col = 2; col < row.size(); ++col) put(row, col, fixed(col, at(texts, col)), SheetAlign::right);
  }

  void add_block(const ReportBlock& block) {
    mark(0);
    sheet_.title_rows.push_back(next_row());
    put(new_row(), 0, block.name, SheetAlign::left);

    mark(0);
    std::vector<SheetCell>& header = new_row();
    for (std::size_t col = 0; col < header.size(); ++col) put(header, col, labels_[col], SheetAlign::centre);

    mark(2);
    std::vector<SheetCell>& unit = new_row();
    put(unit, 2, "g", SheetAlign::centre);
    for (std::size_t k = 0; k < units_.size(); ++k) put(unit, k + 3, units_[k], SheetAlign::centre);

    // Marked before the food rows are written: without food rows it names
    // the subtotal row.
    mark(0);
    for (const BlockRow& food : block.rows) {
      std::vector<SheetCell>& row = new_row();
      put(row, 0, at(food.texts, 0), SheetAlign::centre);
      put(row, 1, at(food.texts, 1), SheetAlign::left);
      put_numbers(row, food.texts);
    }

    mark(0);
    std::vector<SheetCell>& subtotal = new_row();
    // A card's total row has its label in column 0, a group's in column 1.
    put(subtotal, 1, block.is_card ? at(block.subtotal, 0) : at(block.subtotal, 1), SheetAlign::centre);
    put_numbers(subtotal, block.subtotal);

    new_row();  // separator
  }

  const ReportRequest& request_;
  PrintSheet sheet_;
  std::vector<int> precision_;
  std::vector<std::string> units_;
  std::vector<std::string> labels_;
};

}  // namespace

PrintSheet print_sheet(const ReportRequest& request, const std::vector<std::string>& labels) {
  return SheetBuilder(request, labels).build();
}

}  // namespace volmika
