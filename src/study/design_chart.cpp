/*
 * Draws the design chart of a study over two values as an SVG text. Each design is a cell coloured
 * by its governing check, pale where it fails. The Chart class takes the cells, the objectives and
 * the grid of a ChartInput, works out the cell edges once, and appends the parts to one string in
 * painting order. All drawing in the plot goes through the same mapping from design values to
 * pixels, so the cells, the outline, the dashed line and the star fall on one another. The style
 * table gives each check its colour, its CSS class number and its place in the legend.
 */
#include "study/design_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/svg_writer.h"
#include "model/condition_words.h"
#include "model/criteria_profiles.h"
#include "model/design_values.h"
#include "study/least_design.h"
#include "study/level_line.h"
#include "study/study_csv.h"
#include "study/study_runner.h"
#include "textio/number_text.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

// The page (px): the plot on the left, the legend on the right.
constexpr double kWidth = 980, kHeight = 720;
// The plot ends at x = 660 and y = 620. That leaves 40 px before the legend at 700, and 100 px
// below for the ticks, the axis title and the note, whose baseline is at 700.
constexpr double kPlotLeft = 100, kPlotTop = 100, kPlotWidth = 560, kPlotHeight = 520;
constexpr double kLegendLeft = 700;

// Ties a check to its fill. The rest of the code passes the row's index, not the colour.
struct CheckStyle {
  CheckId id;
  const char* colour;
};

// A hue per check, the seismic shade the darker. Their order numbers the
// CSS classes (check0, check1, ...) and orders the legend, whose words are
// the check's and the condition's (checkWords, conditionWords).
constexpr CheckStyle kCheckStyles[] = {
    {{CheckCondition::Normal, CheckKind::Overturning}, "#56b4e9"},
    {{CheckCondition::Normal, CheckKind::Sliding}, "#f0e442"},
    {{CheckCondition::Normal, CheckKind::Toe}, "#e8a0c8"},
    {{CheckCondition::Normal, CheckKind::Heel}, "#a6dba0"},
    {{CheckCondition::Normal, CheckKind::HeelTension}, "#d9b38c"},
    {{CheckCondition::Seismic, CheckKind::Overturning}, "#0a5fa0"},
    {{CheckCondition::Seismic, CheckKind::Sliding}, "#e69f00"},
    {{CheckCondition::Seismic, CheckKind::Toe}, "#c0392b"},
    {{CheckCondition::Seismic, CheckKind::Heel}, "#1b7a3e"},
    {{CheckCondition::Seismic, CheckKind::HeelTension}, "#8c5a2b"},
    {{CheckCondition::Normal, CheckKind::Buoyancy}, "#9467bd"},
    // The checks of the criteria profiles; the large earthquake the darkest.
    {{CheckCondition::Normal, CheckKind::Eccentricity}, "#7fcdbb"},
    {{CheckCondition::Seismic, CheckKind::Eccentricity}, "#2c7f7b"},
    {{CheckCondition::LargeEarthquake, CheckKind::Eccentricity}, "#134e4a"},
    {{CheckCondition::Normal, CheckKind::OverturningMoment}, "#9ecae1"},
    {{CheckCondition::LargeEarthquake, CheckKind::OverturningMoment}, "#08306b"},
    {{CheckCondition::LargeEarthquake, CheckKind::Sliding}, "#8c4a00"},
    {{CheckCondition::Normal, CheckKind::GroundReaction}, "#fdae6b"},
    {{CheckCondition::Seismic, CheckKind::GroundReaction}, "#a63603"},
    {{CheckCondition::Normal, CheckKind::BearingCapacity}, "#cbc9e2"},
    {{CheckCondition::Seismic, CheckKind::BearingCapacity}, "#6a51a3"},
    {{CheckCondition::LargeEarthquake, CheckKind::BearingCapacity}, "#3f007d"},
    {{CheckCondition::Normal, CheckKind::BodyCompression}, "#bdbdbd"},
    {{CheckCondition::Seismic, CheckKind::BodyCompression}, "#737373"},
    {{CheckCondition::MediumEarthquake, CheckKind::BodyCompression}, "#525252"},
    {{CheckCondition::Normal, CheckKind::BodyTension}, "#fa9fb5"},
    {{CheckCondition::Seismic, CheckKind::BodyTension}, "#c51b8a"},
    {{CheckCondition::MediumEarthquake, CheckKind::BodyTension}, "#7a0177"},
    {{CheckCondition::Normal, CheckKind::Embedment}, "#8dd3c7"},
    {{CheckCondition::Normal, CheckKind::OverallStability}, "#b8a078"},
    {{CheckCondition::Seismic, CheckKind::OverallStability}, "#7a6030"},
    {{CheckCondition::LargeEarthquake, CheckKind::OverallStability}, "#4a3410"},
};
constexpr std::size_t kStyles = std::size(kCheckStyles);
// Used as a bound on the row index, so the classic checks must stay the first rows. A row put in
// among them changes this count and the class numbers after it.
constexpr std::size_t kClassicStyles = 11;  // the first ones, up to the buoyancy

