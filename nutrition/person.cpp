#include "nutrition/person.h"

#include <array>
#include <cmath>
#include <utility>

#include "text/text.h"

namespace volmika {

namespace {

constexpr std::array<std::pair<ActivityLevel, const char*>, 3> LEVELS = {
    {{ActivityLevel::low, "低い"}, {ActivityLevel::normal, "ふつう"}, {ActivityLevel::high, "高い"}}};
constexpr std::array<std::pair<Maternity, const char*>, 5> MATERNITIES = {{{Maternity::none, ""},
                                                                           {Maternity::pregnant_early, "妊婦初期"},
                                                                           {Maternity::pregnant_mid, "妊婦中期"},
                                                                           {Maternity::pregnant_late, "妊婦後期"},
                                                                           {Maternity::lactating, "授乳婦"}}};
constexpr double MAX_BODY_WEIGHT_KG = 500;
constexpr const char* NOT_MENSTRUATING = "月経なし";
constexpr const char* WEIGHT_PREFIX = "weight=";

bool can_be_own_target(StandardKind kind) {
  return kind != StandardKind::reference_height && kind != StandardKind::reference_weight;
}

std::string quoted(std::string_view s) { return "「" + shown_text(s) + "」"; }

}  // namespace

int age_in_months(const Person& person) {
  return person.age_years * 12 + (person.age_years == 0 ? person.age_months : 0);
}

std::string level_text(ActivityLevel level) {
  for (const auto& [key, text] : LEVELS)
    if (key == level) return text;
  return {};
}

std::string maternity_text(Maternity maternity) {
  for (const auto& [key, text] : MATERNITIES)
    if (key == maternity) return text;
  return {};
}

std::optional<ActivityLevel> level_from_text(std::string_view text) {
  for (const auto& [key, name] : LEVELS)
    if (text == name) return key;
  return std::nullopt;
}

std::optional<Maternity> maternity_from_text(std::string_view text) {
  for (const auto& [key, name] : MATERNITIES)
    if (text == name) return key;
  return std::nullopt;
}

std::string person_problem(const Person& p) {
  if (p.age_years < 0 || p.age_years > MAX_AGE_YEARS)
    return "年齢は0〜" + std::to_string(MAX_AGE_YEARS) + "歳にしてください。";
  if (p.age_months < 0 || p.age_months > 11 || (p.age_years > 0 && p.age_months != 0))
    return "月齢（0〜11か月）は0歳のときだけ指定できます。";
  if (p.maternity != Maternity::none && p.sex != Sex::female) return "妊婦・授乳婦は女性だけに指定できます。";
  if (p.body_weight_kg && !(*p.body_weight_kg > 0 && *p.body_weight_kg <= MAX_BODY_WEIGHT_KG))
    return "体重は0 kgより大きく500 kg以下にしてください。";
  if (p.days < 1 || p.days > MAX_DAYS) return "日数は1〜" + std::to_string(MAX_DAYS) + "にしてください。";
  for (const OwnTarget& t : p.own_targets) {
    if (t.identifier.empty()) return "本人の目標に成分がありません。";
    if (!can_be_own_target(t.kind)) return "本人の目標に" + kind_text(t.kind) + "は指定できません。";
    if (!std::isfinite(t.value) || t.value < 0 || (t.upper && (!std::isfinite(*t.upper) || *t.upper < t.value)))
      return "本人の目標（" + t.identifier + "）の値は0以上の数で、範囲は下限≦上限にしてください。";
  }
  return {};
}

std::string person_title(const Person& p) {
  std::string title = p.name.empty() ? std::string() : p.name + " ";
  title += sex_text(p.sex) + " " + std::to_string(p.age_years) + "歳";
  if (p.age_years == 0) title += std::to_string(p.age_months) + "か月";
  title += " " + level_text(p.level);
  if (p.maternity != Maternity::none) title += " " + maternity_text(p.maternity);
  else if (p.sex == Sex::female && !p.menstruating) title += std::string(" ") + NOT_MENSTRUATING;
  if (p.body_weight_kg) title += " 体重 " + rounded_text(*p.body_weight_kg, 1) + " kg";
  return title;
}

PersonText parse_person_text(std::string_view text) {
  const std::vector<std::string> fields = split_on(text, ",");
  auto fail = [](const std::string& what) { return PersonText{std::nullopt, "対象者 " + what}; };
  if (fields.size() < 3 || fields.size() > 5)
    return fail(quoted(text) + " は「性別,年齢,身体活動レベル[,weight=体重][,妊婦初期|妊婦中期|妊婦後期|授乳婦|月経なし]」の形ではありません。");
  Person person;
  const std::string sex = trim_ws(fields[0]);
  const auto parsed_sex = sex_from_text(sex);
  if (!parsed_sex) return fail("の性別 " + quoted(sex) + " は男性か女性ではありません。");
  person.sex = *parsed_sex;
  const std::string age = trim_ws(fields[1]);
  const auto years = read_whole(age);
  if (!years || *years < 0 || *years > MAX_AGE_YEARS)
    return fail("の年齢 " + quoted(age) + " は0〜" + std::to_string(MAX_AGE_YEARS) + "の整数（歳）ではありません。");
  person.age_years = static_cast<int>(*years);
  const std::string level = trim_ws(fields[2]);
  const auto parsed_level = level_from_text(level);
  if (!parsed_level) return fail("の身体活動レベル " + quoted(level) + " は低い・ふつう・高いのどれでもありません。");
  person.level = *parsed_level;
  bool weight_seen = false;
  bool stage_seen = false;
  for (std::size_t i = 3; i < fields.size(); ++i) {
    const std::string field = trim_ws(fields[i]);
    if (field.rfind(WEIGHT_PREFIX, 0) == 0) {
      if (weight_seen) return fail("に体重が2つあります。");
      weight_seen = true;
      const std::string number = field.substr(std::string(WEIGHT_PREFIX).size());
      const auto kg = read_double(number);
      if (!kg || !std::isfinite(*kg) || *kg <= 0 || *kg > MAX_BODY_WEIGHT_KG)
        return fail("の体重 " + quoted(number) + " は0より大きく500以下の数（kg）ではありません。");
      person.body_weight_kg = *kg;
      continue;
    }
    if (stage_seen) return fail("に妊婦・授乳婦・月経なしが2つあります。");
    stage_seen = true;
    if (field == NOT_MENSTRUATING) {
      if (person.sex != Sex::female) return fail("の月経なしは女性だけに指定できます。");
      person.menstruating = false;
      continue;
    }
    const auto maternity = maternity_from_text(field);
    if (!maternity || *maternity == Maternity::none)
      return fail("の " + quoted(field) + " は weight=体重、妊婦初期、妊婦中期、妊婦後期、授乳婦、月経なしのどれでもありません。");
    person.maternity = *maternity;
  }
  if (std::string problem = person_problem(person); !problem.empty()) return fail("：" + problem);
  return {person, {}};
}

}  // namespace volmika
