// The style sheet of the HTML report: a Japanese font list for Linux,
// Windows and macOS, tables of numbers in tabular figures, and print on A4
// portrait where no figure or table is cut across pages.
#pragma once

#include <string>

namespace gw::html {

std::string reportStyle();

}  // namespace gw::html