// The style of a check; kStyles where it has none (a test holds every
// check any criteria make to one).
std::size_t styleIndex(CheckId id) {
  // Gives the first row that matches, so a second row for the same check would have no effect.
  for (std::size_t i = 0; i < kStyles; ++i)
    if (kCheckStyles[i].id == id) return i;
  return kStyles;
}

// The style of a chart cell's governing check.
std::size_t styleOf(std::uint8_t cell) {
  // The pass flag is masked off before the check is unpacked, so a passing and a failing cell of
  // the same check get the same hue.
  const std::size_t i = styleIndex(unpackCheckId(static_cast<std::uint8_t>(cell & ~kCellPassed)));
  // A check without a row takes style 0, which keeps the index inside the table and inside the
  // arrays of kStyles flags.
  return i < kStyles ? i : 0;
}

// "地盤反力 つま先（常時）", "toe bearing, normal".
std::string legendJapanese(CheckId id) {
  return std::string(checkWords(id.kind).legendJapanese) + "（" + std::string(conditionWords(id.condition).japanese) +
         "）";
}
std::string legendEnglish(CheckId id) {
  return std::string(checkWords(id.kind).legendEnglish) + ", " + std::string(conditionWords(id.condition).brief);
}

// Pixel coordinates to six significant digits, as printf's %.6g writes them
// but without the C runtime (the same bytes on every platform).
std::string number(double v) {
  // 123.456789 becomes "123.457". Six digits with a sign, a point and an exponent need at most 13
  // characters ("-1.23457e-308"), so 32 are enough.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr);
}

std::string fixed3(float v) { return gw::fixedText(v, 3); }

// The text brings its own space where one is wanted, so the caller only appends it: "0.4" and "
// m", but "12" and "°".
std::string unitAfterValue(std::string_view unit) {
  if (unit.empty()) return "";
  if (unit == "degrees") return "°";
  return std::string(" ").append(unit);
}

std::string axisTitle(const GridAxis& axis) {
  // The axis must be named after a typed design value, as the lookup's result is used without a
  // test.
  const DesignValue v = *typedValue(axis.name);
  std::string title(v.japanese);
  title.append("  ").append(v.description).append(unitSuffix(v.unit));
  return title;
}

// The cell edges of an axis: halfway between neighbouring values, and half
// a step beyond the first and the last.
std::vector<double> cellEdges(const std::vector<float>& values) {
  // Needs at least one value and gives one edge more than there are values. 0.2, 0.3, 0.4 have a
  // step of 0.1 and the edges 0.15, 0.25, 0.35, 0.45.
  const std::size_t n = values.size();
  std::vector<double> edges(n + 1);
  // The mean step over the whole axis. A single value has no neighbour and gets a cell 1 wide.
  const double step = n > 1 ? (static_cast<double>(values[n - 1]) - values[0]) / static_cast<double>(n - 1) : 1.0;
  edges[0] = values[0] - step / 2;
  for (std::size_t i = 1; i < n; ++i) edges[i] = (static_cast<double>(values[i - 1]) + values[i]) / 2;
  edges[n] = values[n - 1] + step / 2;
  return edges;
}

