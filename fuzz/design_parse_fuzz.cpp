// libFuzzer target: the design-file reader alone, fast.
//
// The input is the bytes of an answers file; after a first NUL byte come
// overrides NAME=VALUE, separated by NUL bytes (as for design_file_fuzz,
// whose corpus serves both). parseDesign, the one entry point of every
// companion program's design, must give what design_model works out: the
// design and the inputs of the criteria profiles, bit for bit, or the
// one-line error in its exact form. And the dialogue itself, on the same
// bytes, reads the same 17 values to the same bits and forms the same
// derived values, or fails where the model does; then it reads the same
// answer to the report-file question and, after the answer 1, the same
// file name as the model takes.
#include <cstdint>
#include <optional>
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

void expectDialogueAgrees(std::string_view answers, const gw::fuzz::DialogueRead& modelled) {
  gw::StringSink sink;
  gw::ReportChannel console(gw::ChannelKind::Console, sink);
  gw::ConsoleInput input(gw::stringSource(std::string(answers)));
  try {
    const gw::DesignConditions dc = gw::readDesignConditions(console, input);
    expect(modelled.answers.ok(), "the dialogue reads a design where the model fails", modelled.answers.error);
    gw::fuzz::expectSameDesign({dc, {}, "", {}}, modelled.answers, answers);
  } catch (const gw::RunError& e) {
    expect(!modelled.answers.ok(), "the dialogue fails where the model reads a design", e.report());
    return;
  }
  // The report-file question, read as the calculator reads it.
  using Kind = gw::ListItem<std::int32_t>::Kind;
  const std::optional<gw::ListItem<std::int32_t>>& report = modelled.reportAnswer;
  try {
    const std::optional<std::int32_t> typed = input.readInteger();
    expect(report && report->kind != Kind::Error, "the dialogue reads a report-file answer where the model has none",
           answers);
    expect(typed ? report->kind == Kind::Value && report->value == *typed : report->kind == Kind::Null,
           "the report-file answer", answers);
  } catch (const gw::RunError& e) {
    expect(!report || report->kind == Kind::Error, "the dialogue fails at the report-file answer", e.report());
    return;
  }
  if (report->kind != Kind::Value || report->value != 1) return;
  constexpr int kNameWidth = 40;
  try {
    const std::string name = input.readText(kNameWidth);
    expect(modelled.fileNameLine.has_value(), "the dialogue reads a file name where the model has none", answers);
    std::string want(modelled.fileNameLine->substr(0, kNameWidth));
    want.resize(kNameWidth, ' ');
    expect(name == want, "the report file's name", answers);
  } catch (const gw::RunError& e) {
    expect(!modelled.fileNameLine, "the dialogue fails at the report file's name", e.report());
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
  expectDialogueAgrees(in.answers, gw::fuzz::modelDialogue("design.txt", in.answers));
  return 0;
}
