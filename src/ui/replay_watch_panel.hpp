#pragma once
// The controls shown while a run is watched: its child "Panel" holds the
// title ("Watch"), the speed buttons "Speed1", "Speed2" and "Speed4"
// (1x, 2x, 4x) and "Export", which writes the run to a replay file
// (ReplayFile) and shows the file's name in `exportedText`; the pause
// button of the HUD pauses as in any run. Hidden in a run that is played,
// and when the watched run is over.
#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Text;

class ReplayWatchPanel : public Component {
public:
    static constexpr const char* PANEL_CHILD = "Panel";

    void OnClickSpeed1() { SetSpeed(1); }
    void OnClickSpeed2() { SetSpeed(2); }
    void OnClickSpeed4() { SetSpeed(4); }
    void OnClickExport();

    Ref<Text> exportedText;

    void Start() override;
    void OnDestroy() override;

private:
    void SetSpeed(int speed);
    void ShowPanel(bool shown);
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState currentState);

    Ref<GameController> gameController;
};

}  // namespace prism
