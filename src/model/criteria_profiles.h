// The criteria profiles of current practice, as data: for each profile its
// conditions and, for each condition, the limit of every check.
// docs/criteria.md gives each value with its source; the sources
// themselves are data (kRoadSources, kResidentialSources below).
//
//   check                 road: normal   road: seismic   residential: normal   residential: large earthquake
//   eccentricity |e|      <= B/6         <= B/3          <= B/6                <= B/3 (the ground's support)
//   overturning Mr/Mo     -              -               >= 1.5                >= 1.0
//   sliding Fs            >= 1.5         >= 1.2          >= 1.5                >= 1.0
//   ground reaction q     <= Qa          <= Qae          <= Qa (long-term)     -
//   bearing capacity      V <= Qu / 3    V <= Qu / 2     q <= qu / 3           q <= qu
//   embedment D_f         -              -               >= D_f,min            -
//   overall stability Fs  >= 1.2         >= 1.0          >= 1.5                >= 1.0
//
// The overall stability is the least safety factor of the wall with its
// ground on slip circles (overall/), one row per condition and water case,
// made once outside the scan of the front levels. The road values are
// those the road guideline gives for embankments and cuttings (要確認 for
// retaining walls: docs/criteria.md).
//
// The residential profile follows the manual's 2022 commentary (third
// revision): overturning by the safety factor alone, the resultant within
// the middle third (normal) or the middle two thirds (earthquake) as a
// check of the ground's support.
//
// The plain-concrete body, at horizontal sections (N/mm2, sigma_ck the
// design strength):
//
//                         road: normal             road: seismic   residential: normal   residential: medium earthquake
//   compression           min(sigma_ck/4, 5.5)     1.5 times       Fc/3 (long-term)      2 Fc/3 (short-term)
//   bending tension       min(sigma_ck/80, 0.3)    1.5 times       Fc/30 (long-term)     2 Fc/30 (short-term)
//
// with Fc = sigma_ck. The residential profile's medium earthquake (the
// typed KH) checks the body alone; its large earthquake does not check it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "model/check_words.h"
#include "model/design_conditions.h"

