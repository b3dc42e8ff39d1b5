#include "reports/report_files.h"

namespace volmika {

// First compiling version: the writers come next.
std::string csv_report_bytes(const ReportRequest&) { throw ReportError("CSVファイルはまだ作成できません。"); }

ReportResult csv_report_write(const ReportRequest&, const std::string&) {
  return {false, "CSVファイルはまだ作成できません。"};
}

ReportResult workbook_report_write(const ReportRequest&, const std::string&, double) {
  return {false, "Excelファイルはまだ作成できません。"};
}

}  // namespace volmika
