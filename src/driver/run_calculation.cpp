#include "driver/run_calculation.h"

#include "calculation/calculation.h"
#include "driver/read_design_conditions.h"
#include "model/fpu_control.h"
#include "report/export_report.h"
#include "report/print_calculation.h"
#include "textio/console_output.h"
#include "textio/platform_io.h"
#include "textio/run_error.h"

namespace gw {

int runCalculation(ReportChannel& console, ConsoleInput& input, std::string& errorReport) {
  try {
    DesignConditions dc = readDesignConditions(console, input);
    const Calculation calc = calculate(dc);
    printCalculation(console, calc);
    exportReport(console, input, calc);
    return 0;
  } catch (const RunError& error) {
    errorReport = error.report();
    return 2;
  }
}

int runCalculation() {
  // The standard streams carry bytes unchanged, and a closed pipe on
  // standard output ends the run with the error report, not with a signal.
  platform::prepareStandardStreams();
  if (!establishModelFpuControl()) {
    writeStandardError("The floating-point unit refuses extended precision: the calculation cannot be made.\n");
    return 2;
  }
  StandardOutputSink sink;
  ReportChannel console(ChannelKind::Console, sink);
  ConsoleInput input(standardInputSource());
  std::string errorReport;
  int status = runCalculation(console, input, errorReport);
  if (status != 0) writeStandardError(errorReport);
  return status;
}

}  // namespace gw
