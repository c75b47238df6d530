// non-finite: infinities and NaNs among the results. They flow into the
// report by design (a zero divisor gives an infinity, 0/0 a NaN), and every
// verdict printed from them is meaningless. One warning for the wall, the
// water and the derived values, one per condition; each lists the
// quantities by their path in the JSON result, the table rows by column.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "calculation/warning_list.h"
#include "model/design_values.h"

namespace gw {

namespace {

template <typename Record>
struct Field {
  std::string_view name;  // the path below the warning's scope
  float Record::*member;
};

// A quantity with non-finite values: a single value, or a column of rows.
struct NonFinite {
  std::string_view name;
  float first;                             // its (first) non-finite value
  std::size_t rows = 0;                    // rows with one; 0 for a single value
  std::size_t rowCount = 0;                // rows of the table
  std::optional<std::int32_t> firstOmega;  // the wedge row of the first
};

// The derived slopes and ratio (a base width that is not finite is an
// input out of range).
constexpr Field<DesignConditions> kDerived[] = {
    {kDerivedValues[1].path, kDerivedValues[1].field},
    {kDerivedValues[2].path, kDerivedValues[2].field},
    {kDerivedValues[3].path, kDerivedValues[3].field},
};
constexpr Field<WallPiece> kPieceColumns[] = {
    {"wall.pieces.A", &WallPiece::A}, {"wall.pieces.Wc", &WallPiece::Wc},   {"wall.pieces.X", &WallPiece::X},
    {"wall.pieces.Y", &WallPiece::Y}, {"wall.pieces.WcX", &WallPiece::WcX}, {"wall.pieces.WcY", &WallPiece::WcY},
};
constexpr Field<WallWeight> kWall[] = {
    {"wall.W", &WallWeight::W},   {"wall.sum_WcX", &WallWeight::sum_WcX}, {"wall.sum_WcY", &WallWeight::sum_WcY},
    {"wall.Lx", &WallWeight::Lx}, {"wall.Ly", &WallWeight::Ly},
};
constexpr Field<WaterLoads> kWater[] = {
    {"water.U", &WaterLoads::U},   {"water.MU", &WaterLoads::MU}, {"water.FS", &WaterLoads::FS},
    {"water.Pw", &WaterLoads::Pw}, {"water.Mw", &WaterLoads::Mw},
};

constexpr Field<WedgeRow> kWedgeColumns[] = {
    {"wedge.rows.l1", &WedgeRow::l1},   {"wedge.rows.l2", &WedgeRow::l2},   {"wedge.rows.l3", &WedgeRow::l3},
    {"wedge.rows.lh", &WedgeRow::lh},   {"wedge.rows.ta1", &WedgeRow::ta1}, {"wedge.rows.ta2", &WedgeRow::ta2},
    {"wedge.rows.wd", &WedgeRow::wd},   {"wedge.rows.wq", &WedgeRow::wq},   {"wedge.rows.w", &WedgeRow::w},
    {"wedge.rows.pa1", &WedgeRow::pa1}, {"wedge.rows.pa2", &WedgeRow::pa2}, {"wedge.rows.pa", &WedgeRow::pa},
};
constexpr Field<WedgeResult> kWedgeResult[] = {
    {"wedge.Pa", &WedgeResult::Pa}, {"wedge.Pah", &WedgeResult::Pah}, {"wedge.Pav", &WedgeResult::Pav},
    {"wedge.x", &WedgeResult::x},   {"wedge.y", &WedgeResult::y},
};
constexpr Field<WedgeAngles> kWedgeAngles[] = {
    {"wedge.angles.phi", &WedgeAngles::phi},     {"wedge.angles.delta", &WedgeAngles::delta},
    {"wedge.angles.alpha", &WedgeAngles::alpha}, {"wedge.angles.theta", &WedgeAngles::theta},
    {"wedge.angles.beta", &WedgeAngles::beta},
};
constexpr std::pair<std::string_view, std::optional<float> LoadRow::*> kLoadColumns[] = {
    {"loads.rows.V", &LoadRow::V}, {"loads.rows.H", &LoadRow::H},   {"loads.rows.X", &LoadRow::X},
    {"loads.rows.Y", &LoadRow::Y}, {"loads.rows.VX", &LoadRow::VX}, {"loads.rows.HY", &LoadRow::HY},
};
constexpr Field<LoadSummary> kLoads[] = {
    {"loads.sumV", &LoadSummary::sumV}, {"loads.sumH", &LoadSummary::sumH}, {"loads.Mx", &LoadSummary::Mx},
    {"loads.My", &LoadSummary::My},     {"loads.U", &LoadSummary::U},
};
constexpr Field<StabilityChecks> kChecks[] = {
    {"checks.Qallow", &StabilityChecks::Qallow}, {"checks.e", &StabilityChecks::e},
    {"checks.eLimit", &StabilityChecks::eLimit}, {"checks.Fs", &StabilityChecks::Fs},
    {"checks.Qtoe", &StabilityChecks::Qtoe},     {"checks.Qheel", &StabilityChecks::Qheel},
};

template <typename Record>
void scanValues(const Record& record, std::span<const Field<Record>> fields, std::vector<NonFinite>& found) {
  for (const Field<Record>& f : fields)
    if (const float v = record.*f.member; !std::isfinite(v)) found.push_back({f.name, v, 0, 0, std::nullopt});
}

// `value(row)` is the row's value of the column, if it has one.
template <typename Rows, typename Value>
void scanColumn(std::string_view name, const Rows& rows, Value value, std::vector<NonFinite>& found) {
  NonFinite column{name, 0.0f, 0, rows.size(), std::nullopt};
  for (const auto& row : rows) {
    const std::optional<float> v = value(row);
    if (!v || std::isfinite(*v)) continue;
    if (column.rows++ == 0) {
      column.first = *v;
      if constexpr (std::is_same_v<std::decay_t<decltype(row)>, WedgeRow>) column.firstOmega = row.omega;
    }
  }
  if (column.rows > 0) found.push_back(column);
}

template <typename Rows, typename Row = typename Rows::value_type>
void scanColumns(const Rows& rows, std::span<const Field<Row>> columns, std::vector<NonFinite>& found) {
  for (const Field<Row>& c : columns)
    scanColumn(
        c.name, rows, [&](const Row& r) { return std::optional<float>(r.*c.member); }, found);
}

// "normal.checks.e = NaN", "normal.wedge.rows.pa = +Inf in 2 of 71 rows (first at ω = 21°)"
std::string describeOne(std::string_view scope, const NonFinite& n, bool japanese) {
  std::string text = joined({scope, scope.empty() ? "" : ".", n.name, " = ", numberText(n.first, 3)});
  if (n.rows == 0) return text;
  const std::string rows = std::to_string(n.rows), of = std::to_string(n.rowCount);
  const std::string omega = n.firstOmega ? std::to_string(*n.firstOmega) + "°" : "";
  if (japanese) {
    text += joined({"（", of, " 行中 ", rows, " 行", n.firstOmega ? "、最初は ω = " : "", omega, "）"});
  } else {
    text += joined(
        {" in ", rows, " of ", of, " rows", n.firstOmega ? " (first at ω = " : "", omega, n.firstOmega ? ")" : ""});
  }
  return text;
}

void report(std::optional<StabilityCase> condition, const std::vector<NonFinite>& found, WarningList& out) {
  if (found.empty()) return;
  out.add(WarningCode::NonFinite, condition, "", [&]() -> WarningText {
    const ConditionWords* w = condition ? &conditionWords(*condition) : nullptr;
    const std::string_view scope = w ? w->path : "";
    WarningText t;
    std::string list, listJa;
    for (const NonFinite& n : found) {
      t.values.push_back({n.name, n.first});
      list += joined({list.empty() ? "" : ", ", describeOne(scope, n, false)});
      listJa += joined({listJa.empty() ? "" : "、", describeOne(scope, n, true)});
    }
    constexpr std::string_view kMeaning = ". The printed verdicts that rest on them have no meaning.";
    t.english = w ? joined({w->english, ": results that are not finite numbers: ", list, kMeaning})
                  : joined({"Results that are not finite numbers: ", list, kMeaning});
    t.japanese = joined({w ? w->japanese : "", w ? "：" : "", "次の計算結果が有限の数値ではありません：", listJa,
                         "。これらに基づく判定には意味がありません。"});
    return t;
  });
}

// The values of a condition; the rows of its search first when `withRows`.
void scanCondition(const ConditionResult& r, bool withRows, WarningList& out) {
  std::vector<NonFinite> found;
  if (withRows) scanColumns(r.wedge.rows, std::span<const Field<WedgeRow>>(kWedgeColumns), found);
  scanValues<WedgeResult>(r.wedge.result, kWedgeResult, found);
  scanValues<WedgeAngles>(r.wedge.angles, kWedgeAngles, found);
  for (const auto& column : kLoadColumns) {
    const auto member = column.second;
    scanColumn(
        column.first, r.loads.rows, [member](const LoadRow& row) { return row.*member; }, found);
  }
  scanValues<LoadSummary>(r.loads, kLoads, found);
  scanValues<StabilityChecks>(r.checks, kChecks, found);
  report(r.sc, found, out);
}

}  // namespace

void addDesignNonFinite(const Calculation& calc, WarningList& out) {
  std::vector<NonFinite> found;
  scanValues<DesignConditions>(calc.conditions, kDerived, found);
  scanColumns(calc.wall.pieces, std::span<const Field<WallPiece>>(kPieceColumns), found);
  scanValues<WallWeight>(calc.wall, kWall, found);
  scanValues<WaterLoads>(calc.water, kWater, found);
  // Without buoyancy FS = W / 0 is +Infinity for every wall with weight:
  // routine, and the report shows it as such.
  const WaterLoads& wl = calc.water;
  if (wl.U == 0.0f && wl.FS == std::numeric_limits<float>::infinity())
    std::erase_if(found, [](const NonFinite& n) { return n.name == "water.FS"; });
  report(std::nullopt, found, out);
}

void addConditionNonFinite(const ConditionResult& r, WarningList& out) { scanCondition(r, true, out); }

std::vector<std::string> nonFinitePaths() {
  std::vector<std::string> paths;
  const auto add = [&](std::string_view scope, auto fields) {
    for (const auto& f : fields) paths.push_back(joined({scope, f.name}));
  };
  add("", std::span(kDerived));
  add("", std::span(kPieceColumns));
  add("", std::span(kWall));
  add("", std::span(kWater));
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    const std::string scope = joined({conditionWords(sc).path, "."});
    add(scope, std::span(kWedgeColumns));
    add(scope, std::span(kWedgeResult));
    add(scope, std::span(kWedgeAngles));
    for (const auto& column : kLoadColumns) paths.push_back(joined({scope, column.first}));
    add(scope, std::span(kLoads));
    add(scope, std::span(kChecks));
  }
  return paths;
}

bool searchRowsFinite(const ConditionResult& r) {
  for (const WedgeRow& row : r.wedge.rows)
    for (const Field<WedgeRow>& c : kWedgeColumns)
      if (!std::isfinite(row.*c.member)) return false;
  return true;
}

void addConditionNonFiniteBesideRows(const ConditionResult& r, WarningList& out) { scanCondition(r, false, out); }

}  // namespace gw
