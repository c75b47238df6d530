/*
 * Turns the recorded results of a calculation into HTML blocks, one function for each part of the
 * text report. A block starts with open(), adds rows through the small cell and row helpers, and
 * closes its own div, so the blocks do not depend on each other or on any shared state. Values
 * come from the record and pass through reportNumber with a width and a number of decimals. The
 * checks are looked up in calc.checkTable and their verdicts are taken from there, not judged
 * again from the printed numbers.
 */
#include "html/report_chapters.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "checks/limit_label.h"
#include "drawing/svg_writer.h"
#include "model/condition_words.h"
#include "model/design_values.h"
#include "model/numeric_model.h"
#include "textio/number_text.h"

namespace gw::html {

namespace {

// Leaves the div open: the caller has to add the closing tag after its last table. Both arguments
// are written without escaping, so they must be plain names.
std::string open(std::string_view key, std::string_view cls = "") {
  std::string out = "<div class=\"mirror";
  if (!cls.empty()) out.append(" ").append(cls);
  return out.append("\" data-report=\"").append(key).append("\">\n");
}

// Escapes its text, so markup such as a verdict span cannot be passed through it; the class is
// written as it stands.
std::string cell(const std::string& text, std::string_view cls = "") {
  std::string out = "<td";
  if (!cls.empty()) out.append(" class=\"").append(cls).append("\"");
  return out.append(">").append(escaped(text)).append("</td>");
}
// w is the field width and d the decimals of the text report. The class "n" aligns the number to
// the right.
std::string num(float v, int w, int d) { return cell(reportNumber(v, w, d), "n"); }

// Takes finished cells and does not escape them again, which would show their tags as text.
std::string row(std::initializer_list<std::string> cells) {
  std::string out = "<tr>";
  for (const std::string& c : cells) out += c;
  return out + "</tr>\n";
}

// A report line "label = value unit" as a row of a two-column table.
std::string valueRow(const std::string& label, float v, int w, int d, const std::string& unit = "") {
  // The unit cell is written even when the unit is empty, so each row has three cells, which the
  // colspan of 3 in conditionsBlock relies on.
  return row({cell(label), num(v, w, d), cell(unit, "unit")});
}

std::string line(const std::string& text, std::string_view cls = "") {
  std::string out = "<p";
  if (!cls.empty()) out.append(" class=\"").append(cls).append("\"");
  return out.append(">").append(escaped(text)).append("</p>\n");
}

// " < " or " > " as the text report prints it: the row's shown relation.
std::string printedRelation(const CheckRow& row) {
  // The relation may be a bare "<", so callers pass this text through escaped() before it goes
  // into the page.
  std::string text(1, ' ');
  text.append(row.shownRelation()).append(1, ' ');
  return text;
}

std::string passText(bool passed) { return passed ? "・・・O,K" : "・・・N,G"; }
// Returns finished markup. Callers append it after the escaped part of a line, never inside it.
std::string verdictSpan(bool passed) {
  return std::string("<span class=\"") + (passed ? "ok" : "ng") + "\">" + passText(passed) + "</span>";
}

}  // namespace

std::string escaped(const std::string& text) { return drawing::xmlEscaped(text); }

// The id comes from the drawing and the number from the caller, so a figure can be renumbered
// without changing links to it.
std::string figureBlock(const drawing::Drawing& d, int number, const std::string& caption) {
  return "<figure id=\"fig-" + d.id + "\">\n" + drawing::svgElement(d) + "<figcaption>図 " + std::to_string(number) +
         "  " + escaped(caption) + "</figcaption>\n</figure>\n";
}

namespace {

// A design value as a row of the echo: its Japanese name and unit, and the
// value in the report's field.
std::string designValueRow(const DesignConditions& dc, std::string_view name, int w, int d) {
  // The lookup is dereferenced without a check, so the name must be one that designValue knows.
  // The entry's field is a pointer to member, which picks the number out of dc; label, unit and
  // value thus come from the same entry.
  const DesignValue& v = *designValue(name);
  return valueRow(std::string(v.japanese) + unitSuffix(v.unit), dc.*v.field, w, d);
}

}  // namespace

std::string conditionsBlock(const DesignConditions& dc) {
  // The class "columns" sets the two tables side by side, which works only while they are direct
  // children of this div.
  std::string h = open("conditions", "columns");
  h += "<table class=\"values\">\n<caption>土質の定数</caption>\n";
  for (std::string_view name : {"gamma_d", "phi", "mu", "C", "Qa", "Qae"}) h += designValueRow(dc, name, 7, 3);
  h += "<tr><th colspan=\"3\">コンクリートの定数</th></tr>\n";
  h += designValueRow(dc, "gamma_c", 7, 3);
  h += "<tr><th colspan=\"3\">上載荷重</th></tr>\n";
  h += designValueRow(dc, "q", 7, 3);
  h += "<tr><th colspan=\"3\">土圧係数</th></tr>\n";
  h += "<tr><td colspan=\"3\">試行くさび法を用いて土圧の算出を行うものとする。</td></tr>\n";
  h += "<tr><th colspan=\"3\">設計水平震度</th></tr>\n";
  h += designValueRow(dc, "KH", 7, 3);
  h += "</table>\n<table class=\"values\">\n<caption>形状・寸法の入力</caption>\n";
  // The order of the names is the order of the rows. The field is one character narrower here than
  // in the first table, 6 instead of 7.
  for (std::string_view name : {"H", "B1", "B2", "B3", "B", "Hw", "N1", "N2", "L", "N", "Ho", "Ho_H"})
    h += designValueRow(dc, name, 6, 3);
  return h + "</table>\n</div>\n";
}

std::string wallWeightBlock(const WallWeight& ww, const DesignConditions& dc) {
  std::string h = open("wall-weight");
  h += "<table class=\"grid\">\n<thead>\n";
  h += "<tr><th></th><th>断面積</th><th>単位重量</th><th>重量</th><th colspan=\"2\">原点からの距離</th>"
       "<th colspan=\"2\">回転モーメント</th></tr>\n";
  h += "<tr><th></th><th>(m²)</th><th>(kN/m³)</th><th>(kN/m)</th><th colspan=\"2\">(m)</th><th "
       "colspan=\"2\">(kN·m/m)</th></tr>\n";
  h += "<tr><th>符号</th><th>A</th><th>γc</th><th>Wc=A*γ</th><th>X</th><th>Y</th><th>Wc*X</th><th>Wc*Y</th></tr>\n";
  h += "</thead>\n<tbody>\n";
  const char* names[] = {"①", "②", "③"};
  for (std::size_t i = 0; i < 3; ++i) {
    const WallPiece& p = ww.pieces[i];
    // The three pieces share one unit weight, so gamma_c comes from the conditions and the rest
    // from the piece.
    h += row({cell(names[i], "c"), num(p.A, 12, 5), num(dc.gamma_c, 12, 5), num(p.Wc, 12, 5), num(p.X, 12, 5),
              num(p.Y, 12, 5), num(p.WcX, 12, 5), num(p.WcY, 12, 5)});
  }
  h += "</tbody>\n</table>\n<table class=\"values\">\n";
  // The totals are the recorded ones, not sums of the rounded rows above, so the last digit may
  // differ from adding up the printed column.
  h += valueRow("重量の合計 (kN/m)", ww.W, 12, 5);
  h += valueRow("回転モーメント X の合計 (kN·m/m)", ww.sum_WcX, 12, 5);
  h += valueRow("回転モーメント Y の合計 (kN·m/m)", ww.sum_WcY, 12, 5);
  h += valueRow("原点から躯体重心までの水平距離 Lx (m)", ww.Lx, 12, 5);
  h += valueRow("原点から躯体重心までの鉛直距離 Ly (m)", ww.Ly, 12, 5);
  return h + "</table>\n</div>\n";
}

std::string waterBlock(const Calculation& calc) {
  const WaterLoads& wl = calc.water;
  const DesignConditions& dc = calc.conditions;
  std::string h = open("water");
  h += "<table class=\"values\">\n";
  h += valueRow("U = B × hw × 9.8", wl.U, 12, 5, "(kN/m)");
  h += valueRow("MU = U × 1/2 × B", wl.MU, 12, 5, "(kN·m/m)");
  h += "</table>\n<h4>浮力に対する検討</h4>\n";
  // The row must be in the table even for a wall without water, as the result of find is
  // dereferenced unchecked. The sentence without numbers appears only when Hw is exactly zero and
  // the value is plus infinity; any other case prints value, relation and limit. Both take the
  // verdict from printedPassed.
  const CheckRow& buoyancy = *calc.checkTable.find({CheckCondition::Normal, CheckKind::Buoyancy});
  // Without water FS = W / 0 is +Inf: there is no buoyancy to check.
  if (dc.Hw == 0.0f && std::isinf(buoyancy.value) && buoyancy.value > 0)
    h += "<p class=\"check\">水位なし：浮力は働かない" + verdictSpan(buoyancy.printedPassed) + "</p>\n";
  else
    h += "<p class=\"check\">FS = " + reportNumber(buoyancy.value, 10, 2) + escaped(printedRelation(buoyancy)) +
         reportNumber(buoyancy.limit, 10, 2) + verdictSpan(buoyancy.printedPassed) + "</p>\n";
  h += "<h4>水圧</h4>\n<table class=\"values\">\n";
  h += valueRow("水深 hw", dc.Hw, 12, 5, "(m)");
  h += valueRow("Pw = hw^2 × 1/2", wl.Pw, 12, 5, "(m)");
  h += valueRow("Mw = Pw × hw × 1/3", wl.Mw, 12, 5, "(kN·m/m)");
  return h + "</table>\n</div>\n";
}

std::string earthPressureBlock(StabilityCase sc, const WedgeSearch& search) {
  // The case changes only the block's key and the labels. The numbers come from the same fields,
  // so r.Pa is printed as Pae when the search is the seismic one.
  const bool normal = sc == StabilityCase::Normal;
  const WedgeResult& r = search.result;
  std::string h = open(normal ? "earth-normal" : "earth-seismic");
  h += line(std::string(normal ? "試行くさび法による計算の結果，最大主働土圧 Pa は，ω = "
                               : "試行くさび法による計算の結果，地震時最大主働土圧 Pae は，ω = ") +
            gw::reportInteger(r.omega, 3) + "°のとき");
  h += "<table class=\"values\">\n";
  h += valueRow(normal ? "最大主働土圧 Pa" : "地震時最大主働土圧 Pae", r.Pa, 10, 4, "(kN/m)");
  h += valueRow(normal ? "水平土圧成分 Pah = Pa・cos (δ + α)" : "水平土圧成分 Paeh = Pae・cos (δ + α)", r.Pah, 10, 4,
                "(kN/m)");
  h += valueRow(normal ? "鉛直土圧成分 Pav = Pa・sin (δ + α)" : "鉛直土圧成分 Paev = Pae・sin (δ + α)", r.Pav, 10, 4,
                "(kN/m)");
  h += valueRow("土圧の作用位置 Y は y = h・1/3", r.y, 10, 4, "(m)");
  h += valueRow("土圧の作用位置 X は x = B - y tan α", r.x, 10, 4, "(m)");
  return h + "</table>\n</div>\n";
}

// Three lists have to stay in step: 10 shared headings plus 3 thrusts, 13 units, and in each row
// the angle plus 12 values. A column added to one must be added to the others at the same place.
std::string wedgeTable(const std::string& key, const std::string& heading, bool seismic, const WedgeSearch& search) {
  std::string h = open(key, "wedge-table");
  h += "<h2>" + escaped(heading) + "</h2>\n";
  h += "<table class=\"grid wedges\">\n<thead><tr>";
  for (const char* name : {"k", "l1", "l2", "l3", "lh", "ta1", "ta2", "wd", "wq", "w"})
    h += std::string("<th>") + name + "</th>";
  static constexpr const char* kNormalThrusts[] = {"pa1", "pa2", "pa"};
  static constexpr const char* kSeismicThrusts[] = {"pae1", "pae2", "pae"};
  // Only the headings change for an earthquake; the cells below read pa1, pa2 and pa in both
  // cases.
  for (const char* name : seismic ? kSeismicThrusts : kNormalThrusts) h += std::string("<th>") + name + "</th>";
  h += "</tr>\n<tr class=\"units\">";
  for (const char* unit :
       {"(°)", "(m)", "(m)", "(m)", "(m)", "(m²)", "(m²)", "(kN/m)", "(kN/m)", "(kN/m)", "", "", "(kN/m)"})
    h += std::string("<th>") + unit + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  for (const WedgeRow& r : search.rows) {
    // The deciding wedge is found by its angle, so the result's omega has to be one of the angles
    // in the rows for a row to be shaded.
    const bool recorded = r.omega == search.result.omega;
    h += recorded ? "<tr class=\"recorded\">" : "<tr>";
    h += cell(gw::reportInteger(r.omega, 3), "n");
    for (float v : {r.l1, r.l2, r.l3, r.lh, r.ta1, r.ta2, r.wd, r.wq, r.w, r.pa1, r.pa2, r.pa}) h += num(v, 10, 4);
    h += "</tr>\n";
  }
  // The note stays outside the block that mirrors the text report.
  return h + "</tbody>\n</table>\n</div>\n<p class=\"formula\">網掛けの行が最大土圧を与えるくさび（ω = " +
         std::to_string(search.result.omega) + "°）。</p>\n";
}

std::string wedgeTableBlock(StabilityCase sc, const WedgeSearch& search) {
  const bool normal = sc == StabilityCase::Normal;
  // The flag wedgeTable expects means seismic, hence the negation.
  return wedgeTable(normal ? "wedge-table-normal" : "wedge-table-seismic",
                    normal ? "付録 A　試行くさび法の計算表（常時土圧）" : "付録 B　試行くさび法の計算表（地震時土圧）",
                    !normal, search);
}

std::string stabilityBlock(const Calculation& calc, StabilityCase sc) {
  const ConditionResult& r = calc.of(sc);
  const DesignConditions& dc = calc.conditions;
  const bool normal = sc == StabilityCase::Normal;
  const LoadSummary& ls = r.loads;
  std::string h = open(normal ? "stability-normal" : "stability-seismic");
  h += "<h4>荷重の集計</h4>\n<table class=\"grid loads\">\n<thead>\n";
  h += "<tr><th>荷重</th><th>鉛直力</th><th>水平力</th><th colspan=\"2\">距離</th><th "
       "colspan=\"2\">モーメント</th></tr>\n";
  h += "<tr><th></th><th>V</th><th>H</th><th>X</th><th>Y</th><th>V・X</th><th>H・Y</th></tr>\n";
  h += "<tr><th></th><th>(kN/m)</th><th>(kN/m)</th><th>(m)</th><th>(m)</th><th>(kN·m/m)</th><th>(kN·m/m)</th></tr>\n"
       "</thead>\n<tbody>\n";
  for (const LoadRow& row : ls.rows) {
    // The last name is what remains after four tests: a new kind of load would be printed as 慣性
    // unless it gets a test of its own.
    const char* name = row.kind == LoadRowKind::SelfWeight      ? "自重"
                       : row.kind == LoadRowKind::EarthPressure ? "土圧"
                       : row.kind == LoadRowKind::WaterPressure ? "水圧"
                       : row.kind == LoadRowKind::Buoyancy      ? "浮力（控除）"
                                                                : "慣性";
    h += "<tr>" + cell(name, "c");
    // An empty slot gives an empty cell, while a recorded zero is printed as a number, so a force
    // that does not apply can be told from one that is zero.
    for (const std::optional<float>& slot : {row.V, row.H, row.X, row.Y, row.VX, row.HY})
      h += slot ? num(*slot, 10, 5) : cell("");
    h += "</tr>\n";
  }
  // The two blank cells keep the moments under V・X and H・Y, since a total has no single distance.
  h += "<tr class=\"sum\">" + cell("計", "c") + num(ls.sumV, 10, 5) + num(ls.sumH, 10, 5) + cell("") + cell("") +
       num(ls.Mx, 10, 5) + num(ls.My, 10, 5) + "</tr>\n";
  h += "</tbody>\n</table>\n";
  for (const LoadRow& r : ls.rows)
    if (r.kind == LoadRowKind::Buoyancy)
      h += line("浮力（控除）は上向きの力として、計の ∑V と V・X から差し引く。", "formula");
  h += "<table class=\"values\">\n";
  h += valueRow("鉛直荷重 ∑V", ls.sumV, 10, 5, "(kN/m)");
  h += valueRow("抵抗モーメント Mx", ls.Mx, 10, 5, "(kN·m/m)");
  h += valueRow("水平荷重 ∑H", ls.sumH, 10, 5, "(kN/m)");
  h += valueRow("転倒モーメント My", ls.My, 10, 5, "(kN·m/m)");
  h += valueRow("底 版 長 B", dc.B, 10, 5, "(m)");
  h += valueRow("摩擦係数 μ", dc.mu, 10, 5);
  h += valueRow("粘着力 C", dc.C, 10, 5, "(kN/m²)");
  // Label and value are chosen by the same flag and must be changed together.
  h += valueRow(normal ? "地盤許容支持力 Qa" : "地盤許容支持力 Qae", normal ? dc.Qa : dc.Qae, 10, 5, "(kN/m²)");
  h += "</table>\n";

  // From here on row means this lookup and hides the table helper of the same name. It
  // dereferences what it finds, so the table needs overturning, sliding, toe and heel rows for
  // this condition.
  const auto row = [&](CheckKind kind) -> const CheckRow& { return *calc.checkTable.find({checkCondition(sc), kind}); };
  const CheckRow& e = row(CheckKind::Overturning);
  // The formula is only text; the value below is the recorded one. With B = 2, Mx = 100, My = 55
  // and ΣV = 50 it gives e = 1 - 45/50 = 0.1.
  h += "<h4>転倒に対する安全率</h4>\n" + line("e = B/2.0 - (Mx - My) / ΣV", "formula");
  h += "<p class=\"check\">e = " + reportNumber(e.value, 10, 3) + escaped(printedRelation(e) + limitLabel(e) + " = ") +
       reportNumber(e.limit, 10, 3) + verdictSpan(e.printedPassed) + "</p>\n";
  const CheckRow& sliding = row(CheckKind::Sliding);
  h += "<h4>滑動に対する安全率</h4>\n" + line("Fs = (μ×∑V + C×B) / ∑H", "formula");
  // The value is shown with three decimals and the limit with two, unlike the checks above and
  // below, which use three for both.
  h += "<p class=\"check\">Fs = " + reportNumber(sliding.value, 10, 3) +
       escaped(printedRelation(sliding) + reportNumber(sliding.limit, 10, 2) + " ") +
       verdictSpan(sliding.printedPassed) + "</p>\n";
  // With ΣV = 50, B = 2 and e = 0.1 the bracket is 1 ± 0.3 and the two edges get 32.5 and 17.5. By
  // this formula an e larger than B/6 makes one edge negative.
  h += "<h4>地盤反力</h4>\n" + line("Q = ∑V / B × (1±6 × e / B) 注記：浮力は無視します", "formula");
  // Each edge has its own row, limit and verdict, so one side can pass while the other fails.
  for (const auto& [kind, side] : {std::pair{CheckKind::Toe, "つま先側"}, std::pair{CheckKind::Heel, "かかと側"}}) {
    const CheckRow& Q = row(kind);
    h += "<p class=\"check\">" + reportNumber(Q.value, 10, 3) + " (kN/m²) " + side + escaped(printedRelation(Q)) +
         reportNumber(Q.limit, 10, 3) + " (kN/m²)" + verdictSpan(Q.printedPassed) + "</p>\n";
  }
  return h + "</div>\n";
}

}  // namespace gw::html
