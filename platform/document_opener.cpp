#include "platform/document_opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace volmika {

namespace {

bool is_executable_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path as execv needs it. Looked up before forking, since the
// child of a threaded process may only call async-signal-safe functions.
std::string program_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return is_executable_file(name) ? name : "";
  const char* path_var = std::getenv("PATH");
  std::string dirs = path_var && *path_var ? path_var : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (is_executable_file(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

}  // namespace

std::string document_opener() {
  const char* opener = std::getenv(document_opener_variable);
  return opener && *opener ? opener : "xdg-open";
}

std::optional<StartedProgram> StartedProgram::start(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  std::string program = program_path(argv[0]);
  if (program.empty()) return std::nullopt;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  pid_t child = ::fork();
  if (child == 0) {
    // Its own session: a signal to the program's terminal does not reach the viewer.
    ::setsid();
    if (null_fd >= 0) ::dup2(null_fd, STDIN_FILENO);
    ::execv(program.c_str(), args.data());
    ::_exit(127);
  }
  if (null_fd >= 0) ::close(null_fd);
  if (child < 0) return std::nullopt;
  return StartedProgram(child);
}

StartedProgram::State StartedProgram::state() {
  if (state_ != State::running) return state_;
  int status = 0;
  pid_t ended = 0;
  do {
    ended = ::waitpid(pid_, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return state_;
  // An error (nobody's child any more) counts as a failure: nothing says it worked.
  const bool succeeded = ended == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  state_ = succeeded ? State::succeeded : State::failed;
  return state_;
}

std::optional<StartedProgram> open_document(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StartedProgram::start({document_opener(), path});
}

std::string manual_not_shown_message(const std::string& path) {
  return "マニュアルを表示できませんでした。\n"
         "PDFを表示するプログラムがないか、起動に失敗しました。\n"
         "マニュアルのファイル: " + path;
}

}  // namespace volmika
