#pragma once
// The web-portal edition's shared objects (GameKetto with its ranking panel,
// GameKettoBridge) and the ranking panel itself. Every edition creates the
// two objects; outside the portal edition they remove themselves.
#include <optional>
#include <string>

#include "platform/core/game_object.hpp"

namespace prism {

// The portal's settings, from content/social/portal.json.
inline constexpr const char* PORTAL_CONFIG = "social/portal.json";

// The hosting page's own ad-free date, in place of the content's (none: the content's).
void SetPortalNoAdDate(std::optional<std::string> date);

TemplateRef GameKettoTemplate();
TemplateRef GameKettoBridgeTemplate();
TemplateRef LeaderboardPanelKettoTemplate();

}  // namespace prism
