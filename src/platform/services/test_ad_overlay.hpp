#pragma once
// The view of one full-screen test ad (see TestAds): a panel in the
// network's colour over every canvas, naming the network, the kind of ad and
// the placement, with a countdown and a skip or close button. The panel
// catches every tap, as a real ad's screen does. Its object is kept across
// scene loads; TestAds drives it and removes it.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Button;
class TestAdNetwork;
class Text;

class TestAdOverlay : public Component {
public:
    // A new overlay at the top level of the running engine. A video can be
    // skipped (closed before its end); an interstitial is simply closed.
    static TestAdOverlay& Create(int id, const TestAdNetwork& network, std::string_view kind,
                                 std::string_view placement, bool video);

    int id() const { return id_; }
    // Shows the whole seconds left and whether the button closes or skips;
    // the button is hidden while the ad cannot be closed.
    void ShowCountdown(double secondsLeft, bool canClose, bool completed);

    Ref<Text> countdownText;
    Ref<Text> buttonLabel;
    Ref<Button> closeButton;

private:
    void OnClickClose();
    int id_ = 0;
    bool video_ = true;
    int shownSeconds_ = -1;
    int shownState_ = -1;
};

}  // namespace prism
