// What the stability case changes in the printing of the load summary and
// of the checks, side by side: one row of a table per case. The limits the
// checks compare with are data of their own (model/classic_limits.h).
#pragma once

#include <span>
#include <string_view>

#include "model/stability_case.h"
#include "stability/load_summary.h"
#include "textio/cp932.h"

namespace gw {

struct CaseRules {
  std::string_view title;                  // first line of the load summary
  std::span<const LoadRowKind> extraRows;  // rows after the earth-pressure row
  std::string_view QallowLabel;            // last line of the sums block
  std::string_view eBelow, eAbove;         // " < B/6 = ", " > B/6 = "
  std::string_view slidingPassed, slidingFailed;
  std::string_view eCaption;      // e caption of the console
  std::string_view fileECaption;  // e caption of the report file
};

namespace case_rules_detail {

inline constexpr auto kNormalTitle = cp932("安定計算(常時)");
inline constexpr auto kSeismicTitle = cp932("安定計算(地震時)");
static_assert(kNormalTitle.size() == 14 && kSeismicTitle.size() == 16);

inline constexpr auto kQaLabel = cp932("地盤許容支持力      Qa = ");
inline constexpr auto kQaeLabel = cp932("地盤許容支持力     Qae = ");
static_assert(kQaLabel.size() == 25 && kQaeLabel.size() == 25);

inline constexpr auto kSliding150Passed = cp932(" > 1.50 ・・・O,K");
inline constexpr auto kSliding150Failed = cp932(" < 1.50 ・・・N,G");
inline constexpr auto kSliding120Passed = cp932(" > 1.20 ・・・O,K");
inline constexpr auto kSliding120Failed = cp932(" < 1.20 ・・・N,G");
static_assert(kSliding150Passed.size() == 17 && kSliding150Failed.size() == 17);
static_assert(kSliding120Passed.size() == 17 && kSliding120Failed.size() == 17);

inline constexpr auto kECaption = cp932("e = B/2.0 - (Mx - My) / ΣV ");  // Greek capital sigma
inline constexpr auto kECaptionShort = cp932("e = B/2 - (Mx - My) / ΣV ");
static_assert(kECaption.size() == 28 && kECaptionShort.size() == 26);

inline constexpr LoadRowKind kNormalRows[] = {LoadRowKind::WaterPressure, LoadRowKind::Buoyancy};
inline constexpr LoadRowKind kSeismicRows[] = {LoadRowKind::Inertia};

inline constexpr CaseRules kRules[] = {
    {kNormalTitle, kNormalRows, kQaLabel, " < B/6 = ", " > B/6 = ", kSliding150Passed, kSliding150Failed, kECaption,
     kECaption},
    {kSeismicTitle, kSeismicRows, kQaeLabel, " < B/3 = ", " > B/3 = ", kSliding120Passed, kSliding120Failed, kECaption,
     kECaptionShort},
};

}  // namespace case_rules_detail

constexpr const CaseRules& caseRules(StabilityCase sc) {
  return case_rules_detail::kRules[sc == StabilityCase::Normal ? 0 : 1];
}

}  // namespace gw
