/*
 * Lays out a project as an Excel workbook with libxlsxwriter: a summary sheet first, then one
 * sheet per section with its inputs above its checks. projectWorkbook passes makeWorkbook a
 * callback that creates one Writer for the cell formats and hands it to the sheet functions, which
 * fill their sheets downwards with a running row index. The set of used sheet names is shared by
 * the section sheets to keep names apart. Without GW_HAVE_XLSXWRITER, projectWorkbook only returns
 * a message.
 */
#include "project/summary_workbook.h"

#ifdef GW_HAVE_XLSXWRITER

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "model/condition_words.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"

namespace gw {

namespace {

// The double of a float's shortest decimal: 2.55f is written 2.55, not
// 2.5499999523162842.
double cellNumber(float v) {
  // The shortest text of a float fits in 32 bytes with room for the terminator, which to_chars
  // doesn't write and strtod needs.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// "0.000" for three decimals.
std::string numberFormat(int decimals) { return decimals <= 0 ? "0" : "0." + std::string(decimals, '0'); }

// A sheet name Excel takes: at most 31 characters, none of []:*?/\, and
// unique in the workbook.
std::string sheetName(const std::string& name, std::set<std::string>& used) {
  // Stopping at 28 characters leaves three for a suffix such as (2) within Excel's 31. Two
  // sections named No.1/A become No.1_A and No.1_A(2).
  std::string clean;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters < 28;) {
    std::size_t length = 1;
    // The lead byte tells how many bytes the UTF-8 character has, so a three-byte kanji counts as
    // one character and is not cut in the middle.
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string piece = name.substr(i, length);
    // The apostrophe is replaced too, since Excel refuses it at the start or end of a sheet name.
    clean += piece.find_first_of("[]:*?/\\'") == std::string::npos ? piece : "_";
    i += length;
    ++characters;
  }
  if (clean.empty()) clean.push_back('_');
  std::string unique = clean;
  for (int n = 2; used.count(unique) != 0; ++n) {
    unique = clean;
    unique.append("(").append(std::to_string(n)).append(")");
  }
  used.insert(unique);
  return unique;
}

// The wording of a governing row: "滑動", "地盤反力（水位時）", "断面 h=1.50 σc".
std::string checkText(const CheckRow& row) {
  std::string text(checkWords(row.kind).japanese);
  if (!std::isnan(row.section)) {
    char depth[32];
    std::snprintf(depth, sizeof depth, " h=%.2f", static_cast<double>(row.section));
    text += depth;
  }
  if (row.water != WaterCase::None) text += "（" + std::string(waterCaseJapanese(row.waterCase())) + "時）";
  return text;
}

// The cell formats of one workbook. The workbook owns them and frees them when it is closed, so a
// Writer deletes nothing and must not be used after that. The fixed formats are made in the
// constructor, those for numbers when first asked for.
class Writer {
 public:
  explicit Writer(lxw_workbook* wb) : wb_(wb) {
    header_ = workbook_add_format(wb);
    format_set_bold(header_);
    format_set_text_wrap(header_);
    format_set_align(header_, LXW_ALIGN_CENTER);
    format_set_align(header_, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(header_, 0xDDE6F0);
    format_set_border(header_, LXW_BORDER_THIN);
    text_ = workbook_add_format(wb);
    format_set_border(text_, LXW_BORDER_THIN);
    ng_ = workbook_add_format(wb);
    format_set_border(ng_, LXW_BORDER_THIN);
    format_set_bold(ng_);
    format_set_font_color(ng_, LXW_COLOR_RED);
    title_ = workbook_add_format(wb);
    format_set_bold(title_);
    format_set_font_size(title_, 14);
  }

  lxw_format* header() const { return header_; }
  lxw_format* text(bool bad = false) const { return bad ? ng_ : text_; }
  lxw_format* title() const { return title_; }

  // A number format with that many decimals, red and bold where bad.
  lxw_format* number(int decimals, bool bad = false) {
    // A reference to the cache slot, so the assignment below fills the array itself. number(3,
    // true) makes a red, bold "0.000" in ngNumbers_[3] on the first call and returns the same
    // pointer afterwards, instead of adding a format to the workbook for each cell.
    lxw_format*& f = (bad ? ngNumbers_ : numbers_)[static_cast<std::size_t>(std::clamp(decimals, 0, 6))];
    if (f == nullptr) {
      f = workbook_add_format(wb_);
      format_set_border(f, LXW_BORDER_THIN);
      const std::string code = numberFormat(decimals);
      format_set_num_format(f, code.c_str());
      if (bad) {
        format_set_bold(f);
        format_set_font_color(f, LXW_COLOR_RED);
      }
    }
    return f;
  }

 private:
  lxw_workbook* wb_;
  lxw_format* header_;
  lxw_format* text_;
  lxw_format* ng_;
  lxw_format* title_;
  // Indexed by the number of decimals, 0 to 6; null until that format is first needed.
  std::array<lxw_format*, 7> numbers_{};
  std::array<lxw_format*, 7> ngNumbers_{};
};

// A numeric cell can't hold NaN or infinity, so these are written as text: a dash for NaN, a
// signed ∞ otherwise.
void writeNumber(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, float v, lxw_format* f) {
  if (std::isfinite(v)) worksheet_write_number(ws, r, c, cellNumber(v), f);
  else worksheet_write_string(ws, r, c, std::isnan(v) ? "—" : (v > 0 ? "∞" : "-∞"), f);
}

void writeSummary(lxw_workbook* wb, Writer& w, const Project& project, const ProjectSummary& summary) {
  lxw_worksheet* ws = workbook_add_worksheet(wb, "総括表");
  worksheet_write_string(ws, 0, 0, ("総括表  " + project.title.project).c_str(), w.title());
  const std::string names = "設計 " + project.title.author + "    照査 " + project.title.checker + "    " +
                            project.title.date + "    照査基準 " + std::string(criteriaKey(project.criteria));
  worksheet_write_string(ws, 1, 0, names.c_str(), nullptr);

  constexpr lxw_row_t kHead = 3;
  // The heads must stay in the order in which the cells are written below: seven fixed columns,
  // two for each condition, then the verdict. Two conditions give 12 columns, so lastColumn is 11.
  std::vector<std::string> heads = {"断面", "測点", "H (m)", "B1 (m)", "B2 (m)", "B3 (m)", "断面積 (m²)"};
  for (CheckCondition c : summary.conditions) {
    heads.push_back(std::string(conditionWords(c).japanese) + " 支配照査");
    heads.push_back(std::string(conditionWords(c).japanese) + " 照査比 (-)");
  }
  heads.push_back("総合判定");
  for (std::size_t c = 0; c < heads.size(); ++c)
    worksheet_write_string(ws, kHead, static_cast<lxw_col_t>(c), heads[c].c_str(), w.header());
  worksheet_set_row(ws, kHead, 32, nullptr);

  lxw_row_t r = kHead + 1;
  for (const SummaryRow& row : summary.rows) {
    // Anything but a pass turns the section's name and its overall verdict red.
    const bool bad = row.outcome != Outcome::Pass;
    lxw_col_t c = 0;
    worksheet_write_string(ws, r, c++, row.section->name.c_str(), w.text(bad));
    worksheet_write_string(ws, r, c++, row.section->station.c_str(), w.text());
    for (float v : {row.H, row.B1, row.B2, row.B3}) writeNumber(ws, r, c++, v, w.number(3));
    writeNumber(ws, r, c++, row.area, w.number(3));
    for (CheckCondition cond : summary.conditions) {
      const std::optional<CheckRow>& g = row.governing[static_cast<std::size_t>(cond)];
      // Both columns of the pair get a dash, so the cells after them stay under their own heads.
      if (!g) {
        worksheet_write_string(ws, r, c++, "—", w.text());
        worksheet_write_string(ws, r, c++, "—", w.text());
        continue;
      }
      // Taken from this check's own verdict, not the section's outcome, so red points to the
      // condition that fails. A check that could not be evaluated counts as failed.
      const bool failed = g->verdict == RowVerdict::Fail || g->verdict == RowVerdict::NotEvaluated;
      worksheet_write_string(ws, r, c++, checkText(*g).c_str(), w.text(failed));
      writeNumber(ws, r, c++, g->ratio, w.number(3, failed));
    }
    worksheet_write_string(ws, r, c++, std::string(outcomeShown(row.outcome)).c_str(), w.text(bad));
    ++r;
  }
  const auto lastColumn = static_cast<lxw_col_t>(heads.size() - 1);
  worksheet_set_column(ws, 0, 1, 12, nullptr);
  worksheet_set_column(ws, 2, 6, 8, nullptr);
  worksheet_set_column(ws, 7, lastColumn, 14, nullptr);
  // Keeps the head row and the name and station columns in view while scrolling.
  worksheet_freeze_panes(ws, kHead + 1, 2);
  worksheet_repeat_rows(ws, kHead, kHead);
  worksheet_set_paper(ws, 9);  // A4
  worksheet_set_landscape(ws);
  // One page wide; 0 lets the height run to as many pages as needed.
  worksheet_fit_to_pages(ws, 1, 0);
  // The area includes its last row, while r is already one past it: two sections fill rows 4 and 5
  // and leave r at 6. With no sections the area ends at the head row.
  worksheet_print_area(ws, 0, 0, r == kHead + 1 ? kHead : r - 1, lastColumn);
  worksheet_set_footer(ws, "&C&P / &N");
}

// Two tables share one sheet and the row index r, so the checks begin wherever the inputs end. The
// design values come from the calculation's conditions, the profile inputs from the section's
// design.
void writeSection(lxw_workbook* wb, Writer& w, const ProjectSection& section, const Calculation& calc,
                  std::set<std::string>& used) {
  lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(section.name, used).c_str());
  worksheet_write_string(ws, 0, 0, (section.name + "  " + section.station).c_str(), w.title());
  lxw_row_t r = 2;
  const char* inputHeads[] = {"入力", "記号", "値", "単位"};
  for (lxw_col_t c = 0; c < 4; ++c) worksheet_write_string(ws, r, c, inputHeads[c], w.header());
  ++r;
  for (const DesignValue& v : kTypedValues) {
    worksheet_write_string(ws, r, 0, std::string(v.japanese).c_str(), w.text());
    worksheet_write_string(ws, r, 1, std::string(v.name).c_str(), w.text());
    writeNumber(ws, r, 2, calc.conditions.*v.field, w.number(3));
    worksheet_write_string(ws, r, 3, std::string(v.unit).c_str(), w.text());
    ++r;
  }
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& value = section.design.practice.*v.field;
    // An input that was not given takes no row, so the length of this table varies between
    // sections.
    if (!value) continue;
    worksheet_write_string(ws, r, 0, std::string(v.japanese).c_str(), w.text());
    worksheet_write_string(ws, r, 1, std::string(v.name).c_str(), w.text());
    writeNumber(ws, r, 2, *value, w.number(3));
    worksheet_write_string(ws, r, 3, std::string(v.unit).c_str(), w.text());
    ++r;
  }

