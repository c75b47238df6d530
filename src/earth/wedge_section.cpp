/*
 * Prints one finished wedge search on one channel: headings, a table with a line for each trial
 * angle, then the maximum, its components and its point of action as labelled values. What differs
 * between the normal and the seismic condition is text alone, gathered in a SectionTexts, so both
 * go through the same statements. Nothing is calculated here; the numbers are those the search
 * stored.
 */
#include <array>
#include <string_view>

#include "earth/wedge_search.h"
#include "textio/cp932.h"
#include "textio/line_layout.h"

namespace gw {

namespace {

constexpr auto kSectionTitle = cp932("土圧の計算");
static_assert(kSectionTitle.size() == 10);

constexpr auto kNormalHeading = cp932("常時土圧");
constexpr auto kNormalAngle = cp932("試行くさび法による計算の結果，最大主働土圧 Pa は，ω = ");
constexpr auto kNormalMaximum = cp932("最大主働土圧 Pa                      = ");
constexpr auto kNormalHorizontal = cp932("水平土圧成分 Pah = Pa・cos (δ + α) = ");
constexpr auto kNormalVertical = cp932("鉛直土圧成分 Pav = Pa・sin (δ + α) = ");
// Bytes, not characters. The value follows its label directly, so labels of one size put the
// values of the section in one column.
static_assert(kNormalHeading.size() == 8 && kNormalAngle.size() == 55);
static_assert(kNormalMaximum.size() == 39 && kNormalHorizontal.size() == 39 && kNormalVertical.size() == 39);

constexpr auto kSeismicHeading = cp932("地震時土圧");
constexpr auto kSeismicAngle = cp932("試行くさび法による計算の結果，地震時最大主働土圧 Pae は，ω = ");
constexpr auto kSeismicMaximum = cp932("地震時最大主働土圧 Pae                 = ");
constexpr auto kSeismicHorizontal = cp932("水平土圧成分 Paeh = Pae・cos (δ + α) = ");
constexpr auto kSeismicVertical = cp932("鉛直土圧成分 Paev = Pae・sin (δ + α) = ");
static_assert(kSeismicHeading.size() == 10 && kSeismicAngle.size() == 62);
// Two bytes more than the normal labels, so the seismic values start two columns further right:
// after 15 + 41 = 56 columns instead of 54.
static_assert(kSeismicMaximum.size() == 41 && kSeismicHorizontal.size() == 41 && kSeismicVertical.size() == 41);

constexpr auto kPointY = cp932("土圧の作用位置 Y は y = h・1/3       = ");
constexpr auto kPointX = cp932("土圧の作用位置 X は x = B - y tan α = ");
static_assert(kPointY.size() == 39 && kPointX.size() == 39);
// Two bytes longer, so that the report file lines up y and x with Paeh.
constexpr auto kWidePointY = cp932("土圧の作用位置   Y は y = h・1/3       = ");
constexpr auto kWidePointX = cp932("土圧の作用位置   X は x = B - y tan α = ");
static_assert(kWidePointY.size() == 41 && kWidePointX.size() == 41);

constexpr auto kDegrees = cp932("°のとき");
constexpr std::string_view kForceUnit = " (kN/m)";
constexpr std::string_view kLengthUnit = " (m)";

// What the printed section of each condition says.
struct SectionTexts {
  // The views point into the constexpr texts above, which last as long as the program.
  std::string_view heading;
  std::array<std::string_view, 3> thrustColumns;  // headers of pa1, pa2, pa
  std::string_view angle, maximum, horizontal, vertical;
  std::string_view pointY, pointX;          // console
  std::string_view filePointY, filePointX;  // report file
};

// The point labels serve twice: at 39 bytes they already line up with the normal thrust labels in
// the report file.
constexpr SectionTexts kNormalTexts{kNormalHeading,    {"pa1", "pa2", "pa"},
                                    kNormalAngle,      kNormalMaximum,
                                    kNormalHorizontal, kNormalVertical,
                                    kPointY,           kPointX,
                                    kPointY,           kPointX};
constexpr SectionTexts kSeismicTexts{kSeismicHeading,
                                     {"pae1", "pae2", "pae"},
                                     kSeismicAngle,
                                     kSeismicMaximum,
                                     kSeismicHorizontal,
                                     kSeismicVertical,
                                     kPointY,
                                     kPointX,
                                     kWidePointY,
                                     kWidePointX};

constexpr LineLayout kEmpty = layout("(/)");
// The first header takes its own width and the other 12 take ten columns each; the repeat count of
// 15 leaves room to spare. "l1" ends in column 6 + 1 + 10 = 17, one to the left of its numbers,
// which end in column 5 + 3 + 10 = 18.
constexpr LineLayout kHeader = layout("(6X, A, 15A10)");
// Ten columns with four decimals hold values from -9999.9999 to 99999.9999.
constexpr LineLayout kRow = layout("(5X, I3, 15F10.4)");
constexpr LineLayout kAngleLine = layout("(15X, A, I3, A)");
constexpr LineLayout kValueLine = layout("(15X, A, F10.4, A)");

// A heading: list form on the console, without its leading blank in the file.

}  // namespace

void printWedgeSection(ReportChannel& out, StabilityCase sc, const WedgeSearch& search) {
  // Anything but the seismic condition gets the normal texts.
  const SectionTexts& t = sc == StabilityCase::Seismic ? kSeismicTexts : kNormalTexts;

  out.write(kEmpty);
  out.writeHeading(kSectionTitle);
  out.writeHeading(t.heading);

  // The order must match the values written for each row below, since headers and numbers are
  // paired by position alone. The column "k" shows omega.
  const std::array<ReportValue, 13> columns{"k",
                                            "l1",
                                            "l2",
                                            "l3",
                                            "lh",
                                            "ta1",
                                            "ta2",
                                            "wd",
                                            "wq",
                                            "w",
                                            t.thrustColumns[0],
                                            t.thrustColumns[1],
                                            t.thrustColumns[2]};
  out.write(kHeader, columns);
  // All 71 rows are printed, also those after the fall that decided the maximum.
  for (const WedgeRow& r : search.rows)
    out.write(kRow, {r.omega, r.l1, r.l2, r.l3, r.lh, r.ta1, r.ta2, r.wd, r.wq, r.w, r.pa1, r.pa2, r.pa});

  const WedgeResult& res = search.result;
  out.write(kAngleLine, {t.angle, res.omega, kDegrees.view()});
  out.write(kValueLine, {t.maximum, res.Pa, kForceUnit});
  out.write(kValueLine, {t.horizontal, res.Pah, kForceUnit});
  out.write(kValueLine, {t.vertical, res.Pav, kForceUnit});
  // The label depends on the channel for both conditions, but only the seismic texts hold two
  // different ones. On the console the seismic y and x therefore stand two columns to the left of
  // Paeh.
  out.write(kValueLine, {out.isConsole() ? t.pointY : t.filePointY, res.y, kLengthUnit});
  out.write(kValueLine, {out.isConsole() ? t.pointX : t.filePointX, res.x, kLengthUnit});
}

}  // namespace gw
