#include "json/result_json.h"

#include <cmath>

#include "model/condition_words.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/shortest_decimal.h"
#include "version.h"

namespace gw {

namespace {

using Json = nlohmann::ordered_json;

std::string_view loadRowName(LoadRowKind kind) {
  switch (kind) {
    case LoadRowKind::SelfWeight: return "selfWeight";
    case LoadRowKind::EarthPressure: return "earthPressure";
    case LoadRowKind::WaterPressure: return "waterPressure";
    case LoadRowKind::Buoyancy: return "buoyancy";
    case LoadRowKind::Inertia: return "inertia";
  }
  return "unknown";
}

Json wallJson(const WallWeight& ww) {
  Json pieces = Json::array();
  for (const WallPiece& p : ww.pieces)
    pieces.push_back({{"A", jsonNumber(p.A)},
                      {"Wc", jsonNumber(p.Wc)},
                      {"X", jsonNumber(p.X)},
                      {"Y", jsonNumber(p.Y)},
                      {"WcX", jsonNumber(p.WcX)},
                      {"WcY", jsonNumber(p.WcY)}});
  return {{"pieces", pieces},
          {"W", jsonNumber(ww.W)},
          {"sum_WcX", jsonNumber(ww.sum_WcX)},
          {"sum_WcY", jsonNumber(ww.sum_WcY)},
          {"Lx", jsonNumber(ww.Lx)},
          {"Ly", jsonNumber(ww.Ly)}};
}

Json waterJson(const WaterLoads& wl) {
  return {{"U", jsonNumber(wl.U)},   {"MU", jsonNumber(wl.MU)}, {"FS", jsonNumber(wl.FS)},
          {"Pw", jsonNumber(wl.Pw)}, {"Mw", jsonNumber(wl.Mw)}, {"buoyancyPassed", wl.buoyancyPassed()}};
}

Json wedgeJson(const WedgeSearch& s) {
  Json rows = Json::array();
  for (const WedgeRow& r : s.rows)
    rows.push_back({{"omega", r.omega},
                    {"l1", jsonNumber(r.l1)},
                    {"l2", jsonNumber(r.l2)},
                    {"l3", jsonNumber(r.l3)},
                    {"lh", jsonNumber(r.lh)},
                    {"ta1", jsonNumber(r.ta1)},
                    {"ta2", jsonNumber(r.ta2)},
                    {"wd", jsonNumber(r.wd)},
                    {"wq", jsonNumber(r.wq)},
                    {"w", jsonNumber(r.w)},
                    {"pa1", jsonNumber(r.pa1)},
                    {"pa2", jsonNumber(r.pa2)},
                    {"pa", jsonNumber(r.pa)}});
  const WedgeResult& res = s.result;
  const WedgeAngles& a = s.angles;
  return {{"omega", res.omega},
          {"Pa", jsonNumber(res.Pa)},
          {"Pah", jsonNumber(res.Pah)},
          {"Pav", jsonNumber(res.Pav)},
          {"x", jsonNumber(res.x)},
          {"y", jsonNumber(res.y)},
          {"angles",
           {{"phi", jsonNumber(a.phi)},
            {"delta", jsonNumber(a.delta)},
            {"alpha", jsonNumber(a.alpha)},
            {"theta", jsonNumber(a.theta)},
            {"beta", jsonNumber(a.beta)}}},
          {"rows", rows}};
}

Json loadsJson(const LoadSummary& ls) {
  Json rows = Json::array();
  for (const LoadRow& r : ls.rows) {
    Json row = {{"kind", loadRowName(r.kind)}};
    const std::pair<const char*, const std::optional<float>*> slots[] = {{"V", &r.V}, {"H", &r.H},   {"X", &r.X},
                                                                         {"Y", &r.Y}, {"VX", &r.VX}, {"HY", &r.HY}};
    for (const auto& [name, slot] : slots)
      if (*slot) row[name] = jsonNumber(**slot);
    rows.push_back(row);
  }
  return {{"rows", rows},
          {"sumV", jsonNumber(ls.sumV)},
          {"sumH", jsonNumber(ls.sumH)},
          {"Mx", jsonNumber(ls.Mx)},
          {"My", jsonNumber(ls.My)},
          {"U", jsonNumber(ls.U)}};
}

Json checksJson(const StabilityChecks& c) {
  return {{"e", jsonNumber(c.e)},
          {"eLimit", jsonNumber(c.eLimit)},
          {"Fs", jsonNumber(c.Fs)},
          {"Qtoe", jsonNumber(c.Qtoe)},
          {"Qheel", jsonNumber(c.Qheel)},
          {"Qallow", jsonNumber(c.Qallow)},
          {"overturningPassed", c.overturningPassed},
          {"slidingPassed", c.slidingPassed},
          {"toePassed", c.toePassed},
          {"heelPassed", c.heelPassed}};
}

Json verdictJson(const CheckRow& row) {
  return {{"condition", conditionKey(row.condition)},
          {"check", checkKey(row.kind)},
          {"value", jsonNumber(row.value)},
          {"limit", jsonNumber(row.limit)},
          {"relation", relationText(row.relation)},
          {"printedPassed", row.printedPassed},
          {"passed", row.passed},
          {"ratio", jsonNumber(row.ratio)}};
}

Json nullable(float v) { return std::isnan(v) ? Json(nullptr) : jsonNumber(v); }

Json practiceRowJson(const CheckRow& row) {
  Json j = verdictJson(row);
  j["evaluated"] = row.evaluated;
  if (!std::isnan(row.section)) j["section"] = jsonNumber(row.section);
  return j;
}

// The body's sections in a condition that checks them: the allowable
// stresses (N/mm2) and for each section the part above it, its forces and
// the edge stresses (kN/m2).
Json bodyJson(const PracticeCondition& pc, const BodyParts& parts) {
  if (!pc.body) return nullptr;
  Json sections = Json::array();
  for (std::size_t k = 0; k < kBodySections; ++k) {
    const SectionStress& s = pc.sections[k];
    const ToeMoments& m = s.loads;
    sections.push_back({{"h", jsonNumber(s.part.h)},
                        {"B1", jsonNumber(s.part.B1)},
                        {"B3", jsonNumber(s.part.B3)},
                        {"b", jsonNumber(s.part.b)},
                        {"W", jsonNumber(parts.weight[k].W)},
                        {"Pah", jsonNumber(s.thrust.Pah)},
                        {"Pav", jsonNumber(s.thrust.Pav)},
                        {"x", jsonNumber(s.thrust.x)},
                        {"y", jsonNumber(s.thrust.y)},
                        {"hw", jsonNumber(m.hw)},
                        {"Hk", jsonNumber(m.Hk)},
                        {"Ps", jsonNumber(m.Ps)},
                        {"Ww", jsonNumber(m.Ww)},
                        {"Pd", jsonNumber(m.Pd)},
                        {"N", jsonNumber(s.N)},
                        {"M", jsonNumber(s.M)},
                        {"sigmaFront", jsonNumber(s.front)},
                        {"sigmaBack", jsonNumber(s.back)}});
  }
  return {{"sigma_ca", jsonNumber(pc.allowable.compression)},
          {"sigma_ta", jsonNumber(pc.allowable.tension)},
          {"sections", sections}};
}

Json practiceConditionJson(const PracticeCondition& pc, const PracticeResult& p, const CheckTable& table,
                           Criteria criteria) {
  const ToeMoments& m = pc.loads;
  Json loads = {{"hw", jsonNumber(m.hw)},
                {"gamma_w", jsonNumber(m.gamma_w)},
                {"Pah", jsonNumber(pc.thrust.Pah)},
                {"Pav", jsonNumber(pc.thrust.Pav)},
                {"Hk", jsonNumber(m.Hk)},
                {"U", jsonNumber(m.U)},
                {"Ps", jsonNumber(m.Ps)},
                {"Ww", jsonNumber(m.Ww)},
                {"Pd", jsonNumber(m.Pd)},
                {"V", jsonNumber(m.V)},
                {"H", jsonNumber(m.H)},
                {"Mr", jsonNumber(m.Mr)},
                {"Mo", jsonNumber(m.Mo)},
                {"e", jsonNumber(m.e)},
                {"Bprime", jsonNumber(m.Bprime)},
                {"qmax", m.reaction.exists ? jsonNumber(m.reaction.qmax) : Json(nullptr)},
                {"contactWidth", m.reaction.exists ? jsonNumber(m.reaction.width) : Json(nullptr)}};
  Json bearing = nullptr;
  if (pc.bearing) {
    const BearingCapacity& b = *pc.bearing;
    bearing = {
        {"Nc", jsonNumber(b.factors.Nc)}, {"Nq", jsonNumber(b.factors.Nq)}, {"Ngamma", jsonNumber(b.factors.Ngamma)},
        {"theta", jsonNumber(b.theta)},   {"ic", jsonNumber(b.ic)},         {"iq", jsonNumber(b.iq)},
        {"igamma", jsonNumber(b.igamma)}, {"width", jsonNumber(b.width)},   {"qu", jsonNumber(b.qu)}};
  }
  Json checks = Json::array();
  for (const CheckRow& row : table)
    if (row.criteria == criteria && row.condition == pc.limits->condition && row.water == pc.water)
      checks.push_back(practiceRowJson(row));
  return {{"name", conditionKey(pc.limits->condition)},
          {"water", pc.water},
          {"KH", jsonNumber(m.KH)},
          {"loads", loads},
          {"bearing", bearing},
          {"body", bodyJson(pc, p.body)},
          {"checks", checks}};
}

Json practiceJson(const Calculation& calc) {
  const PracticeResult& p = calc.practice;
  Json inputs = Json::object();
  for (const PracticeValue& v : kPracticeValues) inputs[std::string(v.name)] = nullable(effective(p.inputs, v));
  Json conditions = Json::array();
  for (const PracticeCondition& pc : p.all())
    conditions.push_back(practiceConditionJson(pc, p, calc.checkTable, calc.criteria));
  const Decision& d = calc.decision;
  // Incomplete where a check could not be made and none failed.
  bool anyFailed = false;
  for (const CheckRow& row : calc.checkTable)
    anyFailed = anyFailed || (row.criteria == calc.criteria && row.evaluated && !row.passed);
  const Json passed = anyFailed ? Json(false) : d.complete ? Json(d.passed) : Json(nullptr);
  return {{"criteria", p.profile->key}, {"passed", passed}, {"inputs", inputs}, {"conditions", conditions}};
}

Json conditionJson(const ConditionResult& r) {
  return {{"wedge", wedgeJson(r.wedge)}, {"loads", loadsJson(r.loads)}, {"checks", checksJson(r.checks)}};
}

void indent(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// The shortest decimal that reads back as the float: 106.91357, 18, 1e+07;
// a negative zero as -0.0, which readers keep negative (-0 reads as the
// integer 0).
void writeNumber(std::string& out, double exactFloat) {
  const std::size_t start = out.size();
  appendShortestDecimal(out, static_cast<float>(exactFloat));
  if (out.compare(start, std::string::npos, "-0") == 0) out += ".0";
}

}  // namespace

void writeJson(std::string& out, const Json& value, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        indent(out, depth + 1);
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        writeJson(out, member, depth + 1);
      }
      indent(out, depth);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        indent(out, depth + 1);
        writeJson(out, value[i], depth + 1);
      }
      indent(out, depth);
      out += ']';
      return;
    }
    case Json::value_t::number_float: writeNumber(out, value.get<double>()); return;
    default:
      // Strings (invalid UTF-8 replaced, not refused), integers, booleans, null.
      out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

