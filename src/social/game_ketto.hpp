#pragma once
// The web-portal edition's settings: the template of its ranking panel and
// the end of an ad-free period. On its first frame, while the local time is
// earlier than that date, ads are suppressed (the ad manager's flag); the
// rule only ever sets the flag, so an empty date or one in the past leaves it
// as it was. In the portal edition it also holds the portal's ranking
// service (SocialKettoPlatform), which the launch makes the active one.
//
// One instance, reachable through Instance; outside the portal edition it
// removes its object when created.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "social/social_ketto_platform.hpp"

namespace prism {



class GameKetto : public Component {
public:
    TemplateRef leaderBoardTemplate;
    // The ad-free period's end as a date text: "M/d/yyyy [h:mm:ss AM]" (the
    // game's culture) or "yyyy-MM-dd[THH:mm:ss]", local time.
    std::string noAdVersionLimitDateString;

    static GameKetto* Instance() { return instance.Get(); }

    // The earliest date-time (tick 0) for an empty text, else the parsed text;
    // none (logged) for a text that is not a date.
    std::optional<int64_t> noAdVersionLimit() const;

    // The portal's ranking service while this edition runs; null outside it.
    static SocialKettoPlatform* Platform();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<GameKetto> instance;
    std::unique_ptr<SocialKettoPlatform> platform;
};

}  // namespace prism
