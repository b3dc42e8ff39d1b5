// Any bytes read as a menu file, then through every report computation: the
// cards as the window shows them, the totals of both pages, the CSV bytes and
// the workbook (written to a temporary file that is removed again).
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "menufile/menu_format.h"
#include "reports/menu_snapshot.h"
#include "reports/report_blocks.h"
#include "reports/report_files.h"

namespace {

using namespace volmika;

const std::vector<std::string> FOODID = {"01001", "01002", "06001", "11001", "18001"};
const std::vector<std::string> FOODNAME = {"穀", "あわ, \"粒\"", "野菜", "肉①", ""};
const std::vector<ComponentRow> COMPONENTS = {
    {"廃棄率", "%", 0, {}}, {"エネルギー", "kcal", 0, {}}, {"たんぱく質", "g", 1, {}}, {"ビタミンC", "mg", 2, {}}};

std::vector<double> food_get(int index, double weight) {
  std::vector<double> values(170, std::nan(""));
  for (std::size_t k = 0; k < COMPONENTS.size(); ++k)
    if ((index + static_cast<int>(k)) % 3 != 0) values[k] = (static_cast<double>(0.1f * (index + 1)) * weight) / 100.0;
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MenuFile menu;
  try {
    menu = parse_menu_file(bytes, COMPONENTS.size());
  } catch (const MenuReadError&) {
    return 0;
  }
  const CatalogueView view{FOODID, FOODNAME, COMPONENTS, food_get};
  const MenuSnapshot snapshot = menu_snapshot(menu, menu.magic_ok ? menu.components : std::vector<int>{1, 2}, view);
  // The include flags from the last byte: cards alternate in and out.
  std::vector<bool> cflag;
  for (std::size_t c = 0; c < snapshot.cards.size(); ++c)
    cflag.push_back(size == 0 || ((data[size - 1] >> (c % 8)) & 1));
  grand_total_texts(snapshot, cflag);
  group_total_rows(snapshot, cflag, view);
  for (ReportMode mode : {ReportMode::per_card, ReportMode::per_group}) {
    const ReportRequest request{snapshot, cflag, mode, view};
    report_blocks(request, true);
    try {
      csv_report_bytes(request);
    } catch (const ReportError&) {
      // a name Shift_JIS cannot write: reported, nothing written
    }
    static const std::string workbook = "/tmp/volmika-report-fuzz-" + std::to_string(::getpid()) + ".xlsx";
    workbook_report_write(request, workbook, 10);
    std::remove(workbook.c_str());
  }
  return 0;
}
