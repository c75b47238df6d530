// Opening a web address in the user's default browser: through the shell on
// Windows (so that a double-click on a program can show a page), with
// xdg-open on Linux where there is one.
#pragma once

#include <string>

namespace gw::platform {

// Starts the browser on `url` without waiting for it; false when there is
// no way to (no xdg-open) or the start failed.
bool openInBrowser(const std::string& url);

}  // namespace gw::platform