// Round tick values: steps of 1, 2 or 5 times a power of ten, about six of them.
std::vector<double> ticks(double low, double high) {
  const double span = high - low;
  // Written as a negation so that a NaN span ends here too, before the logarithm.
  if (!(span > 0)) return {low};
  // For edges 0.175 to 2.025 the span is 1.85 and the rough step 0.308. The power is 0.1; 0.1 and
  // 0.2 are too small, so the step is 0.5 and the ticks are 0.5, 1, 1.5 and 2.
  const double rough = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // rough / power lies between 1 and 10, so the 10 is needed above 5: a rough step of 0.7 gives 1.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rough) {
      step = m * power;
      break;
    }
  std::vector<double> t;
  // The small slack at both ends keeps a tick that rounding puts just outside the range. The steps
  // are summed, so what should be 0 can end as a tiny remainder; it is set to 0 so that the label
  // reads "0".
  for (double v = std::ceil(low / step - 1e-9) * step; v <= high + 1e-9 * span; v += step)
    t.push_back(std::fabs(v) < 1e-12 * step ? 0.0 : v);
  return t;
}

// Builds one chart. svg() appends to out_ and does not clear it, so it is to be called once per
// object.
class Chart {
 public:
  // The first axis of the grid runs across and the second upwards. The edges are built from x_ and
  // y_, which are declared before them and so are set first.
  explicit Chart(const ChartInput& in)
      : in_(in),
        x_(in.grid->axes()[0]),
        y_(in.grid->axes()[1]),
        xEdges_(cellEdges(x_.values)),
        yEdges_(cellEdges(y_.values)) {
    for (std::uint8_t c : in.cells) passing_ += (c & kCellPassed) != 0;
  }

  std::string svg() {
    // SVG paints in the order written. The cells come first and would hide the outline, the frame,
    // the dashed line and the star if they were moved after them.
    header();
    cells();
    outline();
    axes();
    equalObjective();
    optimum();
    legend();
    out_ += "</svg>\n";
    return out_;
  }

 private:
  // The second axis runs fastest: with 31 values on it, cell (2, 5) is at 2 * 31 + 5 = 67.
  // optimum() and legend() undo the same formula, so the three must change together.
  std::uint8_t cell(std::size_t i, std::size_t j) const { return in_.cells[i * y_.values.size() + j]; }
  bool passes(std::size_t i, std::size_t j) const { return (cell(i, j) & kCellPassed) != 0; }
  double px(double x) const { return kPlotLeft + (x - xEdges_.front()) * sx(); }
  // SVG's y grows downwards, so the lowest edge is put at 620 and the highest at 100.
  double py(double y) const { return kPlotTop + kPlotHeight - (y - yEdges_.front()) * sy(); }
  double sx() const { return kPlotWidth / (xEdges_.back() - xEdges_.front()); }
  double sy() const { return kPlotHeight / (yEdges_.back() - yEdges_.front()); }

  // The content is escaped, so names and units may hold "<" or "&". The extra attributes are
  // written as they are and must begin with a space.
  void text(double x, double y, const std::string& cls, const std::string& content, const std::string& extra = "") {
    out_ += "<text class=\"" + cls + "\" x=\"" + number(x) + "\" y=\"" + number(y) + "\"" + extra + ">" +
            drawing::xmlEscaped(std::string(content)) + "</text>\n";
  }

