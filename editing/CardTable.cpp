#include "editing/CardTable.h"

#include "platform/WxText.h"

namespace {

const wxColour CURSOR_COLOUR("#0088ff");

// Attributes that follow from the cells: a food number is centred, and with
// the cursor colouring on, rows 1 onward are white with the one highlighted
// cell blue. They win over every other attribute of the cell.
class CardAttrProvider : public wxGridCellAttrProvider {
 public:
  explicit CardAttrProvider(const CardTable* table) : table_(table) {}

  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override {
    wxGridCellAttr* attr = wxGridCellAttrProvider::GetAttr(row, col, kind);
    if (kind != wxGridCellAttr::Any || row < 1) return attr;
    const bool centred = col == 0 && table_->sums.is_food(static_cast<size_t>(row));
    const bool coloured = table_->colouring_on();
    if (!centred && !coloured) return attr;
    // Set first, so that merging the cell's other attributes keeps them.
    auto* own = new wxGridCellAttr;
    own->SetKind(wxGridCellAttr::Merged);
    if (centred) own->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    if (coloured) {
      const bool highlighted = table_->highlighted(row, col);
      own->SetBackgroundColour(highlighted ? CURSOR_COLOUR : *wxWHITE);
      own->SetTextColour(highlighted ? *wxWHITE : *wxBLACK);
    }
    if (attr) {
      own->MergeWith(attr);
      attr->DecRef();
    }
    return own;
  }

 private:
  const CardTable* table_;
};

}  // namespace

CardTable::CardTable(int rows, int cols, std::vector<bool> summed)
    : wxGridStringTable(rows, cols),
      sums(cols, static_cast<size_t>(rows), std::move(summed)),
      widths(cols, static_cast<size_t>(rows)) {
  SetAttrProvider(new CardAttrProvider(this));
}

void CardTable::SetValue(int row, int col, const wxString& s) {
  const bool was_food = sums.is_food(static_cast<size_t>(row));
  wxGridStringTable::SetValue(row, col, s);
  if (col != 1) sums.cell_set(static_cast<size_t>(row), col, u8(s));  // names are not counted
  widths.cell_changed(static_cast<size_t>(row), col, s.empty());
  if (sums.is_food(static_cast<size_t>(row)) != was_food) attrs_changed();
}

void CardTable::Clear() {
  wxGridStringTable::Clear();
  sums.cleared();
  widths.cleared();
  attrs_changed();
}

bool CardTable::InsertRows(size_t pos, size_t numRows) {
  if (pos >= static_cast<size_t>(GetNumberRows())) return AppendRows(numRows);
  // The mirrors move first: the grid may draw as soon as it hears of the rows.
  sums.rows_inserted(pos, numRows);
  widths.rows_inserted(pos, numRows);
  if (highlight_row_ >= static_cast<int>(pos)) highlight_row_ += static_cast<int>(numRows);
  attrs_changed();
  return wxGridStringTable::InsertRows(pos, numRows);
}

bool CardTable::AppendRows(size_t numRows) {
  const size_t end = static_cast<size_t>(GetNumberRows());
  sums.rows_inserted(end, numRows);
  widths.rows_inserted(end, numRows);
  return wxGridStringTable::AppendRows(numRows);
}

bool CardTable::DeleteRows(size_t pos, size_t numRows) {
  const size_t rows = static_cast<size_t>(GetNumberRows());
  if (pos < rows) {
    const size_t count = std::min(numRows, rows - pos);
    sums.rows_erased(pos, count);
    widths.rows_erased(pos, count);
    const int first = static_cast<int>(pos), end = static_cast<int>(pos + count);
    if (highlight_row_ >= end)
      highlight_row_ -= static_cast<int>(count);
    else if (highlight_row_ >= first)
      highlight_row_ = highlight_col_ = -1;
    attrs_changed();
  }
  return wxGridStringTable::DeleteRows(pos, numRows);
}

void CardTable::colouring_set(int row, int col) {
  colouring_on_ = true;
  highlight_row_ = row > 0 ? row : -1;
  highlight_col_ = row > 0 ? col : -1;
  attrs_changed();
}
