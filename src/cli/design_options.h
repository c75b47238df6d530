// The options of gravity-wall-design as its command line gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/check_words.h"

namespace gw {

inline constexpr std::int64_t kDefaultMaxDesigns = 10'000'000;

struct DesignOptions {
  std::string design;
  std::vector<std::string> overrides;
  std::vector<std::string> vary;
  std::optional<std::string> csv, minimize, answers, chart, xlsx;
  // A table of standard sections: the heights, and its outputs beside the
  // CSV and the sheet.
  std::optional<std::string> standardSections, json, figure, project;
  bool noHeelTension = false;
  Criteria criteria = Criteria::Classic;
  unsigned jobs = 0;
  std::int64_t maxDesigns = kDefaultMaxDesigns;  // signed, so that a negative one is seen and refused
};

}  // namespace gw