  void header() {
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
            "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) + "\">\n";
    out_ +=
        "<style>\n"
        "text { font-family: " +
        std::string(drawing::kFontFamilies) +
        "; fill: #222; }\n"
        ".title { font-size: 20px; font-weight: bold; }\n"
        ".subtitle { font-size: 13px; fill: #444; }\n"
        ".axis-title { font-size: 14px; }\n"
        ".tick { font-size: 12px; }\n"
        ".legend-head { font-size: 14px; font-weight: bold; }\n"
        ".legend-ja { font-size: 13px; }\n"
        ".legend-en { font-size: 11px; fill: #555; }\n"
        ".note { font-size: 11px; fill: #555; }\n"
        ".cells rect { shape-rendering: crispEdges; stroke: none; }\n"
        ".fails { fill-opacity: 0.42; }\n"
        ".frame { fill: none; stroke: #222; stroke-width: 1; }\n"
        ".tick-mark { stroke: #222; stroke-width: 1; }\n"
        ".passing { fill: none; stroke: #000; stroke-width: 2.5; stroke-linejoin: round; "
        "vector-effect: non-scaling-stroke; }\n"
        ".optimum { fill: #fff; stroke: #000; stroke-width: 1.5; }\n"
        ".equal { fill: none; stroke: #000; stroke-width: 1.5; stroke-dasharray: 7 4; }\n";
    // The classic checks' classes always; a profile's where a cell shows them.
    std::array<bool, kStyles> present{};
    // Goes through styleOf as cells() and legend() do, so the class of every cell has a rule here.
    for (std::uint8_t c : in_.cells) present[styleOf(c)] = true;
    for (std::size_t i = 0; i < kStyles; ++i)
      if (i < kClassicStyles || present[i])
        out_ += ".check" + std::to_string(i) + " { fill: " + kCheckStyles[i].colour + "; }\n";
    out_ += "</style>\n";
    out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";

    text(kPlotLeft, 40, "title", "設計図表  照査の支配要因 — Design chart: governing check");
    std::string fixedValues;
    // Names the wall dimensions that are on neither axis, with the base design's values. In a
    // chart over B1 and B3 these are H and B2.
    for (std::string_view name : {"H", "B1", "B2", "B3"}) {
      if (name == x_.name || name == y_.name) continue;
      const DesignValue v = *typedValue(name);
      fixedValues +=
          (fixedValues.empty() ? "" : ", ") + std::string(name) + " = " + shortestDecimal(in_.base.*v.field) + " m";
    }
    text(kPlotLeft, 64, "subtitle",
         in_.designName + ": " + std::to_string(in_.cells.size()) + " designs, " + std::to_string(passing_) +
             " pass every check" + criteriaWords() + (fixedValues.empty() ? "" : "; " + fixedValues));
  }

  // Runs of equal cells along the first axis, one rectangle each, in metres
  // under the one transform that maps the plot.
  void cells() {
    // The matrix does what px() and py() do: x is scaled by sx and shifted so that the first edge
    // falls on 100, y is scaled by -sy and shifted so that its first edge falls on 620. If the
    // mapping in px() or py() changes, this must change too.
    out_ += "<g class=\"cells\" transform=\"matrix(" + number(sx()) + " 0 0 " + number(-sy()) + " " +
            number(kPlotLeft - xEdges_.front() * sx()) + " " + number(kPlotTop + kPlotHeight + yEdges_.front() * sy()) +
            ")\">\n";
    const std::size_t nx = x_.values.size(), ny = y_.values.size();
    for (std::size_t j = 0; j < ny; ++j) {
      for (std::size_t i = 0; i < nx;) {
        // Compares the whole byte, pass flag included, so a run ends where the check changes and
        // also where the same check turns from failing to passing.
        std::size_t end = i + 1;
        while (end < nx && cell(end, j) == cell(i, j)) ++end;
        const std::uint8_t c = cell(i, j);
        std::string cls = "check" + std::to_string(styleOf(c));
        if ((c & kCellPassed) == 0) cls += " fails";
        // The y given is the cell's lower edge. The transform turns the axis over, so the positive
        // height reaches upwards on the page.
        out_ += "<rect class=\"" + cls + "\" x=\"" + number(xEdges_[i]) + "\" y=\"" + number(yEdges_[j]) +
                "\" width=\"" + number(xEdges_[end] - xEdges_[i]) + "\" height=\"" +
                number(yEdges_[j + 1] - yEdges_[j]) + "\"/>\n";
        i = end;
      }
    }
    out_ += "</g>\n";
  }

