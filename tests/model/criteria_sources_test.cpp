// The sources of the profiles' checks are data (criteria_profiles.h): every
// check a profile makes has one, and docs/criteria.md lists them as the
// table gives them, so that the document and the report cite the same
// editions.
#include <gtest/gtest.h>

#include <string>

#include "model/criteria_profiles.h"
#include "support/generated_doc.h"

namespace gw {
namespace {

// The kinds of check a profile's conditions make.
std::vector<CheckKind> checksMade(const CriteriaProfile& p) {
  std::vector<CheckKind> kinds;
  const auto add = [&](CheckKind k) {
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  };
  for (const ProfileCondition& c : p.conditions) {
    if (c.wholeWall) {
      add(CheckKind::Eccentricity);
      if (c.overturningFactor > 0.0f) add(CheckKind::OverturningMoment);
      add(CheckKind::Sliding);
      if (c.Qallow != nullptr) add(CheckKind::GroundReaction);
      add(CheckKind::BearingCapacity);
    }
    if (c.embedment) add(CheckKind::Embedment);
    if (c.bodyFactor > 0.0f) {
      add(CheckKind::BodyCompression);
      add(CheckKind::BodyTension);
    }
    if (c.overallFactor > 0.0f) add(CheckKind::OverallStability);
  }
  return kinds;
}

TEST(CriteriaSources, EveryCheckOfAProfileHasOneSource) {
  for (const CriteriaProfile& p : kProfiles) {
    const std::vector<CheckKind> made = checksMade(p);
    EXPECT_EQ(made.size(), p.sources.size()) << p.key;
    for (CheckKind k : made) {
      const CheckSource* s = checkSource(p, k);
      ASSERT_NE(nullptr, s) << p.key << " " << checkKey(k);
      EXPECT_FALSE(s->document->title.empty() || s->document->year.empty()) << p.key << " " << checkKey(k);
      EXPECT_FALSE(s->clause.empty()) << p.key << " " << checkKey(k) << ": a clause, or 要確認";
    }
  }
}

std::string sourcesTable() {
  std::string t = "| profile | check | document | edition | clause, table |\n|---|---|---|---|---|\n";
  for (const CriteriaProfile& p : kProfiles)
    for (const CheckSource& s : p.sources) {
      const StandardDocument& d = *s.document;
      t += "| " + std::string(p.key) + " | " + std::string(checkWords(s.kind).japanese) + " | " + std::string(d.title) +
           "（" + std::string(d.publisher) + "） | " +
           (d.edition.empty() ? std::string() : std::string(d.edition) + ", ") + std::string(d.year) + " | " +
           std::string(s.clause) + " |\n";
    }
  return t;
}

TEST(CriteriaSources, TheDocumentListsTheTable) {
  test::expectDocumentSections("criteria.md", {{"check-sources", sourcesTable()}}, "CriteriaSources.*");
}

}  // namespace
}  // namespace gw
