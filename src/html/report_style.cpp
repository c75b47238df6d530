/*
 * Supplies the style sheet shared by the single report and the project report as one string of
 * CSS. The rules are tied to the markup by class names and ids alone, so a class renamed in the
 * code that writes the HTML loses its look without any error. General rules for tables and
 * headings come first and those for single blocks later, which matters where two rules weigh the
 * same, because the later one wins. The print rules at the end undo the screen layout of the body
 * and leave the margins to the page.
 */
#include "html/report_style.h"

#include "drawing/svg_writer.h"

namespace gw::html {

// Names and titles typed by the user (the title block, the footer) break
// anywhere: one long word would widen the page, and Chromium prints a page
// wider than A4 smaller, every page of it.
//
// Side-by-side tables are inline tables, not a flex container: Chromium will
// not move a heading to the next page ahead of a flex container that does not
// fit, and the heading would stand alone at the foot of a page.
std::string reportStyle() {
  // The font list is joined in front of the raw string, which ends at the first closing
  // parenthesis followed by a double quote, so no rule may contain that pair. On A4 the side
  // margins of 13 mm leave 210 - 26 = 184 mm for the text, more than the 180 mm allowed on screen,
  // hence max-width:none in print. Tables are kept whole, so the wedge table must fit one page: 71
  // rows and 2 heading rows at 7pt × 1.15 take about 207 mm plus borders, out of 297 - 32 = 265
  // mm. Larger type there could break this.
  return std::string("body{font-family:") + drawing::kFontFamilies + R"(;color:#1a1a1a;font-size:10.5pt;line-height:1.5;
  max-width:180mm;margin:12mm auto;padding:0 6mm;}
h1{font-size:17pt;margin:0 0 2mm;}
h2{font-size:13pt;border-bottom:0.5mm solid #333;margin:8mm 0 3mm;padding-bottom:1mm;break-after:avoid;}
h3{font-size:11.5pt;margin:5mm 0 2mm;break-after:avoid;}
h4{font-size:10.5pt;margin:3mm 0 1mm;break-after:avoid;}
p{margin:1mm 0;}
.title-block{border:0.4mm solid #333;padding:4mm 5mm;margin-bottom:6mm;}
.title-block .kind{font-size:10pt;letter-spacing:0.2em;margin:0 0 1mm;color:#444;}
.title-block h1,.title-block td{overflow-wrap:anywhere;}
.title-block table{border-collapse:collapse;font-size:9.5pt;}
.title-block th{text-align:left;font-weight:normal;color:#555;padding:0.3mm 4mm 0.3mm 0;white-space:nowrap;vertical-align:top;}
table{border-collapse:collapse;break-inside:avoid;margin:2mm 0;}
caption{text-align:left;font-weight:bold;padding:1mm 0;}
td,th{padding:0.4mm 2mm;vertical-align:baseline;}
td.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap;}
td.c{text-align:center;}
td.unit{color:#444;white-space:nowrap;}
table.values td:first-child{padding-right:4mm;}
table.values th{text-align:left;padding-top:1.5mm;}
table.grid{font-size:9pt;}
table.grid th{border-bottom:0.3mm solid #666;font-weight:normal;background:#f2f2f2;}
table.grid td{border-bottom:0.1mm solid #ddd;}
table.grid tr.sum td{border-top:0.3mm solid #666;}
.columns>table{display:inline-table;vertical-align:top;margin-right:8mm;}
.ok{color:#1d6b2a;font-weight:bold;}
.ng{color:#b3261e;font-weight:bold;}
p.check{font-variant-numeric:tabular-nums;margin-left:4mm;}
p.formula{color:#444;margin-left:4mm;}
table.summary{width:100%;font-size:9.5pt;}
table.summary th{background:#eee;border-bottom:0.3mm solid #555;text-align:left;}
table.summary td{border-bottom:0.1mm solid #ccc;}
table.summary tr.governing td{background:#fff4d6;font-weight:bold;}
#summary th,#summary td:first-child,#summary td.ok,#summary td.ng{white-space:nowrap;}
p.governing{border-left:1.2mm solid #d9a400;padding:1mm 3mm;background:#fffaf0;}
.warnings{border:0.5mm solid #b3261e;background:#fdf1ef;padding:2mm 4mm;margin:4mm 0;break-inside:avoid;}
.warnings h2{border:none;margin:1mm 0;color:#b3261e;font-size:11.5pt;}
.warnings li{margin:1mm 0;}
.warnings .en{color:#555;font-size:9pt;}
.basis ul{margin:1mm 0;padding-left:6mm;}
figure{margin:4mm 0;break-inside:avoid;text-align:center;}
figure svg{max-width:100%;height:auto;}
figcaption{font-size:9.5pt;margin-top:1mm;}
.wedge-table{break-before:page;}
table.wedges{font-size:7pt;line-height:1.15;}
table.wedges td,table.wedges th{padding:0 1.1mm;}
table.wedges tr.recorded td{background:#fff0c2;font-weight:bold;}
footer{margin-top:8mm;font-size:8.5pt;color:#666;overflow-wrap:anywhere;}
.title-columns{display:flex;gap:6mm;align-items:flex-start;justify-content:space-between;}
.title-block table.seals{border:0.3mm solid #333;text-align:center;}
.title-block table.seals th{text-align:center;border:0.3mm solid #333;padding:0.5mm 4mm;color:#333;}
.title-block table.seals td{border:0.3mm solid #333;width:24mm;height:5mm;padding:0.5mm 2mm;}
.title-block table.seals tr.seal td{height:18mm;color:#bbb;vertical-align:middle;}
.overall{border:0.6mm solid #333;padding:2mm 5mm;margin:4mm 0;break-inside:avoid;}
.overall h2{border:none;margin:1mm 0;}
.overall-verdict{font-size:22pt;margin:0 0 1mm;}
.overall table th{text-align:left;font-weight:normal;color:#555;padding-right:4mm;white-space:nowrap;}
.standards ol{margin:1mm 0;padding-left:8mm;}
td.source{font-size:8.5pt;color:#444;white-space:nowrap;}
.reference{break-before:page;}
h2.appendix{font-size:14pt;}
.project-section{break-before:page;}
.project-summary table.summary td,.project-summary table.summary th{font-size:8.5pt;}
.project-summary tr.ng-row td:first-child{border-left:1.2mm solid #b3261e;}
.contents ol{padding-left:8mm;}
@page{size:A4 portrait;margin:16mm 13mm 16mm;}
@media print{body{margin:0;padding:0;max-width:none;font-size:10pt;}
  h2.chapter{break-before:auto;}
  .page-break{break-before:page;}
  a{color:inherit;text-decoration:none;}}
)";
}

}  // namespace gw::html
