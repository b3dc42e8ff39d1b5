// The command-line report tool writes the same reports as the calculation
// window for the same menu: the CSV file byte for byte, the workbook cell for
// cell (its sheet, shared strings and styles).
#include <wx/settings.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/MainFrame.h"
#include "platform/paths.h"
#include "reports/CalcWindow.h"
#include "tests/gui/calc_window_harness.h"
#include "tests/gui/gui_harness.h"
#include "text/text.h"

namespace {

using guitest::ExpectFileDialog;
using guitest::ExpectMessage;
using guitest::file_bytes;
using guitest::workbook_part;

enum class Format { Csv, Workbook };
enum class Mode { PerCard, PerGroup };

struct ExportCase {
  Format format;
  Mode mode;
  std::string name;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

int export_command(Format format) { return format == Format::Csv ? 2 : 1; }
std::string extension(Format format) { return format == Format::Csv ? ".csv" : ".xlsx"; }
std::string done_message(Format format) {
  return format == Format::Csv ? "CSVファイルの作成が終了しました。" : "Excelファイルの作成が終了しました。";
}

class WindowAndToolTest : public guitest::CalcExportFixture, public testing::WithParamInterface<ExportCase> {};

TEST_P(WindowAndToolTest, WriteTheSameReportForTheSameMenu) {
  const ExportCase& c = GetParam();
  save_sample();
  CalcWindow* calc = open_calc();
  ASSERT_NE(calc, nullptr);
  guitest::press_space(calc->general_grid, 2);  // leave out 昼食
  if (c.mode == Mode::PerGroup) calc->notebook->SetSelection(1);

  const std::string window_file = path("window" + extension(c.format));
  wxTEST_DIALOG(send(calc, export_command(c.format)), ExpectFileDialog("day", window_file),
                ExpectMessage(done_message(c.format), "ファイル作成"));
  ASSERT_TRUE(std::filesystem::exists(window_file));

  const std::string tool_file = path("tool" + extension(c.format));
  std::string command = "'" + volmika::executable_dir() + "/volmika-report'";
  if (c.mode == Mode::PerGroup) command += " --by-group";
  command += " --cards 1,3,4,5";
  if (c.format == Format::Workbook)
    command += " --font-size " + std::to_string(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
  command += " '" + path("day.vmn") + "' '" + tool_file + "'";
  guitest::CommandOutcome tool = guitest::run_command(command);
  ASSERT_EQ(tool.status, 0) << command << "\n" << tool.output;
  EXPECT_EQ(tool.output, "");

  if (c.format == Format::Csv) {
    const std::string bytes = file_bytes(window_file);
    EXPECT_EQ(file_bytes(tool_file), bytes);
    // The window handed over the included cards and the selected page.
    std::string text = volmika::sjis_decode(bytes).value_or("");
    EXPECT_EQ(text.rfind(c.mode == Mode::PerCard ? "献立1," : "1. 穀類,", 0), 0u) << text;
    EXPECT_EQ(text.find("昼食"), std::string::npos);
    EXPECT_NE(text.find("\r\n,【 総\u3000計 】,150.0,516.0,"), std::string::npos) << text;
  } else {
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"}) {
      SCOPED_TRACE(part);
      EXPECT_EQ(workbook_part(tool_file, part), workbook_part(window_file, part));
    }
    const std::string strings = workbook_part(window_file, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find(c.mode == Mode::PerCard ? "献立1" : "1. 穀類"), std::string::npos);
    EXPECT_EQ(strings.find("昼食"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, WindowAndToolTest,
                         testing::Values(ExportCase{Format::Csv, Mode::PerCard, "CsvPerCard"},
                                         ExportCase{Format::Csv, Mode::PerGroup, "CsvPerGroup"},
                                         ExportCase{Format::Workbook, Mode::PerCard, "WorkbookPerCard"},
                                         ExportCase{Format::Workbook, Mode::PerGroup, "WorkbookPerGroup"}),
                         [](const testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

}  // namespace
