/*
 * Runs the dialogue that saves a finished calculation: ask, read the answer, read a file name,
 * then open, write and close the file. Nothing is recalculated, and the file is not touched unless
 * the answer is 1.
 */
#include "report/export_report.h"

#include "report/report_file.h"
#include "report/report_text.h"
#include "textio/cp932.h"

namespace gw {

namespace {

constexpr LineLayout kTwoEmptyLines = layout("(/)");
constexpr LineLayout kPrompt = layout("(A, $)");

constexpr auto kQuestion = cp932("この計算をテキストファイルに出力しますか？(する時は1を入力。しない時は0を入力)");
constexpr auto kAskFileName = cp932("ファイル名を入力(.txt 忘れずに)");
constexpr auto kWritten = cp932("テキストファイルを作成しました");
constexpr auto kDeclined = cp932("戻ります");
static_assert(kQuestion.size() == 78 && kAskFileName.size() == 31);
static_assert(kWritten.size() == 30 && kDeclined.size() == 8);

constexpr int kFileNameWidth = 40;

// The typed name without its trailing blanks; leading blanks and every
// other byte stay.
std::string_view withoutTrailingBlanks(std::string_view text) {
  // For "a.txt  " the last non-blank is at index 4, so five characters are kept; a name of blanks
  // alone gives an empty view.
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

// The file's sections print from the console's calculation record.
void exportReport(ReportChannel& console, ConsoleInput& input, const Calculation& calc) {
  console.write(kTwoEmptyLines);
  console.write(kPrompt, {kQuestion.view()});
  // Starts as a refusal, so an answer that yields no integer counts as 0.
  std::int32_t answer = 0;
  if (std::optional<std::int32_t> typed = input.readInteger()) answer = *typed;
  if (answer != 1) {
    console.writeList({kDeclined.view()});
    return;
  }

  console.writeList({kAskFileName.view()});
  std::string fileName = input.readText(kFileNameWidth);
  // The view points into fileName, which must stay alive during this call; openReportFile makes
  // its own copy.
  ReportFile file = openReportFile(withoutTrailingBlanks(fileName));
  writeReport(file.channel(), calc);
  // Must come before the message: a failed last write or close ends the run here, so success is
  // not announced.
  closeReportFile(file);
  console.writeList({kWritten.view()});
}

}  // namespace gw
