// Opening a web address in the user's default browser: through the shell on
// Windows (so that a double-click on a program can show a page), with
// xdg-open on Linux where there is one. Finding a Chromium-family browser
// that can print a page to PDF.
#pragma once

#include <string>
#include <string_view>

namespace gw::platform {

// Starts the browser on `url` without waiting for it; false when there is
// no way to (no xdg-open) or the start failed.
bool openInBrowser(const std::string& url);

// The first Chromium-family browser installed where this system keeps
// them, or "": on Linux chromium, chromium-browser, google-chrome,
// google-chrome-stable, microsoft-edge on PATH; on Windows Edge, then
// Chrome, in the program folders and the user's own.
std::string installedChromiumBrowser();

// What installedChromiumBrowser looked for, and what to install where it
// found none, for a message.
extern const std::string_view kChromiumBrowsersSought;
extern const std::string_view kChromiumBrowserToInstall;

}  // namespace gw::platform
