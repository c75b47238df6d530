// libFuzzer target: design files with named overrides.
//
// The input is the bytes of an answers file; after a first NUL byte come
// overrides NAME=VALUE, separated by NUL bytes. Whatever the bytes, reading
// gives a design or one of the errors in its exact form, never a crash; and
// on every design it accepts, the JSON result reads back to the same bits
// for every value (a NaN as a NaN).
#include <bit>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "design_file/design_file.h"
#include "fuzz_check.h"
#include "json/result_json.h"
#include "model/fpu_control.h"

namespace {

using gw::fuzz::expect;
using Json = nlohmann::ordered_json;
using FloatJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

const std::string kNames = "; the names are gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho";

// The forms an error may take: the file's, one answer's, one override's.
bool knownError(const std::string& error) {
  static const std::regex forms[] = {
      std::regex(R"(^design\.txt: ends after ([0-9]|1[0-6]) answers?; [A-Za-z_0-9, ]+ (is|are) missing$)"),
      std::regex(R"(^design\.txt:[1-9][0-9]*: the answer for [A-Za-z_0-9]+ \([^()]+\) is not a number: )"
                 R"((Bad real number|Bad infinity|Bad not-a-number|Zero repeat count|Repeat count overflow)$)"),
      std::regex(R"(^design\.txt:[1-9][0-9]*: the file begins with a UTF-8 byte order mark, which the calculator )"
                 R"(reads as part of the first answer: save the file without it$)"),
  };
  for (const std::regex& form : forms)
    if (std::regex_match(error, form)) return true;
  if (!error.ends_with(kNames)) return false;
  const std::string head = error.substr(0, error.size() - kNames.size());
  return std::regex_match(head, std::regex(R"(^[\s\S]*: (not NAME=VALUE|unknown name [\s\S]*|the value is missing|)"
                                           R"(the value is not a number: [A-Za-z -]+|)"
                                           R"([A-Za-z_0-9]+ is derived from the other values and cannot be set)$)"));
}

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
  const std::size_t nul = bytes.find('\0');
  std::vector<std::string> overrides;
  if (nul != std::string_view::npos) {
    std::string_view rest = bytes.substr(nul + 1);
    for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(end + 1))
      overrides.emplace_back(rest.substr(0, end));
    overrides.emplace_back(rest);
  }
  const gw::DesignInput in = gw::parseDesign("design.txt", bytes.substr(0, nul), overrides);
  if (!in.ok()) {
    expect(knownError(in.error), "an error of a known form", in.error);
    return 0;
  }
  const gw::Calculation calc = gw::calculate(in.conditions);
  const std::vector<gw::Warning> warnings = gw::assessWarnings(calc);
  const gw::ResultSource source{"gravity-wall-report", "design.txt", overrides};
  const Json built = gw::resultJson(calc, warnings, source);
  const std::string text = gw::resultJsonText(calc, warnings, source);
  const FloatJson read = FloatJson::parse(text, nullptr, false);
  expect(!read.is_discarded(), "JSON that parses", text);
  expectSameNumbers(built, read, "");
  return 0;
}