  // The edges between passing and failing cells (and the plot's border
  // beside passing ones), joined where they continue in a line.
  void outline() {
    const std::size_t nx = x_.values.size(), ny = y_.values.size();
    // Takes signed indices so that a neighbour at -1 or past the end can be asked for. Outside the
    // plot counts as failing, which draws the line along the border beside passing cells.
    const auto passAt = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
      return i >= 0 && j >= 0 && i < static_cast<std::ptrdiff_t>(nx) && j < static_cast<std::ptrdiff_t>(ny) &&
             passes(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    };
    std::string d;
    // Vertical edges at x edge i, between cells i - 1 and i.
    for (std::size_t i = 0; i <= nx; ++i) {
      for (std::size_t j = 0; j < ny;) {
        const auto p = static_cast<std::ptrdiff_t>(i);
        // An edge is drawn only where the two sides differ. Two passing or two failing cells have
        // none between them, and neither have the plot's border and a failing cell.
        if (passAt(p - 1, static_cast<std::ptrdiff_t>(j)) == passAt(p, static_cast<std::ptrdiff_t>(j))) {
          ++j;
          continue;
        }
        std::size_t end = j + 1;
        // The run goes on as long as the two sides differ, even if the passing side changes from
        // left to right, since the edge is still one straight line.
        while (end < ny &&
               passAt(p - 1, static_cast<std::ptrdiff_t>(end)) != passAt(p, static_cast<std::ptrdiff_t>(end)))
          ++end;
        d += 'M';
        // An upper-case V takes an absolute y, so each run is one move and one line: "M240
        // 620V490".
        d += number(px(xEdges_[i])) + " " + number(py(yEdges_[j])) + "V" + number(py(yEdges_[end]));
        j = end;
      }
    }
    // Horizontal edges at y edge j, between cells j - 1 and j.
    for (std::size_t j = 0; j <= ny; ++j) {
      // The same walk with the axes exchanged: the runs go along x and are written with H.
      for (std::size_t i = 0; i < nx;) {
        const auto q = static_cast<std::ptrdiff_t>(j);
        if (passAt(static_cast<std::ptrdiff_t>(i), q - 1) == passAt(static_cast<std::ptrdiff_t>(i), q)) {
          ++i;
          continue;
        }
        std::size_t end = i + 1;
        while (end < nx &&
               passAt(static_cast<std::ptrdiff_t>(end), q - 1) != passAt(static_cast<std::ptrdiff_t>(end), q))
          ++end;
        d += 'M';
        d += number(px(xEdges_[i])) + " " + number(py(yEdges_[j])) + "H" + number(px(xEdges_[end]));
        i = end;
      }
    }
    // All runs share one path. Where no design passes there is no edge, and the element is left
    // out.
    if (!d.empty()) out_ += "<path class=\"passing\" d=\"" + d + "\"/>\n";
  }

  void axes() {
    out_ += "<rect class=\"frame\" x=\"" + number(kPlotLeft) + "\" y=\"" + number(kPlotTop) + "\" width=\"" +
            number(kPlotWidth) + "\" height=\"" + number(kPlotHeight) + "\"/>\n";
    const double bottom = kPlotTop + kPlotHeight;
    // The ticks are chosen from the outer cell edges, not from the first and last values, so one
    // may fall in the half step beyond them. The lower-case v6 and h-6 are relative: marks 6 px
    // long, outwards from the frame.
    for (double t : ticks(xEdges_.front(), xEdges_.back())) {
      const double x = px(t);
      out_ += "<path class=\"tick-mark\" d=\"M" + number(x) + " " + number(bottom) + "v6\"/>\n";
      text(x, bottom + 20, "tick", number(t), " text-anchor=\"middle\"");
    }
    for (double t : ticks(yEdges_.front(), yEdges_.back())) {
      const double y = py(t);
      out_ += "<path class=\"tick-mark\" d=\"M" + number(kPlotLeft) + " " + number(y) + "h-6\"/>\n";
      // y + 4 lowers the baseline so that the 12 px figures stand about level with their mark.
      text(kPlotLeft - 10, y + 4, "tick", number(t), " text-anchor=\"end\"");
    }
    text(kPlotLeft + kPlotWidth / 2, bottom + 48, "axis-title", axisTitle(x_), " text-anchor=\"middle\"");
    const double yMid = kPlotTop + kPlotHeight / 2;
    // The title is turned about its own anchor point. The two numbers in rotate() must stay equal
    // to the text's x and y, or the title swings away from the axis.
    text(36, yMid, "axis-title", axisTitle(y_),
         " text-anchor=\"middle\" transform=\"rotate(-90 36 " + number(yMid) + ")\"");
    text(
        kPlotLeft, bottom + 80, "note",
        in_.criteria == Criteria::Classic
            ? "色は余裕の最も小さい照査 (|e|/限界値, 所要Fs/Fs, Q/許容値)。 Colour: the check with the least margin "
              "(|e| / limit, required Fs / Fs, Q / allowable)."
            : "色は余裕の最も小さい照査 (|e|/限界値, 所要値/Mr/Mo・Fs, q/許容値, 荷重/支持力)。 Colour: the check with "
              "the least margin (|e| / limit, required / Mr/Mo and Fs, q / allowable, load / bearing capacity).");
  }

