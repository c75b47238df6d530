// The vocabulary of the checks table: the conditions a check is made for,
// the kinds of check, the relation a check asks for, the criteria it
// belongs to, and the words by which the JSON result and the study tables
// name them. Every output names a check with these words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/stability_case.h"

namespace gw {

// The design condition of a check. Normal and Seismic are the conditions
// of the classic calculation (the seismic one with the typed KH); the
// residential profile adds the large earthquake (KH_large) and the medium
// earthquake (the typed KH, for the wall body).
enum class CheckCondition : std::uint8_t { Normal, Seismic, LargeEarthquake, MediumEarthquake };
inline constexpr std::size_t kCheckConditions = 4;

constexpr CheckCondition checkCondition(StabilityCase sc) {
  return sc == StabilityCase::Normal ? CheckCondition::Normal : CheckCondition::Seismic;
}

// The kind of a check. The classic calculation prints buoyancy,
// overturning, sliding and the bearing checks at the toe and the heel; a
// study may also ask that the heel does not lift (heel tension). The
// criteria profiles check the eccentricity, the ratio of the moments, the
// sliding, the ground reaction without tension and the bearing capacity of
// the whole wall, and the compressive and the bending-tensile stress of the
// plain-concrete body at horizontal sections; the residential profile the
// embedment of the base; both the overall stability of the wall with its
// ground on slip circles.
enum class CheckKind : std::uint8_t {
  Buoyancy,
  Overturning,
  Sliding,
  Toe,
  Heel,
  HeelTension,
  Eccentricity,
  OverturningMoment,
  GroundReaction,
  BearingCapacity,
  BodyCompression,
  BodyTension,
  Embedment,
  OverallStability,
};
inline constexpr std::size_t kCheckKinds = 14;

// What a check asks of its value: value < limit, value > limit, ... .
enum class Relation : std::uint8_t { Less, Greater, LessOrEqual, GreaterOrEqual };

// Whose checks a row is: the classic calculation's, or those of a profile
// of current practice (road: 道路土工 擁壁工指針; residential: 宅地擁壁).
enum class Criteria : std::uint8_t { Classic, Road, Residential };

// "normal", "seismic": the condition's key in the JSON result and the
// suffix of the study tables' columns.
constexpr std::string_view conditionKey(CheckCondition c) {
  constexpr std::string_view kKeys[] = {"normal", "seismic", "largeEarthquake", "mediumEarthquake"};
  return kKeys[static_cast<std::size_t>(c)];
}

// One description of each kind of check: how the outputs name it, its
// unit, and where it is made. The JSON schema's checkKind, the study CSV's
// columns, the design chart's legend and the HTML's names are made from it
// (tests hold the schema and the chart's styles to it).
struct CheckWords {
  std::string_view key;             // "overturning": the JSON's and the study tables' name
  std::string_view japanese;        // "転倒"
  std::string_view english;         // "overturning"
  std::string_view symbol;          // "e", as the report prints it
  std::string_view unit;            // "m", "" when it has none
  bool magnitude;                   // the sound check compares |value|
  int decimals;                     // of the value as the report prints it
  bool atSections;                  // made at each horizontal section of the body: a row per section
  std::string_view legendJapanese;  // the design chart's legend: "地盤反力 つま先"
  std::string_view legendEnglish;   // "toe bearing"
};

inline constexpr CheckWords kCheckWords[] = {
    {"buoyancy", "浮力", "buoyancy", "FS", "", false, 2, false, "浮力", "buoyancy"},
    {"overturning", "転倒", "overturning", "e", "m", true, 3, false, "転倒", "overturning"},
    {"sliding", "滑動", "sliding", "Fs", "", false, 3, false, "滑動", "sliding"},
    {"toe", "地盤反力 (つま先側)", "toe bearing", "Q", "kN/m2", false, 3, false, "地盤反力 つま先", "toe bearing"},
    {"heel", "地盤反力 (かかと側)", "heel bearing", "Q", "kN/m2", false, 3, false, "地盤反力 かかと", "heel bearing"},
    {"heelTension", "かかとの浮き上がり", "heel tension", "Q", "kN/m2", false, 3, false, "かかとの浮き上がり",
     "heel tension"},
    {"eccentricity", "偏心量", "eccentricity", "e", "m", true, 3, false, "偏心量", "eccentricity"},
    {"overturningMoment", "転倒", "overturning moments", "Mr/Mo", "", false, 3, false, "転倒モーメント比",
     "overturning moments"},
    {"groundReaction", "地盤反力", "ground reaction", "q", "kN/m2", false, 3, false, "地盤反力", "ground reaction"},
    {"bearingCapacity", "支持力", "bearing capacity", "", "", false, 3, false, "支持力", "bearing capacity"},
    {"bodyCompression", "躯体 圧縮", "body compression", "sigma_c", "kN/m2", false, 3, true, "躯体 圧縮",
     "body compression"},
    {"bodyTension", "躯体 曲げ引張", "body bending tension", "sigma_t", "kN/m2", false, 3, true, "躯体 曲げ引張",
     "body tension"},
    {"embedment", "根入れ深さ", "embedment", "Df", "m", false, 3, false, "根入れ深さ", "embedment"},
    {"overallStability", "全体安定（円弧すべり）", "overall stability (slip circles)", "Fs", "", false, 3, false,
     "円弧すべり", "overall stability"},
};
static_assert(std::size(kCheckWords) == kCheckKinds);

constexpr const CheckWords& checkWords(CheckKind k) { return kCheckWords[static_cast<std::size_t>(k)]; }

// "buoyancy", "overturning", "sliding", "toe", "heel", "heelTension".
constexpr std::string_view checkKey(CheckKind k) { return checkWords(k).key; }

// How a relation is written: asked for (the JSON's "relation"), and
// between a row's numbers as Japanese reports print them, where the check
// holds ("Fs = 1.876 ≧ 1.500 O,K") and where it does not ("Fs = 1.494 <
// 1.500 N,G"). A strict relation of the classic checks, broken, prints as
// the text report prints it: the other strict one ("Q = 250.000 > 200.000").
struct RelationWords {
  std::string_view asked;   // "<", ">", "<=", ">="
  std::string_view held;    // "<", ">", "≦", "≧"
  std::string_view broken;  // ">", "<", ">", "<"
};

inline constexpr RelationWords kRelationWords[] = {
    {"<", "<", ">"},
    {">", ">", "<"},
    {"<=", "≦", ">"},
    {">=", "≧", "<"},
};

// "<", ">", "<=", ">=".
constexpr std::string_view relationText(Relation r) { return kRelationWords[static_cast<std::size_t>(r)].asked; }

// A row's verdict, decided where the row is settled; every output shows it
// and none works it out again:
//   pass          the check holds, soundly
//   printedOnly   the numbers pass as printed (O,K) but not soundly: the
//                 ratio beyond 1 or negative (e beyond the band on the heel
//                 side, a ground reaction below zero), or an input outside
//                 its physical range; marked ※
//   fail          the numbers do not pass (N,G)
//   notEvaluated  an input the check needs is missing
enum class RowVerdict : std::uint8_t { Pass, PrintedOnly, Fail, NotEvaluated };

struct VerdictWords {
  std::string_view key;    // the JSON's "verdict"
  std::string_view shown;  // as the text report prints it: "O,K", "O,K※", "N,G", "未照査"
  std::string_view page;   // as the HTML report and the page show it: "OK", "OK※", "NG", "未照査"
};

inline constexpr VerdictWords kVerdictWords[] = {
    {"pass", "O,K", "OK"},
    {"printedOnly", "O,K※", "OK※"},
    {"fail", "N,G", "NG"},
    {"notEvaluated", "未照査", "未照査"},
};

constexpr const VerdictWords& verdictWords(RowVerdict v) { return kVerdictWords[static_cast<std::size_t>(v)]; }

// The one rule of a row's verdict.
constexpr RowVerdict rowVerdict(bool evaluated, bool printedPassed, bool passed, float ratio) {
  if (!evaluated) return RowVerdict::NotEvaluated;
  if (!printedPassed) return RowVerdict::Fail;
  return passed && ratio >= 0.0f && ratio <= 1.0f ? RowVerdict::Pass : RowVerdict::PrintedOnly;
}

// The relation between a row's numbers as shown beside its verdict; none
// for a row not evaluated.
constexpr std::string_view shownRelation(Relation r, RowVerdict v) {
  if (v == RowVerdict::NotEvaluated) return "";
  const RelationWords& w = kRelationWords[static_cast<std::size_t>(r)];
  return v == RowVerdict::Fail ? w.broken : w.held;
}

// The water a row's condition is checked with: none; the front water (and
// its uplift) at its level hf, the backfill wet to hb = hf; the residual
// water behind the wall governing, hb = Hr above the front (back); the
// rapid drawdown, the front at 0 and the back at Hr. The classic normal
// condition takes the front water where there is any, its seismic
// condition none; a profile checks each of its conditions with the water
// at every front level (the envelope, a row's case then named by the
// levels it was decided at: waterCaseAt), once more without it, and the
// normal condition in the rapid drawdown where a residual level is given.
enum class WaterCase : std::uint8_t { None, Front, Back, Drawdown };

constexpr std::string_view waterCaseKey(WaterCase w) {
  constexpr std::string_view kKeys[] = {"none", "front", "back", "drawdown"};
  return kKeys[static_cast<std::size_t>(w)];
}

// The words the reports name a case by: "水位あり" (with the front water).
constexpr std::string_view waterCaseJapanese(WaterCase w) {
  constexpr std::string_view kWords[] = {"水位なし", "水位あり", "残留水位", "急速水位低下"};
  return kWords[static_cast<std::size_t>(w)];
}

// The case of a row of the group `group` (None, Front: the envelope,
// Drawdown) decided at the front level hf and the back level hb: the
// envelope's row is the front water's where hb = hf, the residual water's
// where hb is above, and the drawdown's where the front stands at 0 with
// water behind (the same state as the drawdown case).
constexpr WaterCase waterCaseAt(WaterCase group, float hf, float hb) {
  if (group != WaterCase::Front) return group;
  if (hb > hf) return hf > 0.0f ? WaterCase::Back : WaterCase::Drawdown;
  return WaterCase::Front;
}

// How a design's outcome is decided (check_table.h: decide): it fails where
// a row fails, even where others were not evaluated; it is incomplete where
// none fails and a row was not evaluated; else it passes.
enum class Outcome : std::uint8_t { Pass, Fail, Incomplete };

constexpr std::string_view outcomeKey(Outcome o) {
  constexpr std::string_view kKeys[] = {"pass", "fail", "incomplete"};
  return kKeys[static_cast<std::size_t>(o)];
}

// The outcome as reports show it: "OK", "NG", "未照査".
constexpr std::string_view outcomeShown(Outcome o) {
  constexpr std::string_view kShown[] = {"OK", "NG", "未照査"};
  return kShown[static_cast<std::size_t>(o)];
}

// Whether the value must stay below its limit (a demand) or exceed it (a
// safety factor).
constexpr bool asksBelow(Relation r) { return r == Relation::Less || r == Relation::LessOrEqual; }

constexpr std::string_view criteriaKey(Criteria c) {
  constexpr std::string_view kKeys[] = {"classic", "road", "residential"};
  return kKeys[static_cast<std::size_t>(c)];
}

// A check of a condition, in one byte: the condition in the high bits, the
// kind in the low four. The study's chart keeps one per design.
static_assert(kCheckKinds <= 16 && kCheckConditions <= 8);
struct CheckId {
  CheckCondition condition = CheckCondition::Normal;
  CheckKind kind = CheckKind::Buoyancy;

  friend constexpr bool operator==(CheckId, CheckId) = default;
};

constexpr std::uint8_t packCheckId(CheckId id) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(id.condition) << 4 | static_cast<unsigned>(id.kind));
}
constexpr CheckId unpackCheckId(std::uint8_t packed) {
  return {static_cast<CheckCondition>(packed >> 4 & 0x7), static_cast<CheckKind>(packed & 0xF)};
}

}  // namespace gw
