#include "support/generated_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gw::test {
namespace {

// The first line where two texts part, numbered from 1, with both versions.
std::string firstDifference(std::string_view want, std::string_view got) {
  std::istringstream a{std::string(want)}, b{std::string(got)};
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "no difference";
    if (!moreA || !moreB || x != y)
      return "line " + std::to_string(line) + "\n  fresh run: " + (moreA ? x : "(none)") +
             "\n  document:  " + (moreB ? y : "(none)");
  }
}

std::string beginMarker(std::string_view name) { return "<!-- generated: " + std::string(name) + " -->\n"; }
std::string endMarker(std::string_view name) { return "<!-- end generated: " + std::string(name) + " -->"; }

}  // namespace

void expectDocumentSections(std::string_view document, const std::vector<GeneratedSection>& sections,
                            std::string_view rerunFilter) {
  const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path copyPath = build / (std::filesystem::path(document).stem().string() + "_tables.md");
  std::ofstream copy(copyPath, std::ios::binary);
  for (const auto& s : sections) copy << beginMarker(s.name) << s.fresh << endMarker(s.name) << "\n\n";

  const std::filesystem::path path = std::filesystem::path(GW_SOURCE_DIR) / "docs" / document;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();

  const char* flag = std::getenv("GW_UPDATE_VERIFICATION_DOC");
  const bool update = flag != nullptr && std::string_view(flag) == "1";
  for (const auto& s : sections) {
    const std::size_t begin = doc.find(beginMarker(s.name));
    ASSERT_NE(std::string::npos, begin) << path << " lacks the line " << beginMarker(s.name);
    const std::size_t from = begin + beginMarker(s.name).size();
    const std::size_t to = doc.find(endMarker(s.name), from);
    ASSERT_NE(std::string::npos, to) << path << " lacks the line " << endMarker(s.name);
    if (update) {
      doc.replace(from, to - from, s.fresh);
    } else {
      const std::string_view current = std::string_view(doc).substr(from, to - from);
      EXPECT_TRUE(s.fresh == current) << "The table '" << s.name << "' of docs/" << document
                                      << " no longer matches a fresh run, at " << firstDifference(s.fresh, current)
                                      << "\nReview the change (the fresh tables are in " << copyPath.string()
                                      << "), then rewrite the document's tables with\n"
                                      << "  GW_UPDATE_VERIFICATION_DOC=1 <build>/gravity_wall_tests --gtest_filter="
                                      << rerunFilter;
    }
  }
  if (update) {
    std::ofstream out(path, std::ios::binary);
    out << doc;
    ASSERT_TRUE(out) << "cannot write " << path;
  }
}

}  // namespace gw::test
