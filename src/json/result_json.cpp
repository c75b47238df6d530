/*
 * Turns a finished calculation into an ordered JSON tree, and into text with two spaces of indent
 * per level. Small functions each build one part of the record, and resultTree joins them in the
 * order the keys are to appear. The text takes a shorter path: the tree is built with empty "rows"
 * arrays, and writeTree recognises those two nodes by address and writes the wedge rows straight
 * from the searches. Both paths have to agree on keys, order and number format, so a change to
 * wedgeJson or jsonNumber needs its counterpart in writeWedgeRows or writeFloat.
 */
#include "json/result_json.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "checks/limit_label.h"
#include "model/condition_words.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/shortest_decimal.h"
#include "version.h"

namespace gw {

namespace {

using Json = nlohmann::ordered_json;

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// kind is added. Until it gets a case, such a kind is written as "unknown".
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
  // The library reads a braced list as an object when each element is a pair that begins with a
  // string, which is why these nested braces give an object and not an array of arrays.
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

// FS is infinite where there is no uplift to divide by, and then appears as the string "Infinity".
// A reader of this object must accept a string wherever a number may stand.
Json waterJson(const WaterLoads& wl) {
  return {{"U", jsonNumber(wl.U)},   {"MU", jsonNumber(wl.MU)}, {"FS", jsonNumber(wl.FS)},
          {"Pw", jsonNumber(wl.Pw)}, {"Mw", jsonNumber(wl.Mw)}, {"buoyancyPassed", wl.buoyancyPassed()}};
}

// An object whose members are known to be distinct, built member by member
// into room reserved for them: without the library's search for an
// existing key and its array of a key and a value for each member (a
// design's document has 142 wedge rows), and without a reallocation, which
// copies the members (a pair with a const key cannot be moved) and all
// they hold.
class ObjectBuilder {
 public:
  // The count sets capacity only. Adding more members than announced still works but brings back
  // the reallocation, so keep the count in step with the add calls.
  explicit ObjectBuilder(std::size_t members) : json_(Json::value_t::object) {
    json_.get_ref<Json::object_t&>().reserve(members);
  }
  // Appends directly to the vector beneath the ordered object, with no look at the keys already
  // there. A repeated key would therefore stand twice in the text, so the caller must keep them
  // distinct.
  ObjectBuilder& add(const char* key, Json value) {
    json_.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
    return *this;
  }
  // Call this last and once. Moving out leaves a null value behind, and get_ref in a later add
  // would throw because it no longer finds an object.
  Json take() { return std::move(json_); }

