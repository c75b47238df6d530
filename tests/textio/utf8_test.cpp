#include "textio/utf8.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace gw {
namespace {

// Titles and names replaced as the JSON result writes them: nlohmann-json's
// replacement of each invalid character by U+FFFD is the reference.
TEST(Utf8, InvalidCharactersReplacedAsTheJsonResultReplacesThem) {
  const std::string cases[] = {
      "",
      "擁壁 No.3",
      "T\xFFitle",
      "\xE3\x81"
      "A",                    // cut short before an ASCII letter
      "\xE3\x81",             // cut short at the end
      "\xC0\x80",             // overlong
      "\xED\xA0\x80",         // a surrogate
      "\xF4\x90\x80\x80",     // beyond U+10FFFF
      "\xF0\x9F\x98\x80 ok",  // an emoji, valid
      "\x80\x80\xBF",         // stray continuation bytes
      "w\xFE.txt\xE2\x82",
  };
  for (const std::string& text : cases) {
    const std::string dumped = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    EXPECT_EQ(nlohmann::json::parse(dumped).get<std::string>(), validUtf8(text)) << dumped;
  }
}

}  // namespace
}  // namespace gw
