// File replacement: links, permissions, descriptors and flushing.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace {

// fsync is replaced for this test program: it records what each call flushed
// and, when asked, fails for regular files the way a full or failing disk
// does. Root ignores permissions, so this is how a failure is provoked.
struct FsyncCall {
  std::string path;
  bool folder;
  std::string target_bytes;  // the watched file's bytes at the time of the call
};
std::vector<FsyncCall> fsync_calls;
bool fail_file_fsync = false;
std::string watched_file;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  ::fstat(fd, &st);
  char link[PATH_MAX] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  fsync_calls.push_back(
      {n > 0 ? std::string(link, static_cast<std::size_t>(n)) : "", S_ISDIR(st.st_mode), slurp(watched_file)});
  if (fail_file_fsync && S_ISREG(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

namespace volmika {
namespace {

namespace fs = std::filesystem;

int open_descriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "volmika-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = fs::canonical(pattern).string();
    fsync_calls.clear();
    fail_file_fsync = false;
    watched_file.clear();
  }
  void TearDown() override {
    fail_file_fsync = false;
    fs::remove_all(dir);
  }
  std::string dir;
};

TEST_F(ReplaceFile, FailedFlushClosesEverythingAndKeepsTheOldFile) {
  const std::string path = dir + "/menu.vmn";
  std::ofstream(path) << "old";
  const int before = open_descriptors();
  fail_file_fsync = true;
  EXPECT_THROW(replace_file(path, "new"), std::runtime_error);
  fail_file_fsync = false;
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"menu.vmn"});  // no temporary file left
}

TEST_F(ReplaceFile, FolderIsFlushedAfterTheRename) {
  const std::string path = dir + "/menu.vmn";
  std::ofstream(path) << "old";
  watched_file = path;
  replace_file(path, "new");
  ASSERT_EQ(fsync_calls.size(), 2u);
  EXPECT_FALSE(fsync_calls[0].folder);
  EXPECT_EQ(fsync_calls[0].target_bytes, "old");  // the data first, into the temporary file
  EXPECT_TRUE(fsync_calls[1].folder);
  EXPECT_EQ(fsync_calls[1].path, dir);
  EXPECT_EQ(fsync_calls[1].target_bytes, "new");  // the folder once the new file has its name
}

TEST_F(ReplaceFile, SavingThroughALinkReplacesItsTargetInItsOwnFolder) {
  fs::create_directories(dir + "/real");
  fs::create_directories(dir + "/links");
  const std::string real = dir + "/real/menu.vmn";
  std::ofstream(real) << "old";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link, read from the link's own folder; and a link to that link.
  fs::create_symlink("../real/menu.vmn", dir + "/links/menu.vmn");
  fs::create_symlink(dir + "/links/menu.vmn", dir + "/links/again.vmn");

  for (const std::string name : {"menu.vmn", "again.vmn"}) {
    SCOPED_TRACE(name);
    fsync_calls.clear();
    const std::string bytes = "saved through " + name;
    replace_file(dir + "/links/" + name, bytes);
    EXPECT_TRUE(fs::is_symlink(dir + "/links/" + name));
    EXPECT_EQ(slurp(real), bytes);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(fsync_calls.empty());
    EXPECT_EQ(fsync_calls.back().path, dir + "/real");
  }
  EXPECT_EQ(names_in(dir + "/real"), std::vector<std::string>{"menu.vmn"});
}

TEST_F(ReplaceFile, LinkToAFileNotYetThereCreatesIt) {
  fs::create_symlink("later.vmn", dir + "/link.vmn");
  replace_file(dir + "/link.vmn", "first");
  EXPECT_TRUE(fs::is_symlink(dir + "/link.vmn"));
  EXPECT_EQ(slurp(dir + "/later.vmn"), "first");
}

TEST_F(ReplaceFile, LinkLoopEndsAndFailsWithoutHarm) {
  fs::create_symlink("b", dir + "/a");
  fs::create_symlink("a", dir + "/b");
  EXPECT_THROW(replace_file(dir + "/a", "x"), std::runtime_error);
  EXPECT_TRUE(fs::is_symlink(dir + "/a"));
  EXPECT_TRUE(fs::is_symlink(dir + "/b"));
}

TEST_F(ReplaceFile, ReadFileGivesTheReasonItFailed) {
  int error = 0;
  EXPECT_EQ(read_file(dir + "/missing", &error), std::nullopt);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(read_file(dir, &error), std::nullopt);
  EXPECT_EQ(error, EISDIR);
}

}  // namespace
}  // namespace volmika