 private:
  Json json_;
};

// The members of a wedge table row after its "omega", an integer.
constexpr std::pair<const char*, float WedgeRow::*> kRowNumbers[] = {
    {"l1", &WedgeRow::l1},   {"l2", &WedgeRow::l2},   {"l3", &WedgeRow::l3},   {"lh", &WedgeRow::lh},
    {"ta1", &WedgeRow::ta1}, {"ta2", &WedgeRow::ta2}, {"wd", &WedgeRow::wd},   {"wq", &WedgeRow::wq},
    {"w", &WedgeRow::w},     {"pa1", &WedgeRow::pa1}, {"pa2", &WedgeRow::pa2}, {"pa", &WedgeRow::pa},
};

// Whether the document's tree holds the wedge tables' rows. The text of
// the document leaves them out of its tree and writes them straight from
// the searches (writeWedgeRows): they are some 1,850 of its 2,000 numbers,
// and building and freeing their 142 objects took more time than writing
// the whole text.
enum class Rows : bool { Left, Built };

// Gives the best wedge's result, its angles and the table of rows. The "rows" key is present even
// for Rows::Left, as an empty array, because resultJsonText looks that node up to mark where the
// rows go.
Json wedgeJson(const WedgeSearch& s, Rows built) {
  Json rows = Json::array();
  if (built == Rows::Built) {
    rows.get_ref<Json::array_t&>().reserve(s.rows.size());
    for (const WedgeRow& r : s.rows) {
      // Room for "omega" and the entries of kRowNumbers: 1 + 12 = 13 members.
      ObjectBuilder row(1 + std::size(kRowNumbers));
      row.add("omega", r.omega);
      // The table of member pointers sets both the names and their order here and in
      // writeWedgeRows, so a column added to it reaches the tree and the text together.
      for (const auto& [key, field] : kRowNumbers) row.add(key, jsonNumber(r.*field));
      rows.push_back(row.take());
    }
  }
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
          {"rows", std::move(rows)}};
}

// Writes the load rows in their stored order, then the totals as the summary holds them. Nothing
// is added up again here, so the totals can't drift from those the checks used.
Json loadsJson(const LoadSummary& ls) {
  Json rows = Json::array();
  for (const LoadRow& r : ls.rows) {
    Json row = {{"kind", loadRowName(r.kind)}};
    const std::pair<const char*, const std::optional<float>*> slots[] = {{"V", &r.V}, {"H", &r.H},   {"X", &r.X},
                                                                         {"Y", &r.Y}, {"VX", &r.VX}, {"HY", &r.HY}};
    // An empty slot leaves its key out instead of writing null. A row holding only V, X and VX
    // becomes "kind", "V", "X", "VX", in the order of the slots.
    for (const auto& [name, slot] : slots)
      if (*slot) row[name] = jsonNumber(**slot);
    rows.push_back(std::move(row));
  }
  return {{"rows", std::move(rows)}, {"sumV", jsonNumber(ls.sumV)}, {"sumH", jsonNumber(ls.sumH)},
          {"Mx", jsonNumber(ls.Mx)}, {"My", jsonNumber(ls.My)},     {"U", jsonNumber(ls.U)}};
}

// The four flags are copied, not worked out again from the numbers beside them.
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

// The members common to classic and profile rows; practiceRowJson appends its own after these. A
// row that was not evaluated has null for "shownRelation", while "relation" is still written.
Json verdictJson(const CheckRow& row) {
  return {{"condition", conditionKey(row.condition)},
          {"check", checkKey(row.kind)},
          {"value", jsonNumber(row.value)},
          {"limit", jsonNumber(row.limit)},
          {"relation", relationText(row.relation)},
          {"printedPassed", row.printedPassed},
          {"passed", row.passed},
          {"ratio", jsonNumber(row.ratio)},
          {"verdict", verdictWords(row.verdict).key},
          {"shownRelation", row.verdict == RowVerdict::NotEvaluated ? Json(nullptr) : Json(row.shownRelation())},
          {"limitLabel", limitLabel(row)}};
}

// With no water both levels are written as 0, whatever the caller passes. Callers can hand over
// the level they have without testing the case first.
Json waterCaseJson(WaterCase water, float level, float backLevel) {
  const bool none = water == WaterCase::None;
  return {{"case", waterCaseKey(water)},
          {"level", jsonNumber(none ? 0.0f : level)},
          {"backLevel", jsonNumber(none ? 0.0f : backLevel)}};
}

// The water a row was decided with: a profile's row its own case at its
// levels; the classic normal condition the front water Hw where there is
// any, with no water behind the wall (the classic method puts none there).
Json rowWaterJson(const CheckRow& row, const DesignConditions& dc) {
  if (row.criteria != Criteria::Classic) return waterCaseJson(row.waterCase(), row.level, row.backLevel);
  const bool front = row.condition == CheckCondition::Normal && dc.Hw > 0.0f;
  // Hw is passed in either case, since waterCaseJson drops it for None. With Hw = 1.2 the normal
  // row gets level 1.2 and the seismic row gets level 0.
  return waterCaseJson(front ? WaterCase::Front : WaterCase::None, dc.Hw, 0.0f);
}

// The water cases a profile's condition makes its rows in: "levels" (the
// envelope over the front levels), "drawdown", "none".
std::string_view waterGroupKey(WaterCase group) {
  // A group other than Front or Drawdown falls through to "none", so a new group needs its own
  // branch here.
  return group == WaterCase::Front ? "levels" : group == WaterCase::Drawdown ? "drawdown" : "none";
}

// The governing row's position in the list that holds it: the verdicts
// (classic), or its condition's checks (a profile's: the same criteria,
// condition and water).
std::size_t governingIndex(const Calculation& calc) {
  // The row is found by its address, so governing() has to return a reference into checkTable. A
  // copy would match no row, and the result would be the length of the list instead of a position
  // in it.
  const CheckRow& g = calc.governing();
  std::size_t index = 0;
  for (const CheckRow& row : calc.checkTable) {
    if (&row == &g) break;
    // This test must pick the same rows, in the same order, as the filters in resultTree and
    // practiceConditionJson that fill the lists. If two rows of the governing row's list come
    // before it, the index is 2, however many rows of other lists lie between them.
    const bool sameList = g.criteria == Criteria::Classic
                              ? row.criteria == Criteria::Classic
                              : row.criteria == g.criteria && row.condition == g.condition && row.water == g.water;
    if (sameList) ++index;
  }
  return index;
}

// Differs from jsonNumber only for NaN, which becomes null instead of the string "NaN". An
// infinity still becomes its string.
Json nullable(float v) { return std::isnan(v) ? Json(nullptr) : jsonNumber(v); }

// `index` is the row's position in the whole check table, not in the list being built, because the
// overall stability cases refer to their rows by that position.
Json practiceRowJson(const CheckRow& row, const PracticeResult& p, std::size_t index) {
  Json j = verdictJson(row);
  j["evaluated"] = row.evaluated;
  // A NaN section marks a check that belongs to no section of the body, and the key is then left
  // out.
  if (!std::isnan(row.section)) j["section"] = jsonNumber(row.section);
  j["water"] = waterCaseJson(row.waterCase(), row.level, row.backLevel);
  if (row.kind == CheckKind::OverallStability && row.evaluated)
    for (const OverallCase& oc : p.overallCases())
      if (oc.row == index) {
        const overall::Circle& c = oc.search.circle;
        j["circle"] = {{"x", jsonNumber(c.x)}, {"y", jsonNumber(c.y)}, {"radius", jsonNumber(c.radius)}};
      }
  return j;
}

// The body's sections in a condition that checks them: the allowable
// stresses (N/mm2) and for each section the part above it, its forces and
// the edge stresses (kN/m2).
Json bodyJson(const PracticeCondition& pc, const BodyParts& parts) {
  // The key "body" stays in the document as null when the condition has no body checks, so readers
  // find the same keys in each condition.
  if (!pc.body) return nullptr;
  Json sections = Json::array();
  // Stresses and weights are paired by the same k, so both arrays must keep the same order of
  // sections. The units differ within the result: an allowable stress of 0.3 N/mm2 corresponds to
  // edge stresses of 300 kN/m2.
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

// Describes one condition with one group of water cases: its loads, bearing capacity, body
// sections and the rows decided for it. The full table is passed in, and the rows that belong here
// are filtered out of it.
Json practiceConditionJson(const PracticeCondition& pc, const PracticeResult& p, const CheckTable& table,
                           Criteria criteria) {
  const ToeMoments& m = pc.loads;
  // "qmax" and "contactWidth" are null when no ground reaction exists, so that the stored values
  // are not taken for results.
  Json loads = {{"hw", jsonNumber(m.hw)},
                {"gamma_w", jsonNumber(m.gamma_w)},
                {"Pah", jsonNumber(pc.thrust.Pah)},
                {"Pav", jsonNumber(pc.thrust.Pav)},
                {"Hk", jsonNumber(m.Hk)},
                {"U", jsonNumber(m.U)},
                {"Ps", jsonNumber(m.Ps)},
                {"Ww", jsonNumber(m.Ww)},
                {"Pd", jsonNumber(m.Pd)},
                {"hb", jsonNumber(m.hb)},
                {"Pb", jsonNumber(m.Pb)},
                {"Wb", jsonNumber(m.Wb)},
                {"xU", jsonNumber(m.xU)},
                {"V", jsonNumber(m.V)},
                {"H", jsonNumber(m.H)},
                {"Mr", jsonNumber(m.Mr)},
                {"Mo", jsonNumber(m.Mo)},
                {"e", jsonNumber(m.e)},
                {"Bprime", jsonNumber(m.Bprime)},
                {"qmax", m.reaction.exists ? jsonNumber(m.reaction.qmax) : Json(nullptr)},
                {"contactWidth", m.reaction.exists ? jsonNumber(m.reaction.width) : Json(nullptr)}};
  // Stays null when the condition has no bearing capacity calculation.
  Json bearing = nullptr;
  if (pc.bearing) {
    const BearingCapacity& b = *pc.bearing;
    bearing = {{"Nc", jsonNumber(b.factors.Nc)},
               {"Nq", jsonNumber(b.factors.Nq)},
               {"Ngamma", jsonNumber(b.factors.Ngamma)},
               {"theta", jsonNumber(b.theta)},
               {"ic", jsonNumber(b.ic)},
               {"iq", jsonNumber(b.iq)},
               {"igamma", jsonNumber(b.igamma)},
               {"width", jsonNumber(b.width)},
               {"qu", jsonNumber(b.qu)},
               {"phi", jsonNumber(b.phi)},
               {"guideline", nullptr}};
    // "guideline" was entered as null above, so this assignment replaces the value in place and
    // the key order is the same with and without the terms.
    if (b.guideline) {
      const GuidelineTerms& t = *b.guideline;
      bearing["guideline"] = {{"alpha", jsonNumber(t.alpha)},
                              {"beta", jsonNumber(t.beta)},
                              {"kappa", jsonNumber(t.kappa)},
                              {"Dfe", jsonNumber(t.Dfe)},
                              {"q", jsonNumber(t.q)},
                              {"cStar", jsonNumber(t.cStar)},
                              {"qStar", jsonNumber(t.qStar)},
                              {"BStar", jsonNumber(t.BStar)},
                              {"Sc", jsonNumber(t.Sc)},
                              {"Sq", jsonNumber(t.Sq)},
                              {"Sgamma", jsonNumber(t.Sgamma)},
                              {"tanTheta", jsonNumber(t.tanTheta)},
                              {"Nc", jsonNumber(t.inclined.Nc)},
                              {"Nq", jsonNumber(t.inclined.Nq)},
                              {"Ngamma", jsonNumber(t.inclined.Ngamma)},
                              {"fromCharts", {{"Nc", t.chartNc}, {"Nq", t.chartNq}, {"Ngamma", t.chartNgamma}}},
                              {"Qu", jsonNumber(t.Qu)}};
    }
  }
  Json checks = Json::array();
  // Loops by index because practiceRowJson needs the position in the table to find a row's slip
  // circle.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CheckRow& row = table[i];
    if (row.criteria == criteria && row.condition == pc.limits->condition && row.water == pc.water)
      checks.push_back(practiceRowJson(row, p, i));
  }
  // "water" only tells whether the group has water, "waterGroup" names the group, and "waterCase"
  // is the case derived from the group and the two levels.
  return {{"name", conditionKey(pc.limits->condition)},
          {"water", pc.water != WaterCase::None},
          {"waterGroup", waterGroupKey(pc.water)},
          {"waterCase", waterCaseJson(waterCaseAt(pc.water, pc.level, pc.backLevel), pc.level, pc.backLevel)},
          {"backLevel", jsonNumber(pc.backLevel)},
          {"KH", jsonNumber(m.KH)},
          {"loads", loads},
          {"bearing", bearing},
          {"body", bodyJson(pc, p.body)},
          {"checks", checks}};
}

// Reads through the profile pointer without a test, so the caller must have checked it, as
// resultTree does. The inputs are the effective values returned for the given inputs and gamma_d,
// not simply what was entered.
Json practiceJson(const Calculation& calc) {
  const PracticeResult& p = calc.practice;
  Json inputs = Json::object();
  for (const PracticeValue& v : kPracticeValues)
    inputs[std::string(v.name)] = nullable(effective(p.inputs, v, calc.conditions.gamma_d));
  Json conditions = Json::array();
  for (const PracticeCondition& pc : p.all())
    conditions.push_back(practiceConditionJson(pc, p, calc.checkTable, calc.criteria));
  // null where the outcome is incomplete: a check could not be made and none failed.
  const Outcome outcome = calc.decision.outcome;
  // Three outcomes share one key: true for Pass, null for Incomplete and false for the rest. A
  // reader that treats null as false would report a failure where no check failed.
  const Json passed = outcome == Outcome::Incomplete ? Json(nullptr) : Json(outcome == Outcome::Pass);
  return {{"criteria", p.profile->key},
          {"passed", passed},
          {"outcome", outcomeKey(outcome)},
          {"inputs", inputs},
          {"conditions", conditions}};
}

// The normal and seismic conditions share this shape. resultJsonText follows the path "wedge",
// "rows" through it, so renaming either key breaks that lookup.
Json conditionJson(const ConditionResult& r, Rows rows) {
  return ObjectBuilder(3)
      .add("wedge", wedgeJson(r.wedge, rows))
      .add("loads", loadsJson(r.loads))
      .add("checks", checksJson(r.checks))
      .take();
}

// Starts a new line as well as indenting it: depth 3 gives a line end and six spaces.
void indent(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// The shortest decimal that reads back as the float: 106.91357, 18, 1e+07;
// a negative zero as -0.0, which readers keep negative (-0 reads as the
// integer 0).
void writeNumber(std::string& out, double exactFloat) {
  // The buffer already holds earlier text, so the comparison for "-0" has to begin where this
  // number starts.
  const std::size_t start = out.size();
  // Narrowing to float loses nothing for a value made by jsonNumber. A double that never was a
  // float would be rounded here, so such values don't belong in a document for this writer.
  appendShortestDecimal(out, static_cast<float>(exactFloat));
  if (out.compare(start, std::string::npos, "-0") == 0) out += ".0";
}

// A string as the library writes it (invalid UTF-8 replaced, not refused).
// Most are plain ASCII names and words, written here without the library's
// serializer, which costs far more than the bytes (a document of a design
// holds about two thousand keys).
void writeString(std::string& out, const std::string& text) {
  // Only looks at the bytes and writes nothing until all have passed, so the library's path below
  // can begin the string afresh.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
  }
  out.append(1, '"').append(text).append(1, '"');
}

// A float as writeJson writes jsonNumber of it.
void writeFloat(std::string& out, float v) {
  // Must give the same three strings as jsonNumber, or the rows in the text would differ from
  // those in the tree.
  if (std::isnan(v) || std::isinf(v)) {
    out.append(1, '"').append(std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity").append(1, '"');
    return;
  }
  writeNumber(out, v);
}

// The rows of a search as writeJson writes the array wedgeJson builds of
// them, at `depth`.
void writeWedgeRows(std::string& out, const WedgeSearch& s, int depth) {
  // Matches how writeTree writes an empty array, with no line break between the brackets.
  if (s.rows.empty()) {
    out += "[]";
    return;
  }
  out += '[';
  // In the result document the rows array is at depth 3 (normal, wedge, rows), so each row's brace
  // is indented by 8 spaces and its members by 10.
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const WedgeRow& r = s.rows[i];
    if (i > 0) out += ',';
    indent(out, depth + 1);
    out += '{';
    indent(out, depth + 2);
    out.append("\"omega\": ").append(std::to_string(r.omega));
    // "omega" is already written, so a comma goes before each of these members without a test for
    // the first.
    for (const auto& [key, field] : kRowNumbers) {
      out += ',';
      indent(out, depth + 2);
      // The keys are plain ASCII literals from kRowNumbers and need no escaping.
      out.append(1, '"').append(key).append("\": ");
      writeFloat(out, r.*field);
    }
    indent(out, depth + 1);
    out += '}';
  }
  indent(out, depth);
  out += ']';
}

// A node of a tree whose text is written by other means: an empty
// placeholder of the wedge rows.
struct Splice {
  // Compared by address, so the tree must stay alive and unchanged from the making of the splice
  // until the text is written.
  const Json* node;
  const WedgeSearch* search;
};

void writeTree(std::string& out, const Json& value, int depth, std::span<const Splice> splices);

}  // namespace

