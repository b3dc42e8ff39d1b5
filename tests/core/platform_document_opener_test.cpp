#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/document_opener.h"
#include "tests/support/stand_in_opener.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::StandInOpener;
using volmika::StartedProgram;

class DocumentOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv(volmika::document_opener_variable);
    saved_opener_valid = saved != nullptr;
    if (saved_opener_valid) saved_copy = saved;
  }
  void TearDown() override {
    if (saved_opener_valid)
      ::setenv(volmika::document_opener_variable, saved_copy.c_str(), 1);
    else
      ::unsetenv(volmika::document_opener_variable);
  }
  std::string make_file(const std::string& name) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << "%PDF-1.4\n";
    return path;
  }

  volmika::testing_files::TempDir temp{"volmika-opener"};
  std::string dir = temp.path();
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

// Looks at `program` until it has ended (at most 30 s, so a fault fails
// instead of hanging).
StartedProgram::State end_of(StartedProgram& program) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (program.state() == StartedProgram::State::running && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return program.state();
}

TEST_F(DocumentOpenerTest, CallerGoesOnWhileTheOpenerRunsAndSeesItsEnd) {
  fs::create_directory(dir + "/opener");
  StandInOpener opener(dir + "/opener");
  std::optional<StartedProgram> program = StartedProgram::start({opener.program(), "a"});
  ASSERT_TRUE(program);
  // The opener holds until released, so it cannot have finished yet: had the
  // call waited for it, it would have returned only after "finished".
  EXPECT_FALSE(opener.finished());
  ASSERT_TRUE(opener.await("started"));
  EXPECT_EQ(program->state(), StartedProgram::State::running);
  opener.release();
  EXPECT_EQ(end_of(*program), StartedProgram::State::succeeded);
  // Ended stays ended, though the process is gone.
  EXPECT_EQ(program->state(), StartedProgram::State::succeeded);
  EXPECT_EQ(opener.log(), "<a>\n");
}

// How a started program ends, as its state tells it.
struct EndCase {
  const char* name;
  const char* script;  // the program's body
  StartedProgram::State state;
};

class ProgramEndTest : public DocumentOpenerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEndTest, StateTellsHowItEnded) {
  const std::string path = dir + "/program";
  std::ofstream(path) << "#!/bin/sh\n" << GetParam().script << "\n";
  fs::permissions(path, fs::perms::owner_all);
  std::optional<StartedProgram> program = StartedProgram::start({path});
  ASSERT_TRUE(program);
  EXPECT_EQ(end_of(*program), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramEndTest,
    ::testing::Values(EndCase{"ExitZero", "exit 0", StartedProgram::State::succeeded},
                      EndCase{"NoViewerFound", "exit 3", StartedProgram::State::failed},
                      EndCase{"ActionFailed", "exit 4", StartedProgram::State::failed},
                      EndCase{"KilledBySignal", "kill -9 $$", StartedProgram::State::failed},
                      EndCase{"ExecFails", "exec /nonexistent/viewer", StartedProgram::State::failed}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentOpenerTest, ProgramNotFoundStartsNothing) {
  EXPECT_FALSE(StartedProgram::start({dir + "/no-such-opener", "x"}));
  EXPECT_FALSE(StartedProgram::start({"volmika-no-such-opener-anywhere", "x"}));
  EXPECT_FALSE(StartedProgram::start({}));
}

TEST_F(DocumentOpenerTest, MissingDocumentStartsNoOpener) {
  fs::create_directory(dir + "/opener");
  StandInOpener opener(dir + "/opener");
  opener.release();
  ::setenv(volmika::document_opener_variable, opener.program().c_str(), 1);
  EXPECT_FALSE(volmika::open_document(dir + "/missing.pdf"));
  std::string present = make_file("present.pdf");
  std::optional<StartedProgram> program = volmika::open_document(present);
  ASSERT_TRUE(program);
  EXPECT_EQ(end_of(*program), StartedProgram::State::succeeded);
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
  std::optional<StartedProgram> program = volmika::open_document(path);
  ASSERT_TRUE(program);
  EXPECT_EQ(end_of(*program), StartedProgram::State::succeeded);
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
