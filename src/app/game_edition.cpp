/*
 * Gives each edition a fixed lower-case name; a value outside the enum reads as "desktop", which
 * is also the edition set by default.
 */
#include "app/game_edition.hpp"

namespace prism {

const char* GameEdition::Name(Edition edition) {
    switch (edition) {
        case Edition::Desktop: return "desktop";
        case Edition::Browser: return "browser";
        case Edition::Portal: return "portal";
        case Edition::Phone: return "phone";
    }
    return "desktop";
}

}  // namespace prism