  // " of --criteria road" under a profile; nothing for the classic checks.
  std::string criteriaWords() const {
    const CriteriaProfile* profile = criteriaProfile(in_.criteria);
    return profile == nullptr ? "" : std::string(" of --criteria ").append(profile->key);
  }

  // A five-pointed star of radius r around (x, y).
  static std::string star(double x, double y, double r) {
    std::string d;
    for (int k = 0; k < 10; ++k) {
      // Ten points 36 degrees apart, from -90 degrees, which is straight up as y grows downwards.
      // Even points lie at r and odd ones at 0.45 r: with r = 10 the first is 10 px above the
      // centre, the next 4.5 px from it.
      const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
      const double rr = k % 2 == 0 ? r : r * 0.45;
      d += k == 0 ? 'M' : 'L';
      d += number(x + rr * std::cos(a)) + " " + number(y + rr * std::sin(a));
    }
    return d + "Z";
  }

  // The designs of the least design's area or weight, where the objective
  // changes over the chart: the line through the star.
  void equalObjective() {
    // UINT64_MAX stands for no optimum. The objectives must match the cells one for one; if they
    // were not collected, the line is left out.
    if (in_.optimum == UINT64_MAX || in_.objectives.size() != in_.cells.size()) return;
    std::string d;
    for (const auto& line : levelLines(x_.values, y_.values, in_.objectives, in_.optimumValue, kSameObjective)) {
      // Each line starts with its own M, so separate pieces of the level are not joined. The
      // points are in design values and are mapped to pixels here.
      for (std::size_t k = 0; k < line.size(); ++k) {
        d += k == 0 ? 'M' : 'L';
        d += number(px(line[k].x)) + " " + number(py(line[k].y));
      }
    }
    if (!d.empty()) out_ += "<path class=\"equal\" d=\"" + d + "\"/>\n";
  }

  void optimum() {
    if (in_.optimum == UINT64_MAX) return;
    // Undoes the index in cell(): with 31 values on the second axis, index 141 is i = 4 and j =
    // 17, which is B1 = 0.4 and B3 = 0.85 for ranges from 0.2 and 0 in steps of 0.05.
    const std::size_t i = static_cast<std::size_t>(in_.optimum / y_.values.size());
    const std::size_t j = static_cast<std::size_t>(in_.optimum % y_.values.size());
    // The star stands on the values themselves, which for evenly spaced values is the middle of
    // the cell.
    out_ += "<path class=\"optimum\" d=\"" + star(px(x_.values[i]), py(y_.values[j]), 10) + "\"/>\n";
  }

