#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace volmika {

namespace {

// Closes the descriptor on every way out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and returns close's result (errno set on failure).
  int close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The system's own reason follows in parentheses.
[[noreturn]] void fail(const std::string& what, int err) {
  throw std::runtime_error(what + "（" + std::strerror(err) + "）");
}

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> read_file(const std::string& path, int* error) {
  auto failed = [error](int err) -> std::optional<std::string> {
    if (error) *error = err;
    return std::nullopt;
  };
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return failed(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return failed(EISDIR);
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string link_target(const std::string& path) {
  std::string current = path;
  for (int step = 0; step < 40; ++step) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) break;
    target.resize(static_cast<std::size_t>(n));
    current = target[0] == '/' ? target : folder_of(current) + "/" + target;
  }
  return current;
}

void replace_file(const std::string& path, std::string_view bytes) {
  const std::string real = link_target(path);
  struct stat link {};
  if (::lstat(real.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) fail(path + " を置き換えられません。", ELOOP);
  const std::string folder = folder_of(real);
  std::string tmp = folder + "/.volmika-save-XXXXXX";
  Descriptor fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) fail(folder + " にファイルを作成できません。", errno);
  // From here on a failure removes the temporary file; the descriptor closes itself.
  auto abandon = [&](const std::string& what, int err) {
    ::unlink(tmp.c_str());
    fail(what, err);
  };
  // Keep the permissions of the file being replaced; new files get 0644 less the umask.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(real.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(fd.get(), mode) != 0) abandon(path + " に書き込めません。", errno);
  if (!write_all(fd.get(), bytes)) abandon(path + " に書き込めません。", errno);
  if (::fsync(fd.get()) != 0) abandon(path + " に書き込めません。", errno);
  if (fd.close() != 0) abandon(path + " に書き込めません。", errno);
  if (::rename(tmp.c_str(), real.c_str()) != 0) abandon(path + " を置き換えられません。", errno);

  // The new name lives in the folder's own data, which needs its own flush.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) fail(path + " を保存しましたが、フォルダ " + folder + " をディスクに書き出せません。", errno);
  // Some file systems cannot flush a folder and say so with EINVAL; nothing more can be done there.
  if (::fsync(dir.get()) != 0 && errno != EINVAL)
    fail(path + " を保存しましたが、フォルダ " + folder + " をディスクに書き出せません。", errno);
}

}  // namespace volmika
