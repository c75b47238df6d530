#include "calculation/warnings.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "design_file/design_file.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "support/program_run.h"

namespace gw {
namespace {

constexpr auto Normal = StabilityCase::Normal;
constexpr auto Seismic = StabilityCase::Seismic;
constexpr std::optional<StabilityCase> kWholeDesign = std::nullopt;  // a warning of the whole design

const std::string kSourceDir = GW_SOURCE_DIR;

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// An example design with overrides "NAME=VALUE ...", derived values formed.
DesignConditions exampleDesign(std::string_view file, std::string_view overrides = "") {
  const DesignInput in = readDesignFile(kSourceDir + "/examples/" + std::string(file), words(overrides));
  EXPECT_TRUE(in.ok()) << in.error;
  return in.conditions;
}

// Most designs here are the flat-backfill example (H 5, B1 2, B2 0.5,
// B3 1, φ 30, q 10, KH 0.15, Qa 200, Qae 300, no water), which passes
// every check and shows no warning, with a few values changed.
Calculation flatWith(std::string_view overrides) { return calculate(exampleDesign("flat_backfill.txt", overrides)); }

// Behind an embankment (Ho 3 at 1 : 1.5, 8 m back): the seismic search
// stops at a first hump, ω = 33, below the real maximum at ω = 52.
constexpr std::string_view kEmbankment = "B1=0.5 B3=1 Ho=3 L=8";
// A wide sloped toe and a vertical back: the resultant on the heel side
// beyond B/6 in the normal condition.
constexpr std::string_view kHeelSide = "H=1.5 B1=4 B2=0.2 B3=0 phi=40 q=30";

struct Found {
  WarningCode code;
  std::optional<StabilityCase> condition;
  std::string subject;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* out) {
  *out << warningCodeName(f.code);
  if (f.condition) *out << (*f.condition == StabilityCase::Normal ? "/normal" : "/seismic");
  if (!f.subject.empty()) *out << "/" << f.subject;
}

std::vector<Found> found(const std::vector<Warning>& warnings) {
  std::vector<Found> out;
  for (const Warning& w : warnings) out.push_back({w.code, w.condition, w.subject});
  return out;
}

std::string describe(const std::vector<Found>& list) {
  std::string out;
  for (const Found& f : list) {
    std::ostringstream one;
    PrintTo(f, &one);
    out.append(" ").append(one.str());
  }
  return out.empty() ? " (none)" : out;
}

const Warning* findWarning(const std::vector<Warning>& warnings, WarningCode code,
                           std::optional<StabilityCase> condition) {
  for (const Warning& w : warnings)
    if (w.code == code && w.condition == condition) return &w;
  return nullptr;
}

float valueOf(const Warning& w, std::string_view name) {
  for (const WarningValue& v : w.values)
    if (v.name == name) return v.value;
  ADD_FAILURE() << warningCodeName(w.code) << " quotes no " << name;
  return std::numeric_limits<float>::quiet_NaN();
}

WarningMask maskOf(const std::vector<Warning>& warnings) {
  WarningMask mask = 0;
  for (const Warning& w : warnings) mask |= warningBit(w.code);
  return mask;
}

// What the four examples show: water where there is water, the lifting
// heel of the strong earthquake, nothing else.
TEST(Warnings, ExampleDesigns) {
  const struct {
    std::string_view file;
    std::vector<Found> want;
  } cases[] = {
      {"flat_backfill.txt", {}},
      {"slope_backfill.txt", {}},
      {"retaining_wall_3m.txt",
       {{WarningCode::SeismicWaterIgnored, kWholeDesign, ""}, {WarningCode::WaterPressureUnit, kWholeDesign, ""}}},
      {"strong_earthquake.txt", {{WarningCode::HeelTension, Seismic, ""}}},
  };
  for (const auto& c : cases) {
    const std::vector<Found> got = found(assessWarnings(calculate(exampleDesign(c.file))));
    EXPECT_EQ(c.want, got) << c.file << ":" << describe(got);
  }
}

// Each warning on a design that shows it and on a near one that does not.
// The mask of the same design must agree with the full list.
TEST(Warnings, ShownWhereTheyApply) {
  const struct {
    std::string_view overrides;
    WarningCode code;
    std::optional<StabilityCase> condition;
    bool shown;
  } cases[] = {
      {"KH=0.25", WarningCode::HeelTension, Seismic, true},
      {"KH=0.2", WarningCode::HeelTension, Seismic, false},
      {kEmbankment, WarningCode::HeelTension, Normal, true},
      {"", WarningCode::HeelTension, Normal, false},
      {kHeelSide, WarningCode::ToeTension, Normal, true},
      {"H=2 B1=4 B2=0.2 B3=0", WarningCode::ToeTension, Normal, false},                // e = -0.674 > -B/6 = -0.700
      {"B1=1 B2=1 Hw=5 gamma_c=12", WarningCode::ResultantOutsideBase, Normal, true},  // e = 3.790 > B/2
      {"B1=1 B2=1 Hw=5 gamma_c=8", WarningCode::ResultantOutsideBase, Normal, true},   // ΣV < 0: it floats
      {"B1=1 B2=1 Hw=5", WarningCode::ResultantOutsideBase, Normal, false},            // a lifting heel only
      {"B1=1 B2=1 Hw=5", WarningCode::HeelTension, Normal, true},
      {"gamma_d=0", WarningCode::WedgeNoFall, Seismic, true},  // no soil weight, no surcharge: 0 everywhere
      {"gamma_d=0", WarningCode::WedgeNoFall, Normal, false},  // the surcharge alone has a hump
      {"phi=60 B1=1 B2=1", WarningCode::WedgePole, Normal, true},
      {"phi=50 B1=1 B2=1", WarningCode::WedgePole, Normal, false},
      {"H=0", WarningCode::WedgePole, Normal, true},         // α = 90°: the surcharge alone meets a pole
      {"H=0 B3=-1", WarningCode::WedgePole, Normal, false},  // pa2 changes sign, but no wedge has weight
      {kEmbankment, WarningCode::WedgeLaterMaximum, Seismic, true},
      {kEmbankment, WarningCode::WedgeLaterMaximum, Normal, false},
      {"Hw=0.5", WarningCode::SeismicWaterIgnored, kWholeDesign, true},
      {"Hw=-0.5", WarningCode::SeismicWaterIgnored, kWholeDesign, false},
      {"Hw=0.5", WarningCode::WaterPressureUnit, kWholeDesign, true},
      {"Hw=-0.5", WarningCode::WaterPressureUnit, kWholeDesign, true},  // hw^2 enters ΣH all the same
      {"", WarningCode::WaterPressureUnit, kWholeDesign, false},
      {kHeelSide, WarningCode::EccentricityHeelSide, Normal, true},
      {kHeelSide, WarningCode::EccentricityHeelSide, Seismic, false},  // e = -0.5 > -B/3
      {"H=0", WarningCode::NonFinite, Normal, true},
      {"gamma_c=0", WarningCode::NonFinite, kWholeDesign, true},  // FS = 0/0 without water
      {"", WarningCode::NonFinite, kWholeDesign, false},          // FS = +Infinity without water is routine
  };
  for (const auto& c : cases) {
    const Calculation calc = flatWith(c.overrides);
    const std::vector<Warning> warnings = assessWarnings(calc);
    EXPECT_EQ(c.shown, findWarning(warnings, c.code, c.condition) != nullptr)
        << "[" << c.overrides << "] " << warningCodeName(c.code) << ":" << describe(found(warnings));
    EXPECT_EQ(maskOf(warnings), warningMask(calc)) << "[" << c.overrides << "]";
    EXPECT_EQ(warningMask(calc),
              searchWarningMask(calc.normal) | searchWarningMask(calc.seismic) | warningMaskBesideSearches(calc))
        << "[" << c.overrides << "]";
  }
}

// The order: the design's own warnings (inputs in record order, then the
// water), then the normal and the seismic condition. A light wall in deep
// water with φ 60 (a pole in both conditions), KH 1 and a negative μ.
TEST(Warnings, FixedOrder) {
  const std::vector<Found> got = found(assessWarnings(flatWith("B1=1 B2=1 Hw=5 gamma_c=12 phi=60 KH=1 mu=-0.1")));
  const std::vector<Found> want{
      {WarningCode::InputOutOfRange, kWholeDesign, "mu"},
      {WarningCode::InputOutOfRange, kWholeDesign, "KH"},
      {WarningCode::SeismicWaterIgnored, kWholeDesign, ""},
      {WarningCode::WaterPressureUnit, kWholeDesign, ""},
      {WarningCode::WedgePole, Normal, ""},
      {WarningCode::WedgeLaterMaximum, Normal, ""},
      {WarningCode::WedgePole, Seismic, ""},
      {WarningCode::HeelTension, Seismic, ""},
  };
  EXPECT_EQ(want, got) << describe(got);
}

// One warning per value out of its range, named as in the design files;
// the limits themselves are accepted.
TEST(Warnings, InputOutOfRange) {
  const struct {
    std::string_view overrides;
    std::string_view subject;  // empty: no input warning
  } cases[] = {
      {"gamma_d=0", "gamma_d"},
      {"phi=0", "phi"},
      {"phi=90", "phi"},
      {"mu=-0.1", "mu"},
      {"C=-1", "C"},
      {"Qa=0", "Qa"},
      {"Qae=-300", "Qae"},
      {"gamma_c=-23", "gamma_c"},
      {"q=-10", "q"},
      {"KH=-0.1", "KH"},
      {"KH=1", "KH"},
      {"H=0", "H"},
      {"H=1e39", "H"},
      {"B1=-0.5", "B1"},
      {"B2=-0.1", "B2"},
      {"B3=-0.5", "B3"},
      {"B1=0 B2=0 B3=0", "B"},
      {"Hw=5.5", "Hw"},
      {"Hw=-1", "Hw"},
      {"L=-1", "L"},
      {"N=0 Ho=1", "N"},
      {"Ho=-1", "Ho"},
      {"KH=0", ""},
      {"Hw=5", ""},
      {"B1=0", ""},
      {"N=0", ""},
      {"phi=89.9", ""},
      {"mu=0 C=0 L=0 q=0", ""},
      {"H=-1", "H"},  // no water is never above the wall
  };
  for (const auto& c : cases) {
    std::vector<Found> inputs;
    for (const Found& f : found(assessWarnings(flatWith(c.overrides))))
      if (f.code == WarningCode::InputOutOfRange) inputs.push_back(f);
    std::vector<Found> want;
    if (!c.subject.empty()) want.push_back({WarningCode::InputOutOfRange, kWholeDesign, std::string(c.subject)});
    EXPECT_EQ(want, inputs) << "[" << c.overrides << "]:" << describe(inputs);
  }
}

TEST(Warnings, NaNInputs) {
  for (const DesignValue& v : kTypedValues) {
    DesignConditions dc = exampleDesign("flat_backfill.txt");
    dc.*v.field = std::numeric_limits<float>::quiet_NaN();
    deriveValues(dc);
    const std::vector<Warning> warnings = assessWarnings(calculate(dc));
    bool named = false;
    for (const Warning& w : warnings) named |= w.code == WarningCode::InputOutOfRange && w.subject == v.name;
    EXPECT_TRUE(named) << v.name << ":" << describe(found(warnings));
  }
}

// The no-tension triangle of the strong earthquake against the formula
// worked from the printed values: V = ΣV = 291.10175, e = 0.632379, B = 3.5:
// 2 × 291.10175 / (3 × (1.75 - 0.632379)) = 173.644.
TEST(Warnings, HeelTensionTriangle) {
  const std::vector<Warning> warnings = assessWarnings(calculate(exampleDesign("strong_earthquake.txt")));
  const Warning* w = findWarning(warnings, WarningCode::HeelTension, Seismic);
  ASSERT_NE(nullptr, w);
  EXPECT_FLOAT_EQ(291.10175f, valueOf(*w, "V"));
  EXPECT_NEAR(173.644, valueOf(*w, "qmax"), 0.0005);
}

// The normal condition takes V = ΣV + U, the load the printed reaction uses.
TEST(Warnings, HeelTensionNormalAddsBuoyancyBack) {
  const Calculation calc = flatWith("B1=1 B2=1 Hw=5");
  const std::vector<Warning> warnings = assessWarnings(calc);
  const Warning* w = findWarning(warnings, WarningCode::HeelTension, Normal);
  ASSERT_NE(nullptr, w);
  const double V = double(calc.normal.loads.sumV) + calc.normal.loads.U;
  const double e = calc.normal.checks.e;
  EXPECT_FLOAT_EQ(float(V), valueOf(*w, "V"));
  EXPECT_NEAR(2 * V / (3 * (1.5 - e)), valueOf(*w, "qmax"), 0.001);
}

TEST(Warnings, LaterMaximumBehindEmbankment) {
  const std::vector<Warning> warnings = assessWarnings(flatWith(kEmbankment));
  const Warning* w = findWarning(warnings, WarningCode::WedgeLaterMaximum, Seismic);
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(33, valueOf(*w, "omega"));
  EXPECT_NEAR(95.1828, valueOf(*w, "Pa"), 0.00005);
  EXPECT_EQ(52, valueOf(*w, "omegaLater"));
  EXPECT_NEAR(113.7376, valueOf(*w, "PaLater"), 0.00005);
}

TEST(Warnings, NoFallOnRisingThrust) {
  Calculation calc = flatWith("");
  ASSERT_EQ(nullptr, findWarning(assessWarnings(calc), WarningCode::WedgeNoFall, Normal));
  // Equal neighbours are no fall either.
  for (WedgeRow& r : calc.normal.wedge.rows) r.pa = static_cast<float>(r.omega / 2);
  EXPECT_NE(nullptr, findWarning(assessWarnings(calc), WarningCode::WedgeNoFall, Normal));
}

// The whole wording, byte for byte, of designs that between them show every
// code and every form of its sentence. tests/golden/warnings.txt was read
// line by line when it was made; regenerate it only on purpose, with
// GW_UPDATE_GOLDEN=1.
std::string shortest(float v) {
  if (std::isnan(v)) return "NaN";  // whatever its sign bit
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

TEST(Warnings, Wording) {
  constexpr std::string_view kDesigns[] = {
      "KH=0.25",
      kEmbankment,
      kHeelSide,
      "B1=1 B2=1 Hw=5 gamma_c=8",
      "B1=1 B2=1 Hw=5 gamma_c=12",
      "phi=60 B1=1 B2=1",
      "gamma_d=0",
      "phi=90 KH=1 N=0 Ho=1 Hw=6 mu=-0.1 B3=-0.5",
      "H=1e39",
      "H=0",
      "gamma_c=0",
  };
  std::string text;
  for (std::string_view design : kDesigns) {
    text.append("== flat_backfill.txt ").append(design).append("\n");
    for (const Warning& w : assessWarnings(flatWith(design))) {
      text.append(warningCodeName(w.code));
      if (w.condition) text.append(*w.condition == Normal ? " normal" : " seismic");
      if (!w.subject.empty()) text.append(" [").append(w.subject).append("]");
      text.append("\n  values:");
      for (const WarningValue& v : w.values) text.append(" ").append(v.name).append("=").append(shortest(v.value));
      text.append("\n  en: ").append(w.english).append("\n  ja: ").append(w.japanese).append("\n");
    }
  }
  const std::string path = kSourceDir + "/tests/golden/warnings.txt";
  if (std::getenv("GW_UPDATE_GOLDEN")) gw::testing::writeFile(path, text);
  EXPECT_EQ(gw::testing::readFile(path), text);
}

}  // namespace
}  // namespace gw