  void legend() {
    // y is the running height of the legend: each block draws at y and then moves it down by its
    // own height, so a new block only has to do the same.
    double y = kPlotTop + 4;
    text(kLegendLeft, y, "legend-head", "支配する照査  governing check");
    y += 14;
    std::array<bool, kStyles> present{};
    for (std::uint8_t c : in_.cells) present[styleOf(c)] = true;
    for (std::size_t i = 0; i < kStyles; ++i) {
      // Only checks that govern some cell get a row, in the table's order, while header() writes
      // the rules of the classic checks in any case.
      if (!present[i]) continue;
      out_ += "<rect class=\"check" + std::to_string(i) + "\" x=\"" + number(kLegendLeft) + "\" y=\"" + number(y) +
              "\" width=\"22\" height=\"22\"/>\n";
      text(kLegendLeft + 32, y + 10, "legend-ja", legendJapanese(kCheckStyles[i].id));
      text(kLegendLeft + 32, y + 24, "legend-en", legendEnglish(kCheckStyles[i].id));
      y += 34;
    }
    y += 12;
    // Full and pale in the colour of the first check shown.
    const std::string sample =
        "check" + std::to_string(std::find(present.begin(), present.end(), true) - present.begin());
    // Two halves, 11 px each, side by side make a swatch as wide as those above: the left half
    // full, the right half pale.
    out_ += "<rect class=\"" + sample + "\" x=\"" + number(kLegendLeft) + "\" y=\"" + number(y) +
            "\" width=\"11\" height=\"22\"/>\n<rect class=\"" + sample + " fails\" x=\"" + number(kLegendLeft + 11) +
            "\" y=\"" + number(y) + "\" width=\"11\" height=\"22\"/>\n";
    text(kLegendLeft + 32, y + 10, "legend-ja", "濃い色: 合格　淡い色: 不合格");
    text(kLegendLeft + 32, y + 24, "legend-en", "full colour: passes; pale: fails");
    y += 40;
    out_ += "<path class=\"passing\" d=\"M" + number(kLegendLeft) + " " + number(y + 11) + "h22\"/>\n";
    text(kLegendLeft + 32, y + 10, "legend-ja", "全照査を満たす範囲");
    text(kLegendLeft + 32, y + 24, "legend-en", "every check passes inside");
    y += 40;
    const bool area = in_.objective == Objective::Area;
    const std::string passing = std::to_string(passing_), designs = std::to_string(in_.cells.size());
    text(kLegendLeft, y + 10, "legend-ja",
         passing_ == 0 ? "合格する設計なし" : designs + " 設計のうち " + passing + " が合格");
    text(kLegendLeft, y + 24, "legend-en",
         passing_ == 0 ? "no design passes" : passing + " of " + designs + " designs pass");
    y += 40;
    // Without a passing design there is no star and no dashed line in the plot, so their rows are
    // left out.
    if (passing_ == 0) return;
    // Some designs pass but none is the least, because the swept values leave the objective as it
    // is. A sentence saying so takes the place of the star's row.
    if (in_.optimum == UINT64_MAX) {
      text(kLegendLeft, y + 10, "legend-ja",
           area ? "この範囲では断面積が変わりません" : "この範囲では重量が変わりません");
      text(kLegendLeft, y + 24, "legend-en",
           area ? "the sweep does not change the area" : "the sweep does not change the weight");
      return;
    }
    out_ += "<path class=\"optimum\" d=\"" + star(kLegendLeft + 11, y + 11, 10) + "\"/>\n";
    text(kLegendLeft + 32, y + 10, "legend-ja", area ? "最小断面積の設計" : "最小重量の設計");
    text(kLegendLeft + 32, y + 24, "legend-en", area ? "least area that passes" : "least weight that passes");
    const std::size_t i = static_cast<std::size_t>(in_.optimum / y_.values.size());
    const std::size_t j = static_cast<std::size_t>(in_.optimum % y_.values.size());
    const auto unitOf = [](const GridAxis& a) { return unitAfterValue(typedValue(a.name)->unit); };
    // The values are written in their shortest decimal form, 0.4 and not 0.400000006, though the
    // axis holds floats.
    text(kLegendLeft + 32, y + 42, "legend-ja", x_.name + " = " + shortestDecimal(x_.values[i]) + unitOf(x_));
    text(kLegendLeft + 32, y + 58, "legend-ja", y_.name + " = " + shortestDecimal(y_.values[j]) + unitOf(y_));
    text(kLegendLeft + 32, y + 74, "legend-ja",
         area ? "A = " + fixed3(in_.optimumValue) + " m²" : "W = " + fixed3(in_.optimumValue) + " kN/m");
    // The last text line of this block is at y + 74, so the next one begins 18 px below it.
    y += 92;
    out_ += "<path class=\"equal\" d=\"M" + number(kLegendLeft) + " " + number(y + 11) + "h22\"/>\n";
    text(kLegendLeft + 32, y + 10, "legend-ja", area ? "同じ断面積の設計" : "同じ重量の設計");
    text(kLegendLeft + 32, y + 24, "legend-en", area ? "designs of the same area" : "designs of the same weight");
  }

  // References, not copies: the input and its grid must live as long as the Chart. designChartSvg
  // keeps to this by using the object up within one expression.
  const ChartInput& in_;
  const GridAxis& x_;
  const GridAxis& y_;
  std::vector<double> xEdges_, yEdges_;
  std::uint64_t passing_ = 0;  // designs that pass
  std::string out_;
};

}  // namespace

// Lets a caller find out whether a check has a colour of its own; in the chart one without a row
// would be drawn in the first style.
bool hasChartStyle(CheckId id) { return styleIndex(id) < kStyles; }

std::string designChartSvg(const ChartInput& input) { return Chart(input).svg(); }

}  // namespace gw
