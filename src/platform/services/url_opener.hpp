#pragma once
// The system's URL opener: web pages open in the default browser. Only
// http and https addresses are opened; an Android store deep link
// ("market://details?id=…") opens in its web form, since this machine has no
// store app. Every address opened is kept in a list that tests read.
//
// Launching the browser is off until a program turns it on (the desktop
// edition does), so tests and the sim never start one.
#include <string>
#include <vector>

namespace prism {

class UrlOpener {
public:
    // False, with the reason logged, for an address that is not a plain
    // http(s) or store link (another scheme, spaces or control characters).
    static bool OpenURL(const std::string& url);
    // The addresses opened, in their final (web) form, oldest first.
    static const std::vector<std::string>& Opened();

    static void SetLaunchesBrowser(bool on);
    static bool LaunchesBrowser();
    static void Reset();

    // "market://details?id=X" → "https://play.google.com/store/apps/details?id=X";
    // any other text is returned as it is.
    static std::string WebFormOf(const std::string& url);
};

}  // namespace prism
