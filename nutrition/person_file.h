// The persons kept by the user: "persons.txt" beside the settings file
// (platform/paths), UTF-8, one block per person:
//
//   [person]
//   name=山田 花子
//   sex=女性
//   age=30
//   months=0
//   level=ふつう
//   stage=授乳婦          (or 妊婦初期 / 妊婦中期 / 妊婦後期; absent for none)
//   menstruation=なし     (absent: あり)
//   weight=52.5           (absent: none)
//   days=1
//   target=FE,推奨量,12,,  (identifier, kind, value, upper end, 未満/以下/以上; any number of lines)
//
// Written whole and put in place atomically. Reading never fails: a person
// whose block breaks a rule is left out and said in `problems`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nutrition/person.h"

namespace volmika {

struct PersonsFile {
  std::vector<Person> persons;
  std::vector<std::string> problems;  // Japanese, one per person left out ("3行目からの対象者: ...")
};

// One own target as the file writes it after "target=" ("FE,推奨量,12,,"),
// and back: the target, or nothing with `problem` saying why.
std::string own_target_text(const OwnTarget& target);
std::optional<OwnTarget> parse_own_target(std::string_view text, std::string& problem);

// The settings folder's persons file.
std::string persons_file_path();

// The text of the file (LF line ends). Line breaks and tabs in a name are
// written as spaces.
std::string persons_file_text(const std::vector<Person>& persons);

// The persons of any bytes: invalid UTF-8 and unknown keys are ignored,
// values are checked as person_problem checks them.
PersonsFile parse_persons_file(std::string_view bytes);

// Reads the file at `path`; a missing file gives no persons and no problem.
PersonsFile load_persons(const std::string& path);

// Replaces the file at `path` (folder created when missing). Throws
// std::runtime_error saying why on failure; the old file then stays.
void save_persons(const std::string& path, const std::vector<Person>& persons);

}  // namespace volmika
