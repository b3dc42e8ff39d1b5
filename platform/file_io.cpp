#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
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

// A name for the complete temporary file just before it is renamed into place.
std::string link_name(const std::string& folder) {
  static unsigned counter = 0;
  return folder + "/.volmika-save-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Writes, flushes and closes `fd`; false with errno set on failure.
bool write_out(Descriptor& fd, mode_t mode, std::string_view bytes) {
  return ::fchmod(fd.get(), mode) == 0 && write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close() == 0;
}

}  // namespace

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string read_failure_reason(int error) {
  if (error == EISDIR) return "通常のファイルではありません";
  if (error == ENOMEM) return "メモリが足りません";
  if (error == EFBIG) return "ファイルが大きすぎます";
  return std::strerror(error);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool operator==(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtime_seconds == b.mtime_seconds &&
         a.mtime_nanoseconds == b.mtime_nanoseconds;
}

std::optional<FileStamp> file_stamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                   static_cast<long long>(st.st_mtim.tv_nsec)};
}

bool changed_on_disk(const std::string& path, const FileStamp& stamp) {
  const std::optional<FileStamp> now = file_stamp(path);
  return !now || !(*now == stamp);
}

bool may_write(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

UnnamedFile::UnnamedFile(const std::string& folder) {
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    // File systems without O_TMPFILE: a named file removed at once.
    std::string tmp = folder + "/.volmika-tmp-XXXXXX";
    fd_ = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd_ < 0) fail(folder + " に一時ファイルを作成できません。", errno);
    ::unlink(tmp.c_str());
  }
}

UnnamedFile::~UnnamedFile() { ::close(fd_); }

std::string UnnamedFile::path() const { return "/proc/self/fd/" + std::to_string(fd_); }

std::optional<std::string> read_file(const std::string& path, int* error, std::size_t max_bytes) {
  auto failed = [error](int err) -> std::optional<std::string> {
    if (error) *error = err;
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return failed(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return failed(EISDIR);
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) return failed(EFBIG);
  try {
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd.get(), buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return failed(errno);
      }
      if (n == 0) break;
      if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) return failed(EFBIG);  // grew while read
      bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
  } catch (const std::bad_alloc&) {
    return failed(ENOMEM);
  } catch (const std::length_error&) {
    return failed(ENOMEM);
  }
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
  if (!may_write(real)) fail(path + " に書き込めません。", EACCES);
  const std::string folder = folder_of(real);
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

  // An unnamed file gets a name only once it is complete, right before the rename.
  std::string tmp;
  Descriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (unnamed.get() >= 0) {
    const std::string proc = "/proc/self/fd/" + std::to_string(unnamed.get());
    const int fd = unnamed.get();
    if (::fchmod(fd, mode) != 0 || !write_all(fd, bytes) || ::fsync(fd) != 0) fail(path + " に書き込めません。", errno);
    tmp = link_name(folder);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      const int err = errno;
      fail(path + " に書き込めません。", err);
    }
    if (unnamed.close() != 0) {
      const int err = errno;
      ::unlink(tmp.c_str());
      fail(path + " に書き込めません。", err);
    }
  } else {
    // The file system refuses O_TMPFILE: a named temporary file instead.
    tmp = folder + "/.volmika-save-XXXXXX";
    Descriptor fd(::mkstemp(tmp.data()));
    if (fd.get() < 0) fail(folder + " にファイルを作成できません。", errno);
    if (!write_out(fd, mode, bytes)) {
      const int err = errno;
      ::unlink(tmp.c_str());
      fail(path + " に書き込めません。", err);
    }
  }
  if (::rename(tmp.c_str(), real.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    fail(path + " を置き換えられません。", err);
  }

  // The new name lives in the folder's own data, which needs its own flush.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) fail(path + " を保存しましたが、フォルダ " + folder + " をディスクに書き出せません。", errno);
  // Some file systems cannot flush a folder and say so with EINVAL; nothing more can be done there.
  if (::fsync(dir.get()) != 0 && errno != EINVAL)
    fail(path + " を保存しましたが、フォルダ " + folder + " をディスクに書き出せません。", errno);
}

}  // namespace volmika