// With no splices, wedge rows are written only if the tree itself holds them.
void writeJson(std::string& out, const Json& value, int depth) { writeTree(out, value, depth, {}); }

namespace {

void writeTree(std::string& out, const Json& value, int depth, std::span<const Splice> splices) {
  // Comes before the switch because the placeholder is an empty array, which would otherwise be
  // written as "[]".
  for (const Splice& s : splices)
    if (&value == s.node) {
      writeWedgeRows(out, *s.search, depth);
      return;
    }
  switch (value.type()) {
    case Json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      // The ordered object iterates in order of insertion, and this is what fixes the key order of
      // the text.
      for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        if (!first) out += ',';
        first = false;
        indent(out, depth + 1);
        writeString(out, key);
        out += ": ";
        writeTree(out, member, depth + 1, splices);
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
        writeTree(out, value[i], depth + 1, splices);
      }
      indent(out, depth);
      out += ']';
      return;
    }
    // Floats go through writeNumber, while integers such as "omega" and the governing index keep
    // their own types and are written without a decimal point or exponent.
    case Json::value_t::number_float: writeNumber(out, value.get<double>()); return;
    case Json::value_t::string: writeString(out, value.get_ref<const std::string&>()); return;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
    case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); return;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return;
    default: out += value.dump(-1, ' ', false, Json::error_handler_t::replace); return;  // null
  }
}

