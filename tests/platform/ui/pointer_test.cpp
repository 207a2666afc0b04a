/*
 * Sends taps, presses and direct button requests through the UI event system and checks who
 * receives them. The fixture's two overlapping buttons count their clicks in clicksA and clicksB,
 * so a test can tell a tap that was delivered from one that was swallowed or missed. Depth follows
 * the object tree within a canvas and the sorting order between canvases. The last two tests also
 * rebuild a GraphicDrawList, which lists graphics in that same tree order together with their
 * clipping.
 */
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/ui/graphic_draw_list.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

// Two buttons overlapping in x 150..200: A (0..200) below, B (150..350) drawn over it.
class Pointers : public UITest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("UI");
        a = &MakeButton("A", canvas->gameObject(), {0, 0}, {200, 100}, &clicksA);
        b = &MakeButton("B", canvas->gameObject(), {150, 0}, {200, 100}, &clicksB);
    }
    Canvas* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

// x 175 lies inside both buttons and must reach B alone, while x 50 lies only inside A.
TEST_F(Pointers, TopmostTargetGetsTheTap) {
    EXPECT_TRUE(events().Tap({175, 50}));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    events().Tap({50, 50});
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(events().Tap({500, 500})) << "nothing there";
    EXPECT_EQ(clicksA + clicksB, 2);
}

TEST_F(Pointers, NotInteractableSwallowsAndInactiveIsSkipped) {
    b->interactable = false;
    EXPECT_TRUE(events().Tap({175, 50}));
    EXPECT_EQ(clicksA + clicksB, 0) << "a greyed-out button covers what lies below";
    b->interactable = true;
    // This switches off the Button component only. The Image on the same object remains a target,
    // so the tap stops there and does not fall through to A.
    b->SetEnabled(false);
    events().Tap({175, 50});
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(clicksA, 0) << "B's image still catches the tap";
    b->gameObject().SetActive(false);
    events().Tap({175, 50});
    EXPECT_EQ(clicksA, 1) << "an inactive object is not there at all";
}

TEST_F(Pointers, NonTargetsLetTapsThroughAndChildrenBubbleUp) {
    // Created last, the overlay lies above both buttons and would take the tap if it were a
    // raycast target.
    Image& overlay = MakeImage("Overlay", canvas->gameObject(), {0, 0}, {400, 100});
    overlay.raycastTarget = false;
    events().Tap({175, 50});
    EXPECT_EQ(clicksB, 1);
    // A label on the button is hit first and hands the tap to its button.
    auto& label = MakeRect("Label", b->gameObject(), {100, 0}, {100, 100}).gameObject().AddComponent<Text>();
    events().Tap({300, 50});
    EXPECT_EQ(clicksB, 2);
    EXPECT_EQ(events().Raycast({300, 50}), &label);
}

TEST_F(Pointers, CanvasSortOrderDecidesAcrossCanvases) {
    // Sorted above the main canvas.
    Canvas& popup = MakeCanvas("Popup", 5);
    int popupClicks = 0;
    MakeButton("Close", popup.gameObject(), {0, 0}, {100, 100}, &popupClicks);
    events().Tap({50, 50});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicksA, 0);
    // Sorted below: the main canvas is on top.
    popup.sortingOrder = -1;
    events().Tap({50, 50});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(Pointers, ClickNeedsDownAndUpOnTheSameButton) {
    events().PointerDown(0, {50, 50});
    EXPECT_TRUE(a->isPressed());
    // The release lands on B, so neither button counts a click, yet A still has to drop its
    // pressed state.
    events().PointerUp(0, {300, 50});
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(clicksA + clicksB, 0);

    // Two fingers at once, each on its own button.
    events().PointerDown(1, {50, 50});
    events().PointerDown(2, {300, 50});
    events().PointerUp(2, {300, 50});
    events().PointerUp(1, {50, 50});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(Pointers, PressButtonActsLikeATap) {
    using R = UIEventSystem::PressResult;
    EXPECT_EQ(events().PressButton(*a), R::Pressed);
    EXPECT_EQ(clicksA, 1);

    a->interactable = false;
    EXPECT_EQ(events().PressButton(*a), R::NotInteractable);
    a->interactable = true;

    GameObject& holder = GameObject::Create("Holder", &canvas->gameObject());
    int hiddenClicks = 0;
    Button& hidden = MakeButton("Hidden", holder, {600, 0}, {100, 100}, &hiddenClicks);
    // Only the parent is switched off; the button's own active flag is untouched, and the press is
    // still refused as Inactive.
    holder.SetActive(false);
    EXPECT_EQ(events().PressButton(hidden), R::Inactive);
    holder.SetActive(true);

    // A's centre (100, 50) lies outside B, so A is reachable; cover it with a panel.
    MakeImage("Panel", canvas->gameObject(), {0, 0}, {120, 100});
    EXPECT_EQ(events().PressButton(*a), R::Covered);

    hidden.rectTransform()->SetAnchoredPosition({2000, 0});
    EXPECT_EQ(events().PressButton(hidden), R::Unreachable) << "off the screen";
    hidden.rectTransform()->SetAnchoredPosition({600, 0});
    hidden.gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events().PressButton(hidden), R::Unreachable) << "nothing there catches taps";

    // A's single click dates from the first call, so none of the refused presses ran a handler.
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_STREQ(UIEventSystem::PressResultName(R::Covered), "covered");
}

