// Tables of a document that the tests write themselves: each lies between
// the lines "<!-- generated: NAME -->" and "<!-- end generated: NAME -->",
// and a test fails when a fresh run no longer gives the same text. With
// GW_UPDATE_VERIFICATION_DOC=1 the test rewrites them instead.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gw::test {

struct GeneratedSection {
  std::string name;
  std::string fresh;
};

// Compares (or rewrites) the sections of docs/<document>; the failures name
// the first differing line and how to rewrite. A copy of the fresh sections
// goes beside the test executable as <document stem>_tables_<test suite>.md.
void expectDocumentSections(std::string_view document, const std::vector<GeneratedSection>& sections,
                            std::string_view rerunFilter);

// snprintf into a std::string, for table rows.
std::string formatted(const char* format, auto... values) {
  char buffer[256];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

}  // namespace gw::test
