/*
 * Joins the echo of the conditions and the calculation sections into one report, for a file or for
 * a string.
 */
#include "report/report_text.h"

#include "report/conditions_echo.h"
#include "report/print_calculation.h"

namespace gw {

void writeReport(ReportChannel& file, const Calculation& calc) {
  writeConditionsEcho(file, calc.conditions);
  printCalculation(file, calc);
}

std::string reportFileText(const Calculation& calc) {
  StringSink sink;
  // The channel kind matters: sections ask for it and choose wording by it, such as the e caption.
  ReportChannel file(ChannelKind::ReportFile, sink);
  writeReport(file, calc);
  return sink.bytes();
}

}  // namespace gw
