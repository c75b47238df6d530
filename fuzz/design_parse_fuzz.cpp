// libFuzzer target: the design-file reader alone, fast.
//
// The input is the bytes of an answers file; after a first NUL byte come
// overrides NAME=VALUE, separated by NUL bytes (as for design_file_fuzz,
// whose corpus serves both). parseDesign, the one entry point of every
// companion program's design, must give what design_model works out: the
// design, bit for bit, or the one-line error in its exact form. And the
// dialogue itself, on the same bytes, reads the same 17 values to the same
// bits and forms the same derived values, or fails where the reader does.
#include <cstdint>
#include <string>
#include <string_view>

#include "design_file/design_file.h"
#include "design_model.h"
#include "driver/read_design_conditions.h"
#include "fuzz_check.h"
#include "model/fpu_control.h"
#include "textio/console_input.h"
#include "textio/report_channel.h"
#include "textio/run_error.h"

namespace {

using gw::fuzz::expect;

void expectDialogueAgrees(std::string_view answers, const gw::DesignInput& modelled) {
  gw::StringSink sink;
  gw::ReportChannel console(gw::ChannelKind::Console, sink);
  gw::ConsoleInput input(gw::stringSource(std::string(answers)));
  try {
    const gw::DesignConditions dc = gw::readDesignConditions(console, input);
    expect(modelled.ok(), "the dialogue reads a design where the reader fails", modelled.error);
    gw::fuzz::expectSameDesign({dc, ""}, modelled, answers);
  } catch (const gw::RunError& e) {
    expect(!modelled.ok(), "the dialogue fails where the reader reads a design", e.report());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fpu = gw::establishModelFpuControl();
  expect(fpu, "the x87 control word");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const gw::fuzz::DesignBytes in = gw::fuzz::splitDesignBytes(bytes);
  const gw::DesignInput got = gw::parseDesign("design.txt", in.answers, in.overrides);
  gw::fuzz::expectSameDesign(got, gw::fuzz::modelDesign("design.txt", in.answers, in.overrides), bytes);
  expectDialogueAgrees(in.answers, in.overrides.empty() ? got : gw::fuzz::modelDesign("design.txt", in.answers, {}));
  return 0;
}
