// Any command line for volmika-report (arguments separated by NUL bytes): it
// must answer with a status and a message, never crash. The data set folder
// does not exist, so no file is ever read or written.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "reports/report_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::ostringstream err;
  const int status = volmika::run_report_tool(args, "/nonexistent-volmika-fuzz", err);
  if (status == 0 || err.str().empty()) __builtin_trap();  // every such run fails with a message
  return 0;
}
