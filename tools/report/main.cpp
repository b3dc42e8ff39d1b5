// volmika-report: makes the calculation window's reports from a script.
#include <iostream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "reports/report_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return volmika::run_report_tool(args, volmika::application_dir(), std::cout, std::cerr);
}
