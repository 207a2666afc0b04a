/*
 * Builds the screen of one full-screen test ad and keeps its countdown and button current. Create
 * assembles a canvas, a panel, text lines and a button, then gives the component references to the
 * parts that change later. TestAds passes the remaining time to ShowCountdown, which rewrites
 * texts only when the visible result differs. A press on the button goes back to TestAds by id, so
 * closing and removal are decided there.
 */
#include "platform/services/test_ad_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

const Color TEXT_COLOR = Color::white();
const Color BUTTON_COLOR{0.1f, 0.1f, 0.1f, 0.85f};

// Both anchors take the same point, so the size delta is the element's own size.
RectTransform& Place(GameObject& o, Vec2 anchor, Vec2 size) {
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    return rt;
}

// The box is half as tall again as the font: size 96 gives 144. Raycasts are off, so the label
// over the close button does not take its taps.
Text& AddLine(GameObject& parent, const char* name, float anchorY, int fontSize, std::string_view text) {
    GameObject& o = CreateUIObject(name, &parent);
    Place(o, {0.5f, anchorY}, {1600, float(fontSize) * 1.5f});
    auto& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.richText = false;
    t.color = TEXT_COLOR;
    t.raycastTarget = false;
    t.SetText(text);
    return t;
}

}  // namespace

TestAdOverlay& TestAdOverlay::Create(int id, const TestAdNetwork& network, std::string_view kind,
                                     std::string_view placement, bool video) {
    GameObject& root = CreateUIObject("TestAd", nullptr);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = TestAds::OVERLAY_SORTING_ORDER;
    root.AddComponent<CanvasScaler>();

    GameObject& panel = CreateUIObject("Panel", &root);
    auto& panelRect = *panel.GetComponent<RectTransform>();
    // Opposite corners with a zero size delta stretch the panel over the whole canvas.
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    panel.AddComponent<Image>().color = network.color();

    AddLine(panel, "Title", 0.78f, 96, "TEST AD");
    AddLine(panel, "Network", 0.62f, 56, network.name() + " \xC2\xB7 " + std::string(kind));
    AddLine(panel, "Placement", 0.52f, 40, "placement: " + (placement.empty() ? std::string("(none)") : std::string(placement)));
    Text& countdown = AddLine(panel, "Countdown", 0.36f, 64, "");

    GameObject& buttonObject = CreateUIObject("CloseButton", &panel);
    Place(buttonObject, {0.9f, 0.9f}, {240, 100});
    buttonObject.AddComponent<Image>().color = BUTTON_COLOR;
    auto& button = buttonObject.AddComponent<Button>();
    Text& label = AddLine(buttonObject, "Label", 0.5f, 44, "Close");
    // AddLine made the label 1600 wide; this cuts it to the button's size.
    label.gameObject().GetComponent<RectTransform>()->SetSizeDelta({240, 100});

    auto& overlay = root.AddComponent<TestAdOverlay>();
    overlay.id_ = id;
    overlay.video_ = video;
    overlay.countdownText = &countdown;
    overlay.buttonLabel = &label;
    overlay.closeButton = &button;
    button.onClick.Add(&overlay, &TestAdOverlay::OnClickClose);
    DontDestroyOnLoad(root);
    return overlay;
}

void TestAdOverlay::ShowCountdown(double secondsLeft, bool canClose, bool completed) {
    // Rounds up, so 4.2 seconds left shows 5, and 0 appears only once the time is up.
    const int seconds = int(std::ceil(std::max(0.0, secondsLeft)));
    // Packs both flags into 0 to 3. The initial -1 matches none of these, so the first call writes
    // everything.
    const int state = (canClose ? 1 : 0) + (completed ? 2 : 0);
    if (seconds == shownSeconds_ && state == shownState_) return;
    if (Text* text = countdownText.Get()) {
        if (completed)
            text->SetText(video_ ? "Ad watched" : "");
        else if (!video_)
            text->SetText(std::to_string(seconds) + " s");
        else
            text->SetText("Ad ends in " + std::to_string(seconds) + " s");
    }
    // A running skippable video has state 1 and reads "Skip"; at its end the state is 3 and it
    // reads "Close".
    if (state != shownState_) {
        if (Button* button = closeButton.Get()) button->gameObject().SetActive(canClose);
        if (Text* label = buttonLabel.Get()) label->SetText(video_ && !completed ? "Skip" : "Close");
    }
    shownSeconds_ = seconds;
    shownState_ = state;
}

// The call may destroy this overlay's object, so nothing here uses a member after it.
void TestAdOverlay::OnClickClose() { TestAds::PressClose(id_); }

}  // namespace prism
