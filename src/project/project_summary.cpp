/*
 * Calculates the sections of a project, then condenses the results into summary rows. Results keep
 * the order of project.sections, and summarizeProject pairs the two by index. Each row points into
 * the project, which must outlive the summary and keep its sections in place.
 */
#include "project/project_summary.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "study/design_outcome.h"

namespace gw {

std::vector<Calculation> calculateProject(const Project& project, unsigned threads) {
  std::vector<Calculation> out(project.sections.size());
  std::atomic<std::size_t> next{0};
  // The atomic counter hands each index to one worker, which writes only that slot, so results
  // keep the section order whichever thread finishes first.
  const auto work = [&] {
    for (std::size_t i = next++; i < out.size(); i = next++) {
      const ProjectSection& s = project.sections[i];
      out[i] = calculate(s.design.conditions, {false, project.criteria, s.design.practice});
    }
  };
  // At least one worker and at most one per section: 8 threads and 3 sections give 3, the caller
  // and two more.
  const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(out.size())));
  std::vector<std::jthread> pool;
  for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  return out;
}

ProjectSummary summarizeProject(const Project& project, const std::vector<Calculation>& calculations) {
  ProjectSummary summary;
  // A condition becomes a column once at least one section has a governing row for it.
  std::array<bool, kCheckConditions> present{};
  for (std::size_t i = 0; i < calculations.size(); ++i) {
    const Calculation& calc = calculations[i];
    const DesignConditions& dc = calc.conditions;
    SummaryRow row;
    row.section = &project.sections[i];
    row.H = dc.H;
    row.B1 = dc.B1;
    row.B2 = dc.B2;
    row.B3 = dc.B3;
    row.area = assessDesign(calc).area;
    for (std::size_t c = 0; c < kCheckConditions; ++c) {
      const auto condition = static_cast<CheckCondition>(c);
      const CheckRow* g = governingRow(
          calc.checkTable, [&](const CheckRow& r) { return r.criteria == calc.criteria && r.condition == condition; });
      if (g == nullptr) continue;
      row.governing[c] = *g;
      present[c] = true;
    }
    row.outcome = calc.decision.outcome;
    row.deciding = calc.governing();
    summary.rows.push_back(row);
  }
  for (std::size_t c = 0; c < kCheckConditions; ++c)
    if (present[c]) summary.conditions.push_back(static_cast<CheckCondition>(c));
  return summary;
}

}  // namespace gw