  r += 1;
  const char* checkHeads[] = {"条件", "照査", "記号", "値", "", "許容値", "照査比 (-)", "判定"};
  for (lxw_col_t c = 0; c < 8; ++c) worksheet_write_string(ws, r, c, checkHeads[c], w.header());
  ++r;
  for (const CheckRow& row : calc.checkTable) {
    // The check table can hold rows for other criteria; only those of the calculation's own
    // criteria are listed, the same filter the summary applies.
    if (row.criteria != calc.criteria) continue;
    const CheckWords& words = checkWords(row.kind);
    const bool failed = row.verdict == RowVerdict::Fail || row.verdict == RowVerdict::NotEvaluated;
    worksheet_write_string(ws, r, 0, std::string(conditionWords(row.condition).japanese).c_str(), w.text());
    worksheet_write_string(ws, r, 1, checkText(row).c_str(), w.text());
    const std::string symbol =
        std::string(words.symbol) + (words.unit.empty() ? "" : " (" + std::string(words.unit) + ")");
    worksheet_write_string(ws, r, 2, symbol.c_str(), w.text());
    // A check that was not evaluated has no figures to show: dashes fill columns 3 to 6, and the
    // verdict is still written in column 7.
    if (row.evaluated) {
      writeNumber(ws, r, 3, row.value, w.number(words.decimals));
      worksheet_write_string(ws, r, 4, std::string(row.shownRelation()).c_str(), w.text());
      writeNumber(ws, r, 5, row.limit, w.number(words.decimals));
      writeNumber(ws, r, 6, row.ratio, w.number(3, failed));
    } else {
      for (lxw_col_t c = 3; c <= 6; ++c) worksheet_write_string(ws, r, c, "—", w.text());
    }
    worksheet_write_string(ws, r, 7, std::string(verdictWords(row.verdict).page).c_str(), w.text(failed));
    ++r;
  }
  worksheet_set_column(ws, 0, 0, 36, nullptr);
  worksheet_set_column(ws, 1, 2, 20, nullptr);
  worksheet_set_column(ws, 3, 7, 10, nullptr);
  worksheet_set_paper(ws, 9);
  worksheet_fit_to_pages(ws, 1, 0);
  // Excel replaces &A with the sheet's name, &P with the page and &N with the number of pages.
  worksheet_set_footer(ws, "&C&A  &P / &N");
}

}  // namespace

