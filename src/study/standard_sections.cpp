/*
 * Turns a range of heights into one design study per height, runs the studies and keeps one design
 * of each. planStandardSections checks the input before anything is calculated; a refused plan
 * carries its error and no heights. runStandardSections studies the heights in order and ends at
 * the first error or stop, keeping the sections already finished. It takes an index from each
 * study and calculates that design again in full.
 */
#include "study/standard_sections.h"

#include "model/derived_values.h"
#include "practice/practice_checks.h"
#include "study/study_runner.h"

namespace gw {

StandardSectionsPlan planStandardSections(std::string_view heights, const std::vector<VaryRange>& ranges,
                                          const DesignConditions& base, const PracticeInputs& practice,
                                          Criteria criteria, std::uint64_t maxDesigns) {
  StandardSectionsPlan plan;
  const auto fail = [&](const std::string& message) {
    plan.error = message;
    plan.heights.clear();
    return plan;
  };
  VaryParse h = parseVary(heights);
  const std::string prefix = "--standard-sections " + std::string(heights) + ": ";
  // Puts this option's name in place of the first word of parseVary's message, which must contain
  // a space: substr throws when find gives npos.
  if (!h.ok()) return fail("--standard-sections" + h.error.substr(h.error.find(' ')));
  if (h.range.field != &DesignConditions::H) return fail(prefix + "give the heights, H=FROM:TO:STEP");
  for (const VaryRange& r : ranges)
    if (r.field == &DesignConditions::H)
      return fail("--vary " + r.text + ": H is given by --standard-sections " + std::string(heights));
  const VaryRange ofHeights[] = {h.range};
  const GridPlan heightGrid = planGrid(ofHeights, maxDesigns, " (see --max-designs)");
  if (!heightGrid.ok()) return fail(prefix + heightGrid.error);

  const std::vector<float>& values = heightGrid.grid.axes()[0].values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    HeightStudy s;
    s.H = gridDecimal(h.range, i);
    s.base = base;
    s.base.H = values[i];
    // Follows the new H and comes before inputsAtHeight, which receives this base.
    deriveValues(s.base);
    s.practice = inputsAtHeight(criteria, s.base, practice);
    for (const VaryRange& r : ranges) {
      VaryParse placed = rangeAtHeight(r, s.H);
      if (!placed.ok()) return fail(placed.error);
      s.ranges.push_back(std::move(placed.range));
    }
    const GridPlan grid = planGrid(s.ranges, maxDesigns);
    if (!grid.ok()) return fail(grid.error);
    s.grid = grid.grid;
    plan.designs += s.grid.size();
    plan.heights.push_back(std::move(s));
  }
  // Each grid can be within the limit while their sum is not: 11 heights of 100 designs make 1100,
  // refused at a limit of 1000. The message is built before fail clears the heights, so it still
  // counts them.
  if (plan.designs > maxDesigns)
    return fail("the table has " + std::to_string(plan.designs) + " designs over its " +
                std::to_string(plan.heights.size()) + " heights, more than " + std::to_string(maxDesigns) +
                " (see --max-designs)");
  return plan;
}

StandardSectionsResult runStandardSections(const StandardSectionsPlan& plan, const CalculationOptions& options,
                                           Objective objective, unsigned jobs, const StandardSectionsHooks& hooks) {
  StandardSectionsResult out;
  std::uint64_t before = 0;
  for (const HeightStudy& h : plan.heights) {
    StudyPlan study;
    study.base = h.base;
    study.grid = &h.grid;
    study.options = options;
    study.options.practice = h.practice;
    study.objective = objective;
    study.jobs = jobs;
    StudyHooks studyHooks;
    studyHooks.stopRequested = hooks.stopRequested;
    // A study counts its own designs, so those of finished heights are added: with 100 designs a
    // height, 40 done in the third give 240.
    studyHooks.tick = [&](std::uint64_t done) { hooks.tick(before + done); };
    const StudyResult result = runStudy(study, studyHooks);
    if (!result.error.empty()) {
      out.error = result.error;
      return out;
    }
    if (result.stopped) {
      out.stopped = true;
      return out;
    }
    before += h.grid.size();

    StandardSection s;
    s.H = h.H;
    s.designs = h.grid.size();
    s.passing = result.passedCount;
    s.passed = result.best.found();
    s.index = s.passed ? result.best.index : result.closest.index;
    s.practice = h.practice;
    // Rebuilds the chosen design from the base and its place in the grid. The derived values must
    // wait until apply has set the varied ones.
    DesignConditions dc = h.base;
    h.grid.apply(h.grid.position(s.index), dc);
    deriveValues(dc);
    s.calc = calculate(dc, study.options);
    s.outcome = assessDesign(s.calc);
    out.sections.push_back(std::move(s));
  }
  return out;
}

}  // namespace gw
