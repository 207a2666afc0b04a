/*
 * Builds the two ready-made settings and decides from its number whether a request fills.
 */
#include "platform/services/test_ad_settings.hpp"

namespace prism {

TestAdSettings TestAdSettings::Filling() { return TestAdSettings{}; }

TestAdSettings TestAdSettings::NotFilling() {
    TestAdSettings s;
    s.fill = Fill::Never;
    return s;
}

bool TestAdSettings::Fills(int requestNumber) const {
    switch (fill) {
        case Fill::Always:
        case Fill::AfterDelay: return true;
        case Fill::Never: return false;
        // Testing for a positive value first avoids a modulo by zero.
        case Fill::EveryNth: return fillEveryNth > 0 && requestNumber % fillEveryNth == 0;
    }
    return false;
}

}  // namespace prism