namespace gw {

// The horizontal sections at which a profile checks the wall body: h = H/4,
// H/2, 3H/4 below the crest and the base joint h = H (practice/body_sections.h).
inline constexpr std::size_t kBodySections = 4;

// How a profile compares the foundation's bearing capacity.
enum class BearingForm : std::uint8_t {
  TotalLoad,     // road: the vertical load V against Qu / F, Qu = B' q_u on the effective width B' = B - 2|e|
  PeakPressure,  // residential: the peak pressure q_max against q_u / F, q_u on the whole width B
};

// Where a condition's seismic coefficient comes from.
enum class SeismicCoefficient : std::uint8_t {
  None,      // the normal condition: no earthquake, the surcharge acts
  Typed,     // the KH of the design
  KH_large,  // the large earthquake's input (0.25 when not given)
};

struct ProfileCondition {
  CheckCondition condition;
  SeismicCoefficient kh;
  bool wholeWall;                   // the checks of the whole wall below; false: the body alone
  float eDivisor;                   // |e| <= B / eDivisor
  float overturningFactor;          // Mr / Mo >= it; 0: not checked
  float slidingFactor;              // Fs >= it
  float DesignConditions::*Qallow;  // q_max <= Qallow; null: not checked
  float bearingFactor;              // the safety factor F of the bearing capacity
  // The body's allowable stresses are the profile's times this factor
  // (1.5 in a road earthquake, 2 for short-term loads); 0: the body is not
  // checked in this condition.
  float bodyFactor;
  bool embedment;  // the embedment D_f against the minimum of the ground's class
  // The least safety factor of the wall and its ground on slip circles
  // (overall/): Fs >= it; 0: not checked.
  float overallFactor;
  // The water behind the wall held at the residual level Hr where the front
  // falls below it (hb = max(Hr, hf)) in the condition's water cases; and
  // a case of its own for the rapid drawdown (hf = 0, hb = Hr).
  bool residualWater = false;
  bool drawdown = false;
};

// An allowable stress of the body: min(sigma_ck / divisor, cap), in N/mm2.
struct StressRule {
  float divisor;
  float cap;  // +Infinity: none
};

struct BodyStresses {
  StressRule compression;
  StressRule tension;  // bending tension
};

// A document a profile's checks come from, and its edition.
struct StandardDocument {
  std::string_view title;      // "道路土工―擁壁工指針"
  std::string_view publisher;  // "日本道路協会"
  std::string_view edition;    // "平成24年度版"; "" for a notice, which has none
  std::string_view year;       // "2012"
};

// Written where a clause, table or page has not been confirmed against the
// edition: a report cites the document and its edition, never a guessed
// clause.
inline constexpr std::string_view kUnconfirmedClause = "要確認";

// Where one check of a profile comes from.
struct CheckSource {
  CheckKind kind;
  const StandardDocument* document;
  std::string_view clause;  // the clause, table or page; kUnconfirmedClause until confirmed
};

struct CriteriaProfile {
  Criteria criteria;
  std::string_view key;       // "road": the value of --criteria
  std::string_view japanese;  // "道路土工 擁壁工指針"
  std::string_view english;   // "road earthworks guideline for retaining walls"
  BearingForm bearing;
  BodyStresses body;
  std::span<const ProfileCondition> conditions;
  std::span<const CheckSource> sources;  // one for each kind of check the profile makes
};

namespace criteria_detail {

inline constexpr float kNoCap = std::numeric_limits<float>::infinity();

// The residual water behind the wall: the guidelines' clauses on it are
// not confirmed here (要確認, docs/criteria.md), so every condition takes it
// (the safe side: the earthquakes too, and the residential profile although
// it asks for weep holes), and the rapid drawdown is a case of the normal
// condition.
inline constexpr ProfileCondition kRoad[] = {
    {CheckCondition::Normal, SeismicCoefficient::None, true, 6.0f, 0.0f, 1.5f, &DesignConditions::Qa, 3.0f, 1.0f, false,
     1.2f, true, true},
    {CheckCondition::Seismic, SeismicCoefficient::Typed, true, 3.0f, 0.0f, 1.2f, &DesignConditions::Qae, 2.0f, 1.5f,
     false, 1.0f, true, false},
};

inline constexpr ProfileCondition kResidential[] = {
    {CheckCondition::Normal, SeismicCoefficient::None, true, 6.0f, 1.5f, 1.5f, &DesignConditions::Qa, 3.0f, 1.0f, true,
     1.5f, true, true},
    {CheckCondition::LargeEarthquake, SeismicCoefficient::KH_large, true, 3.0f, 1.0f, 1.0f, nullptr, 1.0f, 0.0f, false,
     1.0f, true, false},
    {CheckCondition::MediumEarthquake, SeismicCoefficient::Typed, false, 0.0f, 0.0f, 0.0f, nullptr, 0.0f, 2.0f, false,
     0.0f, true, false},
};

// The documents the checks come from; docs/criteria.md ("Sources") lists
// them with every check, and a test holds it to this table.
inline constexpr StandardDocument kRoadGuideline{"道路土工―擁壁工指針", "日本道路協会", "平成24年度版", "2012"};
inline constexpr StandardDocument kBridgeSubstructure{"道路橋示方書・同解説 IV 下部構造編", "日本道路協会",
                                                      "平成24年版", "2012"};
inline constexpr StandardDocument kResidentialManual{"宅地防災マニュアルの解説", "宅地防災研究会編, ぎょうせい",
                                                     "第三次改訂版", "2022"};
inline constexpr StandardDocument kBearingNotice{"平成13年国土交通省告示第1113号", "国土交通省", "", "2001"};
// The road's safety factors of slip circles are those of embankments.
inline constexpr StandardDocument kEmbankmentGuideline{"道路土工―盛土工指針", "日本道路協会", "平成22年度版", "2010"};

inline constexpr CheckSource kRoadSources[] = {
    {CheckKind::Eccentricity, &kRoadGuideline, kUnconfirmedClause},
    {CheckKind::Sliding, &kRoadGuideline, kUnconfirmedClause},
    {CheckKind::GroundReaction, &kRoadGuideline, kUnconfirmedClause},
    {CheckKind::BearingCapacity, &kBridgeSubstructure, kUnconfirmedClause},
    {CheckKind::BodyCompression, &kRoadGuideline, kUnconfirmedClause},
    {CheckKind::BodyTension, &kRoadGuideline, kUnconfirmedClause},
    {CheckKind::OverallStability, &kEmbankmentGuideline, kUnconfirmedClause},
};

inline constexpr CheckSource kResidentialSources[] = {
    {CheckKind::Eccentricity, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::OverturningMoment, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::Sliding, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::GroundReaction, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::BearingCapacity, &kBearingNotice, kUnconfirmedClause},
    {CheckKind::Embedment, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::BodyCompression, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::BodyTension, &kResidentialManual, kUnconfirmedClause},
    {CheckKind::OverallStability, &kResidentialManual, kUnconfirmedClause},
};

}  // namespace criteria_detail

inline constexpr CriteriaProfile kProfiles[] = {
    {Criteria::Road,
     "road",
     "道路土工 擁壁工指針",
     "road earthworks guideline for retaining walls",
     BearingForm::TotalLoad,
     {{4.0f, 5.5f}, {80.0f, 0.3f}},
     criteria_detail::kRoad,
     criteria_detail::kRoadSources},
    {Criteria::Residential,
     "residential",
     "宅地擁壁（宅地防災マニュアル）",
     "residential land retaining walls",
     BearingForm::PeakPressure,
     {{3.0f, criteria_detail::kNoCap}, {30.0f, criteria_detail::kNoCap}},
     criteria_detail::kResidential,
     criteria_detail::kResidentialSources},
};

// The least embedment of a residential wall's base by the class of the
// ground (1: rock, gravel, gravelly sand; 2: decomposed granite, loam, hard
// clay; 3: other soils): share x H, at least `least` metres.
struct EmbedmentRule {
  float share;
  float least;  // m
};
constexpr EmbedmentRule embedmentRule(float soilClass) {
  return soilClass == 1.0f || soilClass == 2.0f ? EmbedmentRule{0.15f, 0.35f} : EmbedmentRule{0.20f, 0.45f};
}

// The water cases a profile's condition is checked in: with the water at
// every front level, with none, and (where the condition has it) the rapid
// drawdown.
constexpr std::size_t waterCases(const ProfileCondition& c) { return c.drawdown ? 3 : 2; }

// The rows of one condition in one water case: the checks of the whole
// wall it asks for, its overall stability, and the body's two checks at
// each section.
constexpr std::size_t rowsPerCase(const ProfileCondition& c) {
  std::size_t rows = 0;
  if (c.wholeWall)
    rows += 3 + (c.overturningFactor > 0.0f ? 1 : 0) + (c.Qallow != nullptr ? 1 : 0) + (c.embedment ? 1 : 0);
  if (c.overallFactor > 0.0f) rows += 1;
  if (c.bodyFactor > 0.0f) rows += 2 * kBodySections;
  return rows;
}

// The rows a profile adds to the checks table at most: its conditions,
// each in every water case.
constexpr std::size_t profileRows(const CriteriaProfile& p) {
  std::size_t rows = 0;
  for (const ProfileCondition& c : p.conditions) {
    rows += waterCases(c) * rowsPerCase(c);
    // The slip circles take one horizontal water table: the drawdown has
    // no overall row.
    if (c.drawdown && c.overallFactor > 0.0f) rows -= 1;
  }
  return rows;
}

// The most rows and the most condition cases any profile makes.
constexpr std::size_t kMostProfileRows = [] {
  std::size_t most = 0;
  for (const CriteriaProfile& p : kProfiles) most = std::max(most, profileRows(p));
  return most;
}();
constexpr std::size_t kMostProfileCases = [] {
  std::size_t most = 0;
  for (const CriteriaProfile& p : kProfiles) {
    std::size_t cases = 0;
    for (const ProfileCondition& c : p.conditions) cases += waterCases(c);
    most = std::max(most, cases);
  }
  return most;
}();

// The profile of those criteria; null for the classic calculation.
constexpr const CriteriaProfile* criteriaProfile(Criteria c) {
  for (const CriteriaProfile& p : kProfiles)
    if (p.criteria == c) return &p;
  return nullptr;
}

// The source of a check of the profile; null for a kind it does not make.
constexpr const CheckSource* checkSource(const CriteriaProfile& p, CheckKind kind) {
  for (const CheckSource& s : p.sources)
    if (s.kind == kind) return &s;
  return nullptr;
}

// "classic, road, residential"
inline constexpr std::string_view kCriteriaNames = "classic, road, residential";

// The criteria of that name ("classic", "road", "residential"), or nothing.
constexpr std::optional<Criteria> criteriaNamed(std::string_view name) {
  if (name == "classic") return Criteria::Classic;
  for (const CriteriaProfile& p : kProfiles)
    if (p.key == name) return p.criteria;
  return std::nullopt;
}

}  // namespace gw
