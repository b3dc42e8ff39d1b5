#include "nutrition/person_form.h"

#include <cmath>

#include "text/text.h"

namespace volmika {

namespace {

// A whole number in the range of int, or nothing.
std::optional<int> whole(const std::string& text) {
  const auto x = read_whole(trim_ws(text));
  if (!x || *x < -1000000 || *x > 1000000) return std::nullopt;
  return static_cast<int>(*x);
}

}  // namespace

PersonForm person_form(const Person& p) {
  PersonForm form;
  form.name = p.name;
  form.sex = p.sex;
  form.age_years = std::to_string(p.age_years);
  form.age_months = std::to_string(p.age_months);
  form.level = p.level;
  form.maternity = p.maternity;
  form.menstruating = p.menstruating;
  if (p.body_weight_kg) form.body_weight_kg = number_text(*p.body_weight_kg);
  form.days = std::to_string(p.days);
  for (const OwnTarget& t : p.own_targets) form.own_targets += own_target_text(t) + "\n";
  return form;
}

PersonText person_from_form(const PersonForm& form) {
  PersonText result;
  Person p;
  p.name = trim_ws(form.name);
  p.sex = form.sex;
  p.level = form.level;
  p.maternity = form.maternity;
  p.menstruating = form.menstruating;
  const auto years = whole(form.age_years);
  if (!years) {
    result.problem = "年齢は整数で入力してください。";
    return result;
  }
  p.age_years = *years;
  const std::string months_text = trim_ws(form.age_months);
  const auto months = months_text.empty() ? std::optional<int>(0) : whole(months_text);
  if (!months) {
    result.problem = "月齢は整数で入力してください。";
    return result;
  }
  p.age_months = *months;
  const std::string weight_text = trim_ws(form.body_weight_kg);
  if (!weight_text.empty()) {
    const auto weight = read_double(weight_text);
    if (!weight || !std::isfinite(*weight)) {
      result.problem = "体重は数値（kg）で入力するか、空欄にしてください。";
      return result;
    }
    p.body_weight_kg = *weight;
  }
  const auto days = whole(form.days);
  if (!days) {
    result.problem = "日数は整数で入力してください。";
    return result;
  }
  p.days = *days;
  for (const std::string& line : split_lines(form.own_targets)) {
    if (trim_ws(line).empty()) continue;
    std::string problem;
    const auto target = parse_own_target(trim_ws(line), problem);
    if (!target) {
      result.problem = problem;
      return result;
    }
    p.own_targets.push_back(*target);
  }
  result.problem = person_problem(p);
  if (result.problem.empty()) result.person = std::move(p);
  return result;
}

bool menstruation_applies(const std::vector<StandardValue>& standards, const Person& person) {
  if (person.sex != Sex::female) return false;
  const int age = age_in_months(person);
  for (const StandardValue& v : standards) {
    if (v.sex != Sex::female || (v.stage != StandardStage::menstruating && v.stage != StandardStage::not_menstruating))
      continue;
    if (v.age_from_months && age < *v.age_from_months) continue;
    if (v.age_to_months && age > *v.age_to_months) continue;
    if (v.age_from_months) return true;
  }
  return false;
}

}  // namespace volmika
