// docs/verification.md carries two tables of this comparison; this test
// builds them afresh and checks that the document still shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>

#include "earth/wedge_verification.h"

namespace gw::verification {
namespace {

std::string formatted(const char* format, auto... values) {
  char buffer[128];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

std::string levelTable() {
  std::string t =
      "| φ (°) | H (m) | B3 (m) | q (kN/m²) | KH "
      "| ω (ω*) | Pa | Coulomb | rel. diff. | bound "
      "| ω (ω*) | Pae | Mononobe–Okabe | rel. diff. | bound |\n"
      "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const auto& c : kLevelCases) {
    t += formatted("| %g | %g | %g | %g | %g ", c.phi, c.H, c.B3, c.q, c.KH);
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      t += formatted("| %d (%.2Lf) ", v.program.omega, v.omegaStar);
      t += formatted("| %.4f | %.4Lf ", v.program.Pa, v.closed);
      t += formatted("| %+.1Le | %.1Le ", (v.closed - v.program.Pa) / v.closed, v.shortfall / v.closed);
    }
    t += "|\n";
  }
  return t;
}

// The worked example's wall and soil (phi 30, H 5, B3 1, q 10, KH 0.15) with
// an embankment 1 : 1.5, as the level part L grows past the widest wedge.
std::string longLevelPartTable() {
  constexpr float H = 5, B3 = 1;
  const float allClear = H * std::tan(10 * std::numbers::pi_v<float> / 180) + B3;
  const float noneClear = H / std::tan(10 * std::numbers::pi_v<float> / 180) + B3;
  std::string t =
      "| L (m) | Ho (m) | planes past the toe "
      "| ω | Pa | theory ω* | theory Pa | rel. diff. "
      "| ω | Pae | theory ω* | theory Pae | rel. diff. |\n"
      "|---:|---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (float L : {0.0f, 1.5f, 5.0f, 10.0f, 30.0f, 60.0f}) {
    for (float Ho : {0.0f, 1.0f}) {
      const char* reach = L <= allClear ? "all" : L >= noneClear ? "none" : "some";
      t += formatted("| %g | %g | %s ", L, Ho, reach);
      for (StabilityCase sc : kCases) {
        const DesignConditions dc = conditions(30, H, B3, 10, 0.15f, L, 1.5f, Ho);
        const WedgeResult program = searchWedge(dc, sc).result;
        const theory::WedgeAngles a = storedAngles(dc, sc);
        const theory::Backfill b = backfill(dc, sc);
        const theory::Peak peak = rangeMaximum([&](Real omega) { return theory::wedgeThrust(a, b, omega); });
        t += formatted("| %d | %.4f | %.2Lf | %.4Lf ", program.omega, program.Pa, peak.omega / kDegree, peak.P);
        t += formatted("| %+.1Le ", (peak.P - program.Pa) / peak.P);
      }
      t += "|\n";
    }
  }
  return t;
}

// The first line where two texts part, numbered from 1, with both versions.
std::string firstDifference(std::string_view want, std::string_view got) {
  std::istringstream a{std::string(want)}, b{std::string(got)};
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "no difference";
    if (!moreA || !moreB || x != y)
      return "line " + std::to_string(line) + "\n  fresh run: " + (moreA ? x : "(none)") +
             "\n  document:  " + (moreB ? y : "(none)");
  }
}

std::string beginMarker(std::string_view name) { return "<!-- generated: " + std::string(name) + " -->\n"; }
std::string endMarker(std::string_view name) { return "<!-- end generated: " + std::string(name) + " -->"; }

TEST(VerificationManual, TablesMatchAFreshRun) {
  struct Section {
    std::string_view name;
    std::string fresh;
  };
  const Section sections[] = {{"level-backfill", levelTable()}, {"long-level-part", longLevelPartTable()}};

  // A copy of this run's tables beside the test executable, in the build
  // directory, for comparing by hand.
  const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::ofstream copy(build / "verification_tables.md", std::ios::binary);
  for (const auto& s : sections) copy << beginMarker(s.name) << s.fresh << endMarker(s.name) << "\n\n";

  const std::filesystem::path path = std::filesystem::path(GW_SOURCE_DIR) / "docs" / "verification.md";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();

  const char* flag = std::getenv("GW_UPDATE_VERIFICATION_DOC");
  const bool update = flag != nullptr && std::string_view(flag) == "1";
  for (const auto& s : sections) {
    const std::size_t begin = doc.find(beginMarker(s.name));
    ASSERT_NE(std::string::npos, begin) << path << " lacks the line " << beginMarker(s.name);
    const std::size_t from = begin + beginMarker(s.name).size();
    const std::size_t to = doc.find(endMarker(s.name), from);
    ASSERT_NE(std::string::npos, to) << path << " lacks the line " << endMarker(s.name);
    if (update) {
      doc.replace(from, to - from, s.fresh);
    } else {
      const std::string_view current = std::string_view(doc).substr(from, to - from);
      EXPECT_TRUE(s.fresh == current) << "The table '" << s.name
                                      << "' of docs/verification.md no longer matches a fresh run, at "
                                      << firstDifference(s.fresh, current) << "\n"
                                      << "Review the change (the fresh tables are in "
                                      << (build / "verification_tables.md").string()
                                      << "), then rewrite the document's tables with\n"
                                      << "  GW_UPDATE_VERIFICATION_DOC=1 <build>/gravity_wall_tests "
                                         "--gtest_filter=VerificationManual.TablesMatchAFreshRun";
    }
  }
  if (update) {
    std::ofstream out(path, std::ios::binary);
    out << doc;
    ASSERT_TRUE(out) << "cannot write " << path;
  }
}

}  // namespace
}  // namespace gw::verification
