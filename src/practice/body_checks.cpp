/*
 * Turns the design strength into stress limits in kN/m2, then sets a section's two edge stresses
 * against them as the terms of a row's ratio, compression being positive and tension negative.
 */
#include "practice/body_checks.h"

#include <cmath>
#include <limits>

namespace gw {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr RowTerms kNoDemand{0.0f, 1.0f, true};

// With divisor 4 and cap 5, a strength of 24 gives a share of 6, held to 5 before the factor
// applies.
float allowable(const StressRule& rule, float factor, float sigma_ck) {
  const Extended share = ext(sigma_ck) / ext(rule.divisor);
  // A NaN strength stays NaN: the cap does not hide it.
  const Extended capped = share > ext(rule.cap) ? ext(rule.cap) : share;
  return store(ext(factor) * capped);
}

RowTerms atMost(float value, float limit) { return {value, limit, value <= limit}; }

}  // namespace

BodyAllowable bodyAllowable(const BodyStresses& rules, float factor, float sigma_ck) {
  BodyAllowable a;
  a.compression = allowable(rules.compression, factor, sigma_ck);
  a.tension = allowable(rules.tension, factor, sigma_ck);
  a.compressionLimit = store(ext(a.compression) * 1000);
  a.tensionLimit = store(ext(a.tension) * 1000);
  return a;
}

BodyDemand compressionDemand(const SectionStress& s, float limit) {
  // Tested first: a NaN back edge would otherwise reach the test below, count as no demand and
  // pass.
  if (std::isnan(s.front) || std::isnan(s.back)) return {kNaN, {kNaN, limit, false}};
  const float greater = s.front > s.back ? s.front : s.back;
  if (!(greater > 0.0f)) return {greater, kNoDemand};
  return {greater, atMost(greater, limit)};
}

BodyDemand tensionDemand(const SectionStress& s, float limit) {
  if (std::isnan(s.front) || std::isnan(s.back)) return {kNaN, {kNaN, limit, false}};
  const float least = s.front < s.back ? s.front : s.back;
  // Edges of 120 and -30 go on to give a tension of 30.
  if (!(0.0f > least)) return {0.0f, kNoDemand};
  const float tension = store(-ext(least));
  return {tension, atMost(tension, limit)};
}

}  // namespace gw
