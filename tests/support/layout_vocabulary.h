// Every layout string the program writes with, for the tests and the fuzz
// target of the layout parser.
#pragma once

#include <string_view>

namespace gw::testing {

inline constexpr std::string_view kLayoutVocabulary[] = {
    "(/)",
    "(A)",
    "(A, $)",
    "(A, /)",
    "(5X, A)",
    "(3X, A, 1X, 7F12.5)",
    "(5X, A, F12.5)",
    "(5X, A, F12.5, A)",
    "(5x, A, F12.5, A)",
    "(5X, A, F10.2, A)",
    "(6X, A, 15A10)",
    "(5X, I3, 15F10.4)",
    "(15X, A, I3, A)",
    "(15X, A, F10.4, A)",
    "(5X, A10, F10.5, 10X, F10.5, 10X, F10.5)",
    "(5X, A10, 6F10.5)",
    "(5X, A10, 10X, F10.5, 10X, F10.5, 10X, F10.5)",
    "(5X, A10, 2F10.5, 20X, 2F10.5)",
    "(5X, A, F10.5, A10)",
    "(5X, A, F10.5)",
    "(5X, F10.3, A, F10.3, A)",
    "(5X, F10.3, A)",
    "(5X, A, F7.3)",
    "(5X, A, F6.3)",
};

}  // namespace gw::testing
