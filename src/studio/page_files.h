// The page of the studio, compiled into the program: its HTML, CSS and
// JavaScript (from src/studio/page, embedded by cmake/embed-files.cmake),
// and the example the studio starts from without a design file.
#pragma once

#include <span>
#include <string_view>

namespace gw::studio {

struct PageFile {
  std::string_view path;  // "/", "/studio.css", "/studio.js"
  std::string_view contentType;
  std::string_view bytes;
};

std::span<const PageFile> pageFiles();

// The bytes of examples/flat_backfill.txt.
std::string_view exampleDesignText();

}  // namespace gw::studio
