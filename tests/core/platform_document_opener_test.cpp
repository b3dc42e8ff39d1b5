#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/document_opener.h"
#include "tests/support/stand_in_opener.h"

namespace {

namespace fs = std::filesystem;
using testsupport::StandInOpener;

class DocumentOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "volmika-opener-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    const char* saved = std::getenv(volmika::document_opener_variable);
    saved_opener_valid = saved != nullptr;
    if (saved_opener_valid) saved_copy = saved;
  }
  void TearDown() override {
    if (saved_opener_valid)
      ::setenv(volmika::document_opener_variable, saved_copy.c_str(), 1);
    else
      ::unsetenv(volmika::document_opener_variable);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string make_file(const std::string& name) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << "%PDF-1.4\n";
    return path;
  }

  std::string dir;
  bool saved_opener_valid = false;
  std::string saved_copy;
};

TEST_F(DocumentOpenerTest, OpenerDefaultsToXdgOpenAndFollowsTheVariable) {
  ::unsetenv(volmika::document_opener_variable);
  EXPECT_EQ(volmika::document_opener(), "xdg-open");
  ::setenv(volmika::document_opener_variable, "", 1);
  EXPECT_EQ(volmika::document_opener(), "xdg-open");
  ::setenv(volmika::document_opener_variable, "/opt/viewer/open-it", 1);
  EXPECT_EQ(volmika::document_opener(), "/opt/viewer/open-it");
}

TEST_F(DocumentOpenerTest, CallerGoesOnWhileTheOpenerRuns) {
  fs::create_directory(dir + "/opener");
  StandInOpener opener(dir + "/opener");
  ASSERT_TRUE(volmika::start_detached({opener.program(), "a"}));
  // The opener holds until released, so it cannot have finished yet: had the
  // call waited for it, it would have returned only after "finished".
  EXPECT_FALSE(opener.finished());
  ASSERT_TRUE(opener.await("started"));
  opener.release();
  EXPECT_TRUE(opener.await("finished"));
  EXPECT_EQ(opener.log(), "<a>\n");
}

TEST_F(DocumentOpenerTest, ProgramNotFoundStartsNothing) {
  EXPECT_FALSE(volmika::start_detached({dir + "/no-such-opener", "x"}));
  EXPECT_FALSE(volmika::start_detached({"volmika-no-such-opener-anywhere", "x"}));
  EXPECT_FALSE(volmika::start_detached({}));
}

TEST_F(DocumentOpenerTest, MissingDocumentStartsNoOpener) {
  fs::create_directory(dir + "/opener");
  StandInOpener opener(dir + "/opener");
  opener.release();
  ::setenv(volmika::document_opener_variable, opener.program().c_str(), 1);
  EXPECT_FALSE(volmika::open_document(dir + "/missing.pdf"));
  std::string present = make_file("present.pdf");
  EXPECT_TRUE(volmika::open_document(present));
  ASSERT_TRUE(opener.await("finished"));
  // Only the second call reached the opener.
  EXPECT_EQ(opener.log(), "<" + present + ">\n");
}

// Document paths reach the opener as one argument, untouched by any shell.
struct PathCase {
  const char* name;
  const char* file_name;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class DocumentPathTest : public DocumentOpenerTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DocumentPathTest, PathArrivesAsOneUntouchedArgument) {
  fs::create_directory(dir + "/opener");
  StandInOpener opener(dir + "/opener");
  opener.release();
  ::setenv(volmika::document_opener_variable, opener.program().c_str(), 1);
  std::string path = make_file(GetParam().file_name);
  ASSERT_TRUE(volmika::open_document(path));
  ASSERT_TRUE(opener.await("finished"));
  EXPECT_EQ(opener.log(), "<" + path + ">\n");
  // A shell would have run the command in the caller's folder.
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
  EXPECT_FALSE(fs::exists(dir + "/injected"));
}

INSTANTIATE_TEST_SUITE_P(Paths, DocumentPathTest,
                         ::testing::Values(PathCase{"Plain", "manual.pdf"}, PathCase{"Blanks", "user manual v1.pdf"},
                                           PathCase{"Japanese", "取扱説明書.pdf"},
                                           PathCase{"CommandSubstitution", "$(touch injected).pdf"},
                                           PathCase{"Semicolon", "a; touch injected.pdf"},
                                           PathCase{"Quotes", "it's \"q\".pdf"}, PathCase{"LeadingDash", "-rf.pdf"}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