// "condition" is null for a warning tied to no condition. Its text comes from the `path` word, not
// from conditionKey as in the verdicts.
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
  // These cases must be caught here, since the library would write a non-finite number as null and
  // the difference between NaN and the infinities would be lost.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(v);  // exact: the writer below gets the float back
}

namespace {

// Assembles the whole document; `rows` decides only whether the wedge tables are filled.
Json resultTree(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source, Rows rows) {
  Json conditions = Json::object();
  for (const DesignValue& v : kAllValues) conditions[std::string(v.name)] = jsonNumber(calc.conditions.*v.field);
  Json overrides = Json::array();
  for (const std::string& o : source.overrides) overrides.push_back(o);
  Json warningList = Json::array();
  for (const Warning& w : warnings) warningList.push_back(warningJson(w));
  Json verdicts = Json::array();
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria == Criteria::Classic) verdicts.push_back(verdictJson(row));
  // The governing row may be a classic row or a profile's. "index" then counts within "verdicts"
  // or within the "checks" of the matching condition.
  const CheckRow& g = calc.governing();
  Json governing = {{"condition", conditionKey(g.condition)},
                    {"check", checkKey(g.kind)},
                    {"ratio", jsonNumber(g.ratio)},
                    {"index", governingIndex(calc)},
                    {"water", rowWaterJson(g, calc.conditions)}};
  if (!std::isnan(g.section)) governing["section"] = jsonNumber(g.section);
  // Room for the ten members that are always present and for "practice", which is added only with
  // a profile.
  ObjectBuilder result(11);
  result.add("program", {{"name", source.program}, {"version", kVersion}})
      .add("design", {{"file", source.designFile}, {"overrides", std::move(overrides)}})
      .add("conditions", std::move(conditions))
      .add("wall", wallJson(calc.wall))
      .add("water", waterJson(calc.water))
      .add("normal", conditionJson(calc.normal, rows))
      .add("seismic", conditionJson(calc.seismic, rows))
      .add("verdicts", std::move(verdicts))
      .add("governing", std::move(governing));
  // After the governing check, which is the profile's.
  if (calc.practice.profile != nullptr) result.add("practice", practiceJson(calc));
  return result.add("warnings", std::move(warningList)).take();
}

}  // namespace

Json resultJson(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source) {
  return resultTree(calc, warnings, source, Rows::Built);
}

std::string resultJsonText(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source) {
  // Kept in a named const variable because the splices below point into it.
  const Json tree = resultTree(calc, warnings, source, Rows::Left);
  // at() returns references to the nodes inside the tree, so these are the very addresses
  // writeTree meets on its way. It throws if a key is missing, so a changed key name shows at
  // once.
  const Splice rows[] = {{&tree.at("normal").at("wedge").at("rows"), &calc.normal.wedge},
                         {&tree.at("seismic").at("wedge").at("rows"), &calc.seismic.wedge}};
  std::string text;
  text.reserve(72 * 1024);  // a design's document, about 70 KB, without growing on the way
  writeTree(text, tree, 0, rows);
  text += '\n';
  return text;
}

}  // namespace gw
