#include "nutrition/evaluation_table.h"

#include "text/text.h"

namespace volmika {

namespace {

constexpr int PERCENT_DECIMALS = 0;
constexpr int SHARE_DECIMALS = 1;
constexpr int KCAL_DECIMALS = 0;
constexpr const char* JOIN = "・";

std::string mark_of(SourceMark mark) {
  switch (mark) {
    case SourceMark::single_source: return SINGLE_SOURCE_MARK;
    case SourceMark::secondary: return SECONDARY_SOURCE_MARK;
    case SourceMark::report: break;
  }
  return {};
}

std::string optional_text(const std::optional<double>& x, int decimals) {
  return x ? rounded_text(*x, decimals) : std::string();
}

std::string value_text(const std::optional<ReferenceValue>& v, const std::string& row_unit) {
  if (!v) return {};
  std::string text = rounded_text(v->value, v->decimals) + mark_of(v->mark);
  if (v->supplement_only) {
    if (v->unit != row_unit) text += " " + v->unit;
    text += std::string("（") + SUPPLEMENT_ONLY_TEXT + "）";
  }
  return text;
}

// 注記: foods without a value, then each marked or own value's note.
std::string notes_of(int foods_without_value, const std::vector<std::pair<StandardKind, const ReferenceValue*>>& values) {
  std::vector<std::string> parts;
  if (foods_without_value > 0) parts.push_back("値のない食品 " + std::to_string(foods_without_value) + "件");
  for (const auto& [kind, v] : values) {
    if (!v) continue;
    if (v->own) parts.push_back(kind_text(kind) + "は本人の目標");
    else if (v->mark != SourceMark::report) parts.push_back(kind_text(kind) + mark_of(v->mark) + ": " + v->note);
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

std::vector<std::string> target_texts(const std::optional<ReferenceValue>& target) {
  if (!target) return {"", ""};
  const std::string mark = mark_of(target->mark);
  auto number = [&](double x) { return rounded_text(x, target->decimals) + mark; };
  if (target->upper) return {number(target->value), number(*target->upper)};
  switch (target->comparison) {
    case Comparison::at_least: return {number(target->value) + "以上", ""};
    case Comparison::below: return {"", number(target->value) + "未満"};
    case Comparison::at_most: return {"", number(target->value) + "以下"};
    case Comparison::none: break;
  }
  return {number(target->value), ""};
}

std::string judgements_text(const std::vector<Judgement>& judgements) {
  std::string text;
  for (Judgement j : judgements) text += (text.empty() ? "" : JOIN) + judgement_text(j);
  return text;
}

std::vector<std::string> nutrient_row(const NutrientEvaluation& n) {
  const ReferenceNutrient& r = n.reference;
  const std::vector<std::string> target = target_texts(r.target);
  std::vector<std::pair<StandardKind, const ReferenceValue*>> values;
  for (StandardKind kind : {StandardKind::average_requirement, StandardKind::recommended, StandardKind::adequate,
                            StandardKind::target, StandardKind::upper_limit}) {
    const auto& v = reference_of(r, kind);
    values.push_back({kind, v ? &*v : nullptr});
  }
  return {r.nutrient,
          r.unit,
          optional_text(n.intake, n.intake_decimals),
          value_text(r.average_requirement, r.unit),
          value_text(r.recommended, r.unit),
          value_text(r.adequate, r.unit),
          target[0],
          target[1],
          value_text(r.upper_limit, r.unit),
          optional_text(n.sufficiency_percent, PERCENT_DECIMALS),
          n.no_reference() ? NO_REFERENCE_TEXT : judgements_text(n.judgements),
          notes_of(n.foods_without_value, values)};
}

std::vector<std::string> energy_row(const EnergyEvaluation& e) {
  const auto& need = e.need.need;
  return {"エネルギー",
          "kcal",
          optional_text(e.intake_kcal, KCAL_DECIMALS),
          need ? rounded_text(need->value, need->decimals) + mark_of(need->mark) : NO_REFERENCE_TEXT,
          optional_text(e.sufficiency_percent, PERCENT_DECIMALS),
          e.need.basis,
          notes_of(e.foods_without_value, {{StandardKind::energy_need, need ? &*need : nullptr}})};
}

std::vector<std::string> pfc_row(const PfcBand& band, const PfcBalance& pfc, const std::optional<double>& energy) {
  std::optional<double> kcal;
  for (const PfcSegment& s : pfc.segments)
    if (s.identifier == band.identifier) kcal = s.kcal;
  if (!kcal && band.percent && energy) kcal = *band.percent * *energy / 100;
  std::string lower = optional_text(band.lower, 0);
  std::string upper = optional_text(band.upper, 0);
  if (band.comparison == Comparison::at_least && !lower.empty()) lower += "以上";
  if (band.comparison == Comparison::below && !upper.empty()) upper += "未満";
  if (band.comparison == Comparison::at_most && !upper.empty()) upper += "以下";
  return {band.name,
          pfc.known ? optional_text(kcal, KCAL_DECIMALS) : std::string(),
          pfc.known ? optional_text(band.percent, SHARE_DECIMALS) : std::string(),
          lower,
          upper,
          band.outside ? judgement_text(Judgement::outside_target) : std::string()};
}

}  // namespace

EvaluationTable evaluation_table(const Evaluation& e) {
  EvaluationTable t;
  t.title_rows = {{EVALUATION_TITLE}, {"対象者", person_title(e.person)}, {"日数", std::to_string(e.person.days)}};
  t.nutrient_header = {"栄養素",     "単位",       "摂取量",     "推定平均必要量", "推奨量", "目安量",
                       "目標量下限", "目標量上限", "耐容上限量", "充足率",         "評価",   "注記"};
  for (const NutrientEvaluation& n : e.nutrients) t.nutrient_rows.push_back(nutrient_row(n));
  t.energy_header = {"エネルギー", "単位", "摂取量", "推定エネルギー必要量", "充足率", "算定", "注記"};
  t.energy_row = energy_row(e.energy);
  t.pfc_header = {"PFCバランス", "エネルギー (kcal)", "エネルギー比率 (%)", "目標量下限", "目標量上限", "評価"};
  const std::optional<double> energy = e.energy.intake_kcal;
  for (const PfcBand& band : e.pfc.bands) t.pfc_rows.push_back(pfc_row(band, e.pfc, energy));
  return t;
}

std::vector<std::vector<std::string>> evaluation_sheet_rows(const EvaluationTable& t) {
  std::vector<std::vector<std::string>> rows = t.title_rows;
  rows.push_back({});
  rows.push_back(t.nutrient_header);
  rows.insert(rows.end(), t.nutrient_rows.begin(), t.nutrient_rows.end());
  rows.push_back({});
  rows.push_back(t.energy_header);
  rows.push_back(t.energy_row);
  rows.push_back({});
  rows.push_back(t.pfc_header);
  rows.insert(rows.end(), t.pfc_rows.begin(), t.pfc_rows.end());
  return rows;
}

}  // namespace volmika