WorkbookBytes projectWorkbook(const Project& project, const ProjectSummary& summary,
                              const std::vector<Calculation>& calculations, const std::string& folder) {
  const WorkbookInfo info{"総括表 " + project.title.project, project.title.author, workbookTime(project.title.date)};
  return makeWorkbook(folder, info, [&](void* book) {
    auto* wb = static_cast<lxw_workbook*>(book);
    Writer w(wb);
    writeSummary(wb, w, project, summary);
    // Holds the summary sheet's name from the start, so a section called 総括表 gets the sheet 総括表(2)
    // rather than a duplicate name.
    std::set<std::string> used = {"総括表"};
    // Calculation i must belong to section i, as calculateProject returns them.
    for (std::size_t i = 0; i < calculations.size(); ++i)
      writeSection(wb, w, project.sections[i], calculations[i], used);
    return std::string();
  });
}

}  // namespace gw

#else

namespace gw {

// Keeps the same signature as the full version, so callers compile and link either way and learn
// from the message that there is no workbook.
WorkbookBytes projectWorkbook(const Project&, const ProjectSummary&, const std::vector<Calculation>&,
                              const std::string&) {
  return {{}, "this build writes no Excel workbooks (--xlsx): use the JSON or the CSV"};
}

}  // namespace gw

#endif
