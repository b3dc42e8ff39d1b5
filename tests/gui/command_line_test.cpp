// The program started from a shell: a menu file named on the command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "tests/gui/gui_harness.h"
#include "text/text.h"

namespace {

using guitest::file_bytes;
using guitest::TempDir;

// The names of the top-level windows on the display, read as UTF-8.
std::string window_list() {
  std::string out;
  if (std::FILE* p = ::popen("LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null", "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Runs the program (beside this test program) with `argument` under the C
// locale, its settings in `config_home` and its error output in `stderr_path`;
// waits (at most a minute) until a window titled `title` shows, then ends it.
// Returns whether the window showed.
bool run_until_window(const std::string& argument, const std::string& config_home, const std::string& stderr_path,
                      const std::string& title) {
  const std::string program = volmika::executable_dir() + "/volmika";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("LC_ALL", "C", 1);
    ::setenv("LANG", "C", 1);
    ::unsetenv("LANGUAGE");
    ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    std::FILE* err = std::freopen(stderr_path.c_str(), "w", stderr);
    if (!err) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool shown = false;
  for (int tries = 0; tries < 600 && !shown; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // ended by itself
    shown = window_list().find("\"" + title + "\"") != std::string::npos;
  }
  // Whatever the program still had to say while starting comes out now.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return shown;
}

TEST(CommandLine, NonAsciiFileNameUnderTheCLocaleOpensQuietly) {
  TempDir folder;
  // A window stored at size zero far off-screen: the cards must still be laid
  // out at a usable size, with nothing for GTK to complain about.
  std::filesystem::create_directories(folder.path() + "/config/VOLMIKA");
  std::ofstream(folder.path() + "/config/VOLMIKA/config.ini")
      << "[MainFrm]\nposition = (-30000, 90000)\nsize = (0, 0)\n";
  const std::string menu = folder.path() + "/朝ごはん 献立.vmn";
  std::string text = "VOLMIKA10,2/ 5/ 7,2\n朝, 3, 01001, 80.0, 01002, 20, 01001, 5\n夜, 1, 01002, 10.0\n";
  std::ofstream(menu, std::ios::binary) << volmika::sjis_encode(text).value();

  const std::string stderr_path = folder.path() + "/stderr.txt";
  EXPECT_TRUE(run_until_window(menu, folder.path() + "/config", stderr_path, "VOLMIKA Ver.1.0 -- 朝ごはん 献立.vmn"))
      << window_list();
  EXPECT_EQ(file_bytes(stderr_path), "");
}

}  // namespace
