// A stand-in document opener for tests: a shell script that appends each
// argument list it gets to a log, then holds until the test releases it, so
// a test can see that the caller went on while the opener still ran. It
// then exits with the status it was made with, as an opener that found no
// viewer (non-zero) or one that showed the document (0).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

class StandInOpener {
 public:
  // `dir` is an existing empty folder the opener may write into.
  explicit StandInOpener(std::string dir, int exit_status = 0) : dir_(std::move(dir)) {
    std::ofstream script(program());
    script << "#!/bin/sh\n"
           << "for a in \"$@\"; do printf '<%s>' \"$a\" >> '" << dir_ << "/log'; done\n"
           << "printf '\\n' >> '" << dir_ << "/log'\n"
           << "touch '" << dir_ << "/started'\n"
           << "n=0; while [ ! -e '" << dir_ << "/release' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
           << "touch '" << dir_ << "/finished'\n"
           << "exit " << exit_status << "\n";
    script.close();
    ::chmod(program().c_str(), 0755);
  }

  std::string program() const { return dir_ + "/opener"; }
  bool started() const { return exists("started"); }
  bool finished() const { return exists("finished"); }
  void release() const { std::ofstream(dir_ + "/release").put('\n'); }

  // One line per start: every argument in angle brackets.
  std::string log() const {
    std::ifstream in(dir_ + "/log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Waits (at most 30 s, so a fault fails instead of hanging) until `name`
  // exists; `pump` runs between looks (the GUI tests process events there).
  template <typename Pump>
  bool await(const std::string& name, Pump pump) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!exists(name)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool await(const std::string& name) const {
    return await(name, [] {});
  }

 private:
  bool exists(const std::string& name) const { return ::access((dir_ + "/" + name).c_str(), F_OK) == 0; }
  std::string dir_;
};

}  // namespace testsupport
