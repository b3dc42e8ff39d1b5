// The persons file: written and read back, and read whatever it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "nutrition/person_file.h"
#include "platform/file_io.h"

namespace volmika {
namespace {

Person full_person() {
  Person p;
  p.name = "山田\n花子";
  p.sex = Sex::female;
  p.age_years = 31;
  p.level = ActivityLevel::high;
  p.maternity = Maternity::pregnant_late;
  p.menstruating = false;
  p.body_weight_kg = 52.5;
  p.days = 3;
  p.own_targets = {{"FE", StandardKind::recommended, 12.5, {}, Comparison::none},
                   {"PROT-", StandardKind::target, 13, 20, Comparison::none},
                   {"NACL_EQ", StandardKind::target, 6, {}, Comparison::below}};
  return p;
}

TEST(PersonsFile, EveryFieldReadsBack) {
  Person infant;
  infant.name = "";
  infant.sex = Sex::male;
  infant.age_years = 0;
  infant.age_months = 7;
  const PersonsFile file = parse_persons_file(persons_file_text({full_person(), infant}));
  EXPECT_TRUE(file.problems.empty());
  ASSERT_EQ(file.persons.size(), 2u);
  const Person& p = file.persons[0];
  EXPECT_EQ(p.name, "山田 花子");  // the line break became a space
  EXPECT_EQ(p.sex, Sex::female);
  EXPECT_EQ(p.age_years, 31);
  EXPECT_EQ(p.level, ActivityLevel::high);
  EXPECT_EQ(p.maternity, Maternity::pregnant_late);
  EXPECT_FALSE(p.menstruating);
  EXPECT_EQ(p.body_weight_kg, 52.5);
  EXPECT_EQ(p.days, 3);
  ASSERT_EQ(p.own_targets.size(), 3u);
  EXPECT_EQ(p.own_targets[0].value, 12.5);
  EXPECT_EQ(p.own_targets[1].upper, 20);
  EXPECT_EQ(p.own_targets[2].comparison, Comparison::below);
  EXPECT_EQ(file.persons[1].age_months, 7);
  EXPECT_TRUE(file.persons[1].menstruating);
  EXPECT_FALSE(file.persons[1].body_weight_kg);
}

struct BadBlock {
  const char* name;
  std::string block;
  const char* problem_part;
};

class PersonsFileProblem : public ::testing::TestWithParam<BadBlock> {};

TEST_P(PersonsFileProblem, LeavesOutThatPersonOnly) {
  const std::string text = "[person]\nname=a\n" + GetParam().block + "\n[person]\nname=b\n";
  const PersonsFile file = parse_persons_file(text);
  ASSERT_EQ(file.persons.size(), 1u);
  EXPECT_EQ(file.persons[0].name, "b");
  ASSERT_EQ(file.problems.size(), 1u);
  EXPECT_NE(file.problems[0].find("1行目からの対象者"), std::string::npos) << file.problems[0];
  EXPECT_NE(file.problems[0].find(GetParam().problem_part), std::string::npos) << file.problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PersonsFileProblem,
    ::testing::Values(BadBlock{"UnknownSex", "sex=不明", "性別"}, BadBlock{"AgeNotANumber", "age=x", "年齢"},
                      BadBlock{"AgeTooHigh", "age=500", "年齢は"}, BadBlock{"MonthsOverOneYear", "age=3\nmonths=5", "月齢"},
                      BadBlock{"PregnantMan", "sex=男性\nstage=妊婦初期", "女性だけ"},
                      BadBlock{"WeightNotFinite", "weight=inf", "体重"}, BadBlock{"DaysZero", "days=0", "日数"},
                      BadBlock{"TargetFields", "target=FE,推奨量", "5項目"},
                      BadBlock{"TargetKind", "target=FE,参照体重,1,,", "参照体重"},
                      BadBlock{"TargetRange", "target=FE,目標量,5,2,", "下限≦上限"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonsFile, AnyBytesRead) {
  const std::string junk = std::string("\xff\xfe[person]\nname=\x80\x81\nsex=女性\nage=\0\n=\n[person\nx", 40);
  const PersonsFile file = parse_persons_file(junk);
  EXPECT_LE(file.persons.size(), 1u);
  const PersonsFile named = parse_persons_file("[person]\nname=\xff\xfe\n");
  ASSERT_EQ(named.persons.size(), 1u);
  EXPECT_EQ(named.persons[0].name, "\uFFFD\uFFFD");
  // A long name is cut to 200 bytes at a character boundary, without the
  // blanks the cut leaves at its end, so it writes and reads back the same.
  const PersonsFile long_name = parse_persons_file("[person]\nname=" + std::string(199, 'a') + "\t\tb\n");
  ASSERT_EQ(long_name.persons.size(), 1u);
  EXPECT_EQ(long_name.persons[0].name, std::string(199, 'a'));
  const PersonsFile cut_in_character = parse_persons_file("[person]\nname=" + std::string(199, 'a') + "花\n");
  EXPECT_EQ(cut_in_character.persons[0].name, std::string(199, 'a'));
  EXPECT_EQ(persons_file_text(parse_persons_file(persons_file_text(long_name.persons)).persons),
            persons_file_text(long_name.persons));
}

TEST(PersonsFile, SavedBesideTheSettingsAndReplacedWhole) {
  const std::string home = ::testing::TempDir() + "/persons_home";
  std::filesystem::remove_all(home);
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  const std::string path = persons_file_path();
  EXPECT_EQ(path, home + "/VOLMIKA/persons.txt");
  EXPECT_TRUE(load_persons(path).persons.empty());
  EXPECT_TRUE(load_persons(path).problems.empty());  // no file yet
  save_persons(path, {full_person()});
  save_persons(path, {full_person(), Person{}});
  EXPECT_EQ(load_persons(path).persons.size(), 2u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home + "/VOLMIKA"), {}), 1);  // no scratch file left
  if (before) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace volmika
