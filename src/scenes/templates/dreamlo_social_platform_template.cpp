/*
 * Describes one object that carries a DreamloBoardClient for each configured board and then the
 * DreamloSocialPlatform with its panel templates and pictures. Board settings are read when the
 * template is made and copied into the clients when the object is built.
 */
#include "scenes/templates/dreamlo_social_platform_template.hpp"

#include "platform/ui/sprite_registry.hpp"
#include "scenes/social_boards.hpp"
#include "scenes/templates/leaderboard_panel_layout.hpp"
#include "social/dreamlo_board_client.hpp"
#include "social/dreamlo_social_platform.hpp"

namespace prism {

TemplateRef DreamloSocialPlatformTemplate() {
    const SocialBoards& content = SocialBoards::Content();
    // The captures are by value: the build function holds its own copy of the boards and both
    // panel templates, so it doesn't depend on this function's locals when it runs later.
    return MakeTemplate("DreamloSocialPlatform", [content, tall = LeaderboardPanelTallTemplate(),
                                                  wide = LeaderboardPanelWideTemplate()](GameObject& o) {
        for (const SocialBoard& board : content.boards) {
            auto& client = o.AddComponent<DreamloBoardClient>();
            client.publicCode = board.publicCode;
            client.privateCode = board.privateCode;
            client.leaderboardName = board.title;
            // Only the exact text "off" stops replays from being sent; any other value, even an
            // empty one, leaves them on.
            client.sendsReplay = board.verify != "off";
            client.replayScenes = content.ScenesOf(board.id);
        }
        auto& platform = o.AddComponent<DreamloSocialPlatform>();
        platform.leaderboardPanelTemplateTall = tall;
        platform.leaderboardPanelTemplateWide = wide;
        // The game's own shapes stand for the platforms an entry came from.
        using P = DreamloSocialPlatform::SubPlatform;
        platform.subPlatformImageEntries = {{P::Default, SpriteRegistry::CIRCLE},
                                            {P::GamePemrik, SpriteRegistry::DIAMOND},
                                            {P::GamePlay, SpriteRegistry::STAR},
                                            {P::GameCenter, SpriteRegistry::ROUNDED_RECT}};
    });
}

}  // namespace prism
