// libFuzzer target: design files with named overrides, calculated.
//
// The input is the bytes of an answers file; after a first NUL byte come
// overrides NAME=VALUE, separated by NUL bytes. Reading gives what
// design_model works out (a design, or an error in its exact form); every
// design it accepts is calculated (under a criteria profile where the file
// or an override gives an input of one: the road's or the residential one,
// by the parity of the input's length), and its JSON result reads back to
// the same bits for every value (a NaN as a NaN). The calculation makes this
// target slow: design_parse_fuzz covers the reader alone, many times faster.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "design_file/design_file.h"
#include "design_model.h"
#include "fuzz_check.h"
#include "json/result_json.h"
#include "model/fpu_control.h"

namespace {

using gw::fuzz::expect;
using Json = nlohmann::ordered_json;
using FloatJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Every number of the written document, read back as a float, is the float
// the document was built from.
void expectSameNumbers(const Json& built, const FloatJson& read, const std::string& where) {
  switch (built.type()) {
    case Json::value_t::object:
      expect(read.is_object() && read.size() == built.size(), "object shape", where);
      for (const auto& [key, value] : built.items()) expectSameNumbers(value, read.at(key), where + "." + key);
      return;
    case Json::value_t::array:
      expect(read.is_array() && read.size() == built.size(), "array shape", where);
      for (std::size_t i = 0; i < built.size(); ++i) expectSameNumbers(built[i], read[i], where);
      return;
    case Json::value_t::number_float: {
      const float want = static_cast<float>(built.get<double>());
      expect(read.is_number(), "a number", where);
      const float got = read.get<float>();
      expect(std::bit_cast<std::uint32_t>(want) == std::bit_cast<std::uint32_t>(got), "the same bits", where);
      return;
    }
    default:
      expect(read == FloatJson::parse(built.dump(-1, ' ', false, Json::error_handler_t::replace)), "the same value",
             where);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fpu = gw::establishModelFpuControl();
  expect(fpu, "the x87 control word");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto [answers, overrides] = gw::fuzz::splitDesignBytes(bytes);
  const gw::DesignInput in = gw::parseDesign("design.txt", answers, overrides);
  gw::fuzz::expectSameDesign(in, gw::fuzz::modelDesign("design.txt", answers, overrides), bytes);
  if (!in.ok()) return 0;
  gw::CalculationOptions options;
  options.practice = in.practice;
  const gw::PracticeInputs& p = in.practice;
  if (p.gamma_w || p.KH_large || p.c_f || p.phi_f || p.gamma_f1 || p.gamma_f2 || p.D_f || p.sigma_ck)
    options.criteria = size % 2 == 0 ? gw::Criteria::Road : gw::Criteria::Residential;
  const gw::Calculation calc = gw::calculate(in.conditions, options);
  const std::vector<gw::Warning> warnings = gw::assessWarnings(calc);
  const gw::ResultSource source{"gravity-wall-report", "design.txt", overrides};
  const Json built = gw::resultJson(calc, warnings, source);
  const std::string text = gw::resultJsonText(calc, warnings, source);
  const FloatJson read = FloatJson::parse(text, nullptr, false);
  expect(!read.is_discarded(), "JSON that parses", text);
  expectSameNumbers(built, read, "");
  return 0;
}
