/*
 * Computes the weight, moments and centroid of a wall section split into two triangles and a
 * rectangle, and prints them as a table with totals. computeWallWeight first sets each piece's
 * area and centroid, then weigh derives its weight and moments, and only then are the sums and the
 * centroid of the whole formed. printWallWeight calculates nothing: it needs a filled WallWeight
 * and the same design conditions, from which it takes the unit weight.
 */
#include "wall/wall_weight.h"

#include "model/numeric_model.h"
#include "textio/cp932.h"
#include "textio/line_layout.h"

namespace gw {

namespace {

constexpr auto kTitle = cp932("自重及び重心位置の計算");
// Sizes are in code page 932 bytes, two for each full-width character: 11 characters make 22.
static_assert(kTitle.size() == 22);

constexpr auto kHead1 = cp932("           断面積     単位重量       重量        原点からの距離        回転モーメント");
constexpr auto kHead2 = cp932("            (m2)      (kN/m3)        (kN)             (m)                  (kN・m)");
constexpr auto kHead3 = cp932("  符号       A          γc        Wc=A*γ        X         Y          Wc*X        Wc*Y");
static_assert(kHead1.size() == 85);
static_assert(kHead2.size() == 82);
static_assert(kHead3.size() == 87);

constexpr auto kPiece1 = cp932("①");
constexpr auto kPiece2 = cp932("②");
constexpr auto kPiece3 = cp932("③");
static_assert(kPiece1.size() == 2 && kPiece2.size() == 2 && kPiece3.size() == 2);

constexpr auto kTotalW = cp932("重量の合計                       (kN) = ");
constexpr auto kTotalWShort = cp932("重量の合計(kN)= ");  // the report file's label
constexpr auto kTotalWcX = cp932("回転モーメント X の合計       (kN・m) = ");
constexpr auto kTotalWcY = cp932("回転モーメント Y の合計       (kN・m) = ");
constexpr auto kLx = cp932("原点から躯体重心までの水平距離 Lx (m) = ");
constexpr auto kLy = cp932("原点から躯体重心までの鉛直距離 Ly (m) = ");
// The value follows directly after its label, so labels of equal length keep the console's totals
// in one column. The report file's shorter label moves the first total 24 columns to the left.
static_assert(kTotalW.size() == 40 && kTotalWShort.size() == 16);
static_assert(kTotalWcX.size() == 40 && kTotalWcY.size() == 40);
static_assert(kLx.size() == 40 && kLy.size() == 40);

// The slash ends one line and the end of the operation ends another, so each use writes two empty
// lines.
constexpr LineLayout kEmpty = layout("(/)");
constexpr LineLayout kText = layout("(A)");
// One label and seven numbers fill this row exactly; a further value would start a second line.
constexpr LineLayout kPieceRow = layout("(3X, A, 1X, 7F12.5)");
constexpr LineLayout kTotalRow = layout("(5X, A, F12.5)");

// Weight and moments of a piece whose area and centroid are set.
void weigh(WallPiece& p, float gamma_c) {
  // Wc comes first because both moments read it. With gamma_c 24 and A 0.9 it is 21.6, and X 0.4
  // then gives WcX 8.64.
  p.Wc = store(ext(gamma_c) * ext(p.A));
  p.WcX = store(ext(p.Wc) * ext(p.X));
  p.WcY = store(ext(p.Wc) * ext(p.Y));
}

}  // namespace

WallWeight computeWallWeight(const DesignConditions& dc) {
  WallWeight ww;
  auto& [front, crest, back] = ww.pieces;

  front.A = store(ext(dc.B1) * ext(dc.H) / 2);
  // The upright side of this triangle is at B1, so its centroid lies two thirds of the way there:
  // B1 = 0.6 gives 0.4.
  front.X = store((ext(dc.B1) + ext(dc.B1)) / 3);
  front.Y = store(ext(dc.H) / 3);

  crest.A = store(ext(dc.B2) * ext(dc.H));
  crest.X = store(ext(dc.B2) / 2 + ext(dc.B1));
  crest.Y = store(ext(dc.H) / 2);

  back.A = store(ext(dc.B3) * ext(dc.H) / 2);
  // Here the upright side is at B1 + B2, the near end, so one third of B3 is added: 0.6 + 0.4 +
  // 1.5 / 3 = 1.5.
  back.X = store((ext(dc.B1) + ext(dc.B2)) + ext(dc.B3) / 3);
  back.Y = store(ext(dc.H) / 3);

  for (WallPiece& p : ww.pieces) weigh(p, dc.gamma_c);

  ww.W = store(ext(front.Wc) + ext(crest.Wc) + ext(back.Wc));
  ww.sum_WcX = store(ext(front.WcX) + ext(crest.WcX) + ext(back.WcX));
  ww.sum_WcY = store(ext(front.WcY) + ext(crest.WcY) + ext(back.WcY));
  // A weightless wall (gamma_c = 0 or H = 0) has no centroid: 0 / 0 = NaN.
  ww.Lx = store(ext(ww.sum_WcX) / ext(ww.W));
  ww.Ly = store(ext(ww.sum_WcY) / ext(ww.W));
  return ww;
}

void printWallWeight(ReportChannel& out, const WallWeight& ww, const DesignConditions& dc) {
  out.write(kEmpty);
  out.writeHeading(kTitle);
  out.write(kEmpty);
  out.write(kText, {kHead1.view()});
  out.write(kText, {kHead2.view()});
  out.write(kText, {kHead3.view()});

  const std::string_view labels[] = {kPiece1.view(), kPiece2.view(), kPiece3.view()};
  for (std::size_t i = 0; i < ww.pieces.size(); ++i) {
    const WallPiece& p = ww.pieces[i];
    out.write(kPieceRow, {labels[i], p.A, dc.gamma_c, p.Wc, p.X, p.Y, p.WcX, p.WcY});
  }

  out.write(kEmpty);
  out.write(kTotalRow, {out.isConsole() ? kTotalW.view() : kTotalWShort.view(), ww.W});
  out.write(kTotalRow, {kTotalWcX.view(), ww.sum_WcX});
  out.write(kTotalRow, {kTotalWcY.view(), ww.sum_WcY});
  out.write(kTotalRow, {kLx.view(), ww.Lx});
  out.write(kTotalRow, {kLy.view(), ww.Ly});
}

}  // namespace gw