namespace {

Json warningJson(const Warning& w) {
  Json values = Json::object();
  for (const WarningValue& v : w.values) values[std::string(v.name)] = jsonNumber(v.value);
  return {{"code", warningCodeName(w.code)},
          {"condition", w.condition ? Json(conditionWords(*w.condition).path) : Json(nullptr)},
          {"subject", w.subject},
          {"values", values},
          {"en", w.english},
          {"ja", w.japanese}};
}

}  // namespace

Json jsonNumber(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(v);  // exact: the writer below gets the float back
}

Json resultJson(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source) {
  Json conditions = Json::object();
  for (const DesignValue& v : kAllValues) conditions[std::string(v.name)] = jsonNumber(calc.conditions.*v.field);
  Json overrides = Json::array();
  for (const std::string& o : source.overrides) overrides.push_back(o);
  Json warningList = Json::array();
  for (const Warning& w : warnings) warningList.push_back(warningJson(w));
  Json verdicts = Json::array();
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria == Criteria::Classic) verdicts.push_back(verdictJson(row));
  const CheckRow& g = calc.governing();
  Json governing = {
      {"condition", conditionKey(g.condition)}, {"check", checkKey(g.kind)}, {"ratio", jsonNumber(g.ratio)}};
  if (!std::isnan(g.section)) governing["section"] = jsonNumber(g.section);
  Json result = {{"program", {{"name", source.program}, {"version", kVersion}}},
                 {"design", {{"file", source.designFile}, {"overrides", overrides}}},
                 {"conditions", conditions},
                 {"wall", wallJson(calc.wall)},
                 {"water", waterJson(calc.water)},
                 {"normal", conditionJson(calc.normal)},
                 {"seismic", conditionJson(calc.seismic)},
                 {"verdicts", verdicts},
                 {"governing", governing},
                 {"warnings", warningList}};
  if (calc.practice.profile != nullptr) {
    // After the governing check, which is the profile's.
    Json withPractice;
    for (auto& [key, value] : result.items()) {
      if (key == "warnings") withPractice["practice"] = practiceJson(calc);
      withPractice[key] = value;
    }
    return withPractice;
  }
  return result;
}

std::string resultJsonText(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source) {
  std::string text;
  writeJson(text, resultJson(calc, warnings, source));
  text += '\n';
  return text;
}

}  // namespace gw