TEST_F(Pointers, HandlerFaultsAreLoggedAndDestructionIsSafe) {
    // This handler is added after the one that counts clicks, so the count of 1 shows that the
    // exception did not undo or prevent earlier handlers.
    a->onClick.Add(this, [] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(events().Tap({50, 50}));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(clicksA, 1) << "handlers before the failing one ran";

    b->onClick.Add(this, [this] { Destroy(b->gameObject()); });
    events().Tap({300, 50});
    // The button must refuse taps as soon as Destroy is called, before a frame has run, and still
    // after one has.
    EXPECT_FALSE(events().Tap({300, 50})) << "an object being destroyed takes no more taps";
    engine.Frame(0.02f);
    EXPECT_FALSE(events().Tap({300, 50}));
    EXPECT_EQ(clicksB, 1);
}

TEST_F(Pointers, MaskClipsDrawingAndHits) {
    RectTransform& viewport = MakeRect("Viewport", canvas->gameObject(), {400, 0}, {100, 100});
    viewport.gameObject().AddComponent<RectMask>();
    int rowClicks = 0;
    // The row spans y 80 to 130 but the viewport ends at 100, so y 120 hits only the clipped part
    // and y 90 the visible one.
    Button& row = MakeButton("Row", viewport.gameObject(), {0, 80}, {100, 50}, &rowClicks);
    events().Tap({450, 120});
    EXPECT_EQ(rowClicks, 0) << "the part outside the viewport is clipped away";
    events().Tap({450, 90});
    EXPECT_EQ(rowClicks, 1);

    GraphicDrawList list;
    list.Rebuild();
    const GraphicDrawItem* item = nullptr;
    for (const auto& i : list.items())
        if (i.graphic == row.gameObject().GetComponent<Image>()) item = &i;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    ExpectRect(item->clipRect, 400, 0, 100, 100);
    // The item keeps its full, uncut rectangle; clipping is passed separately in clipRect for the
    // reader of the list to apply.
    ExpectRect(item->screenRect, 400, 80, 100, 50);
}

TEST_F(Pointers, DrawListOrderAndContents) {
    Image& child = MakeImage("Child", a->gameObject(), {10, 10}, {20, 20});
    child.sprite = "icon";
    child.color = {1, 0, 0, 0};
    GraphicDrawList list;
    list.Rebuild();
    ASSERT_EQ(list.items().size(), 3u);
    // Parent, then its children, then the next sibling.
    EXPECT_EQ(list.items()[0].graphic, a->gameObject().GetComponent<Image>());
    EXPECT_EQ(list.items()[1].image, &child);
    EXPECT_EQ(list.items()[2].graphic, b->gameObject().GetComponent<Image>());
    EXPECT_EQ(list.items()[1].order, 1);
    EXPECT_EQ(list.items()[1].image->sprite, "icon");
    EXPECT_EQ(list.items()[1].color.a, 0) << "transparent graphics are listed too";
    ExpectRect(list.items()[1].screenRect, 10, 10, 20, 20);
    EXPECT_FLOAT_EQ(list.items()[1].scale, 1);
    child.SetEnabled(false);
    // The list is a snapshot, so disabling the image shows up only after another Rebuild().
    list.Rebuild();
    EXPECT_EQ(list.items().size(), 2u);
}

}  // namespace
}  // namespace prism
