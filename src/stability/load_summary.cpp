/*
 * Builds the load table of one stability case and prints it. Each load becomes a row whose filled
 * slots depend on its kind; the sums are then taken column by column from those stored rows, so
 * they rest on the same rounded floats that are printed. Printing picks a layout by row kind and
 * passes only the filled slots, which means that makeRow and rowFormat have to agree on the slots
 * of each kind. The case table supplies the title, the extra rows and the label of the allowable
 * bearing value.
 */
#include "stability/load_summary.h"

#include <array>
#include <cstddef>

#include "model/classic_limits.h"
#include "model/numeric_model.h"
#include "stability/case_rules.h"
#include "textio/cp932.h"
#include "textio/line_layout.h"

namespace gw {

namespace {

constexpr auto kHeading = cp932("荷重の集計");
constexpr auto kColumns1 = cp932("荷重       鉛直力       水平力           距離            モーメント");
constexpr auto kColumns2 = cp932("             V             H         X         Y       V・X      H・Y");
static_assert(kHeading.size() == 10 && kColumns1.size() == 67 && kColumns2.size() == 69);

constexpr auto kSelfWeight = cp932("自重");
constexpr auto kEarthPressure = cp932("土圧");
constexpr auto kWaterPressure = cp932("水圧");
constexpr auto kBuoyancy = cp932("浮力");
constexpr auto kInertia = cp932("慣性");
constexpr auto kSum = cp932("計");
static_assert(kSelfWeight.size() == 4 && kSum.size() == 2);

// Sums block. The sum sign here is the N-ary summation sign.
constexpr auto kSumV = cp932("鉛直荷重           ∑V = ");
constexpr auto kMx = cp932("抵抗モーメント      Mx = ");
constexpr auto kSumH = cp932("水平荷重           ∑H = ");
constexpr auto kMy = cp932("転倒モーメント      My = ");
constexpr auto kBase = cp932("底 版 長             B = ");
constexpr auto kMu = cp932("摩擦係数            μ = ");
constexpr auto kCohesion = cp932("粘着力               C = ");
// Equal lengths of 25 bytes keep the numbers of the sums block in one column.
static_assert(kSumV.size() == 25 && kMx.size() == 25 && kSumH.size() == 25 && kMy.size() == 25);
static_assert(kBase.size() == 25 && kMu.size() == 25 && kCohesion.size() == 25);
constexpr auto kForceUnit = cp932("(kN)");
constexpr auto kMomentUnit = cp932("(kN・m)");
constexpr auto kLengthUnit = cp932("(m)");
constexpr auto kStressUnit = cp932("(kN/m2)");
static_assert(kMomentUnit.size() == 7 && kStressUnit.size() == 7);

constexpr LineLayout kEmpty = layout("(/)");
constexpr LineLayout kIndented = layout("(5X, A)");
// The 20X skips the X and Y columns, since lever arms are not summed; the two moments land under
// their own columns.
constexpr LineLayout kSumRow = layout("(5X, A10, 2F10.5, 20X, 2F10.5)");
constexpr LineLayout kSumsLine = layout("(5X, A, F10.5, A10)");
constexpr LineLayout kSumsLineNoUnit = layout("(5X, A, F10.5)");

// How a row kind prints. A blank slot is a 10X of the layout; the layout
// ends at the last filled slot, so an empty slot after it ends the line.
struct RowFormat {
  std::string_view label;
  LineLayout layout;
};

// Fills V, X and V・X; the two 10X stand for the empty H and Y.
constexpr LineLayout kVerticalRow = layout("(5X, A10, F10.5, 10X, F10.5, 10X, F10.5)");
// Fills H, Y and H・Y; the 10X stand for the empty V, X and V・X.
constexpr LineLayout kHorizontalRow = layout("(5X, A10, 10X, F10.5, 10X, F10.5, 10X, F10.5)");

// The formats are static, so the returned reference stays valid after the call. The number of F
// fields in a layout must equal the number of slots makeRow fills for that kind.
const RowFormat& rowFormat(LoadRowKind kind) {
  static constexpr RowFormat kSelfWeightRow{kSelfWeight, kVerticalRow};
  static constexpr RowFormat kEarthRow{kEarthPressure, layout("(5X, A10, 6F10.5)")};
  static constexpr RowFormat kWaterRow{kWaterPressure, kHorizontalRow};
  static constexpr RowFormat kBuoyancyRow{kBuoyancy, kVerticalRow};
  static constexpr RowFormat kInertiaRow{kInertia, kHorizontalRow};
  switch (kind) {
    case LoadRowKind::SelfWeight: return kSelfWeightRow;
    case LoadRowKind::EarthPressure: return kEarthRow;
    case LoadRowKind::WaterPressure: return kWaterRow;
    case LoadRowKind::Buoyancy: return kBuoyancyRow;
    case LoadRowKind::Inertia: return kInertiaRow;
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return kSelfWeightRow;
}

// Holds references only, so it must not outlive the arguments of summarizeLoads.
struct RowInputs {
  const DesignConditions& dc;
  const WallWeight& ww;
  const WaterLoads& wl;
  const WedgeResult& wr;
};

LoadRow makeRow(LoadRowKind kind, const RowInputs& in) {
  // All slots start empty; a slot not assigned below stays out of both the printed row and the
  // sums.
  LoadRow r{kind};
  switch (kind) {
    case LoadRowKind::SelfWeight:
      r.V = in.ww.W;
      r.X = in.ww.Lx;
      // The product is formed in extended precision and rounded to float once: W = 50 and Lx =
      // 1.25 give 62.5.
      r.VX = store(ext(in.ww.W) * ext(in.ww.Lx));
      break;
    case LoadRowKind::EarthPressure:
      r.V = in.wr.Pav;
      r.H = in.wr.Pah;
      r.X = in.wr.x;
      r.Y = in.wr.y;
      r.VX = store(ext(in.wr.Pav) * ext(in.wr.x));
      r.HY = store(ext(in.wr.Pah) * ext(in.wr.y));
      break;
    case LoadRowKind::WaterPressure:
      // Mw and MU are the moments of the water loads as they were computed
      // there, not recomputed from the arms printed here.
      r.H = in.wl.Pw;
      // The arm is a third of the water depth, where the resultant of a triangular pressure acts:
      // Hw = 1.5 gives 0.5.
      r.Y = store(ext(in.dc.Hw) / 3);
      r.HY = in.wl.Mw;
      break;
    case LoadRowKind::Buoyancy:
      r.V = in.wl.U;
      // The uplift is taken at the middle of the base: B = 3 gives an arm of 1.5.
      r.X = store(ext(in.dc.B) / 2);
      r.VX = in.wl.MU;
      break;
    case LoadRowKind::Inertia: {
      // The force is rounded to float before the moment is formed, so H・Y comes from the stored H.
      // With KH = 0.25, W = 80 and Ly = 1.5, H is 20 and the moment 30.
      float Hk = store(ext(in.dc.KH) * ext(in.ww.W));
      r.H = Hk;
      r.Y = in.ww.Ly;
      r.HY = store(ext(in.ww.Ly) * ext(Hk));
      break;
    }
  }
  return r;
}

// The sum of one column over the rows, in row order, evaluated in extended
// precision and stored once. The buoyancy is printed as a positive force
// and moment but is deducted: ΣV = (W + Pav) − U, Mx = (W·Lx + Pav·x) − MU.
float columnSum(const LoadRows& rows, std::optional<float> LoadRow::*slot) {
  // Empty until the first filled slot, which starts the sum by itself instead of being added to a
  // zero. With W = 80, Pav = 20 and U = 15 the V column runs 80, 100, 85.
  std::optional<Extended> sum;
  for (const LoadRow& r : rows) {
    const std::optional<float>& v = r.*slot;
    if (!v) continue;
    bool deducted = r.kind == LoadRowKind::Buoyancy;
    if (!sum) sum = deducted ? -ext(*v) : ext(*v);
    else sum = deducted ? *sum - ext(*v) : *sum + ext(*v);
  }
  // A column with no filled slot sums to 0.
  return store(sum.value_or(0));
}

}  // namespace

LoadSummary summarizeLoads(StabilityCase sc, const DesignConditions& dc, const WallWeight& ww, const WaterLoads& wl,
                           const WedgeResult& wr) {
  const RowInputs in{dc, ww, wl, wr};
  LoadSummary ls;
  ls.sc = sc;
  // Self-weight and earth pressure open the table in both cases, and their order is also the order
  // of summation.
  ls.rows.push_back(makeRow(LoadRowKind::SelfWeight, in));
  ls.rows.push_back(makeRow(LoadRowKind::EarthPressure, in));
  // The case may add at most two rows, because LoadRows has room for four and push_back does not
  // check.
  for (LoadRowKind kind : caseRules(sc).extraRows) ls.rows.push_back(makeRow(kind, in));

  // The sums read the stored rows, so all rows must be in place first.
  ls.sumV = columnSum(ls.rows, &LoadRow::V);
  ls.sumH = columnSum(ls.rows, &LoadRow::H);
  ls.Mx = columnSum(ls.rows, &LoadRow::VX);
  ls.My = columnSum(ls.rows, &LoadRow::HY);
  // Keeps the deducted buoyancy so that the bearing check can add it back. Without a buoyancy row,
  // as in the seismic case, U stays 0.
  for (const LoadRow& r : ls.rows)
    if (r.kind == LoadRowKind::Buoyancy) ls.U = *r.V;
  return ls;
}

void printLoadSummary(ReportChannel& out, const LoadSummary& ls, const DesignConditions& dc) {
  const CaseRules& rules = caseRules(ls.sc);
  out.write(kEmpty);
  out.writeHeading(rules.title);
  out.writeHeading(kHeading);
  out.write(kIndented, {kColumns1.view()});
  out.write(kIndented, {kColumns2.view()});

  for (const LoadRow& r : ls.rows) {
    const RowFormat& format = rowFormat(r.kind);
    // Room for the label and six numbers. The zeros are placeholders, and those beyond n are not
    // passed on.
    std::array<ReportValue, 7> values{format.label, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::size_t n = 1;
    // Slots are packed in column order and the layout restores the gaps: a self-weight row passes
    // its label, V, X and V・X, so n is 4.
    for (const std::optional<float>& slot : {r.V, r.H, r.X, r.Y, r.VX, r.HY})
      if (slot) values[n++] = *slot;
    out.write(format.layout, std::span<const ReportValue>(values.data(), n));
  }
  out.write(kSumRow, {kSum.view(), ls.sumV, ls.sumH, ls.Mx, ls.My});

  out.write(kEmpty);
  out.write(kSumsLine, {kSumV.view(), ls.sumV, kForceUnit.view()});
  out.write(kSumsLine, {kMx.view(), ls.Mx, kMomentUnit.view()});
  out.write(kSumsLine, {kSumH.view(), ls.sumH, kForceUnit.view()});
  out.write(kSumsLine, {kMy.view(), ls.My, kMomentUnit.view()});
  out.write(kSumsLine, {kBase.view(), dc.B, kLengthUnit.view()});
  out.write(kSumsLineNoUnit, {kMu.view(), dc.mu});
  out.write(kSumsLine, {kCohesion.view(), dc.C, kStressUnit.view()});
  // The limits hold a pointer to a member of the conditions, so the value follows the case just as
  // the label does.
  out.write(kSumsLine, {rules.QallowLabel, dc.*classicLimits(ls.sc).Qallow, kStressUnit.view()});
}

}  // namespace gw
