/*
 * Exercises sliders, input fields and scroll views through both their own methods and simulated
 * pointer and key events. Each fixture builds one widget on a canvas whose units equal screen
 * pixels, and its listeners append to or count in fixture members that the tests then compare.
 * Expected positions follow from the rectangles given in SetUp, so changing a rectangle there
 * means working out the pointer coordinates in the tests again.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

class Sliders : public UITest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("UI");
        slider = &MakeImage("Bar", canvas->gameObject(), {100, 100}, {400, 20}).gameObject().AddComponent<Slider>();
        // Starts with no size; the slider lays it out, as the fill test shows.
        slider->fillRect = &MakeRect("Fill", slider->gameObject(), {0, 0}, {0, 0});
        slider->onValueChanged.Add(this, [this](float v) { changes.push_back(v); });
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(Sliders, ValueStaysInRange) {
    struct Case {
        float min, max, set, expected;
    };
    // The last two cases have the minimum above the maximum, and the value still has to land
    // between the two. One slider runs through the whole table, so a range can also be reversed
    // for a moment between setters: for {5, 10} the minimum becomes 5 while the maximum is still
    // 0.
    const Case cases[] = {
        {0, 1, 0.5f, 0.5f}, {0, 1, 2, 1},   {0, 1, -1, 0},   {0, 40, 12, 12}, {0, 40, 50, 40},
        {0, 0, 3, 0},       {5, 10, 0, 5},  {10, 0, 20, 10}, {10, 0, -3, 0},
    };
    for (const auto& c : cases) {
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(Sliders, RangeChangesCapTheValueAndNotify) {
    slider->SetMaxValue(40);
    slider->SetValue(30);
    // Drops the reports from the preparation, so that the list holds only what the range changes
    // cause.
    changes.clear();
    slider->SetMaxValue(20);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    slider->SetMaxValue(100);
    EXPECT_FLOAT_EQ(slider->value(), 20) << "raising the maximum leaves the value";
    // The value is already 20, so this call must add nothing; the single entry comes from lowering
    // the maximum to 20, which cut 30 down.
    slider->SetValue(20);
    EXPECT_EQ(changes, std::vector<float>{20}) << "only real changes are reported";
    slider->SetValueWithoutNotify(50);
    EXPECT_EQ(changes.size(), 1u);

    // NaN compares false with everything, so a plain range check could let it through. It must be
    // refused with a logged error, leaving the 50 set before.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a number"));

    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 13);
}

TEST_F(Sliders, FillAndPointerFollowTheValue) {
    slider->SetMaxValue(4);
    slider->SetValue(1);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    // The bar is 400 wide, so a quarter of it is a fill of 100 from the bar's left edge.
    ExpectRect(slider->fillRect->screenRect(), 100, 100, 100, 20);
    // A pointer three quarters along the bar, then dragged to its end and beyond.
    events().PointerDown(0, {400, 110});
    // x 400 is 300 into a bar that starts at 100 and is 400 wide: 0.75 of the range 0 to 4 gives
    // 3.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    events().PointerMove(0, {480, 110});
    events().PointerMove(0, {900, 110});
    events().PointerUp(0, {900, 110});
    // The bar ends at x 500, so a pointer at 900 must hold the value at the maximum.
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->interactable = false;
    // A tap at the left end would set the value to 0 if the slider still reacted.
    events().Tap({100, 110});
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

class InputFields : public UITest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("UI");
        field = &MakeImage("Name", canvas->gameObject(), {0, 0}, {300, 50}).gameObject().AddComponent<InputField>();
        label = &MakeRect("Text", field->gameObject(), {0, 0}, {300, 50}).gameObject().AddComponent<Text>();
        // The label covers the whole field, so it must not take the taps meant for the field's
        // image beneath it.
        label->raycastTarget = false;
        placeholder = &MakeRect("Placeholder", field->gameObject(), {0, 0}, {300, 50}).gameObject();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.Add(this, [this](const std::string& t) { ended.push_back(t); });
        field->onValueChanged.Add(this, [this](const std::string&) { ++changes; });
    }
    // A focused field ends its edit when the engine shuts down, after these members are gone.
    void TearDown() override { field->onEndEdit.Clear(); }
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<std::string> ended;
    int changes = 0;
};

TEST_F(InputFields, TapFocusesAndKeysEdit) {
    EXPECT_FALSE(events().TypeText("x")) << "no field has the keyboard yet";
    events().Tap({10, 10});
    ASSERT_EQ(events().focusedInputField(), field);
    EXPECT_TRUE(events().TypeText("Ren"));
    EXPECT_TRUE(events().TypeText("\xC3\xA9"));  // é
    EXPECT_EQ(field->text(), "Ren\xC3\xA9");
    EXPECT_EQ(label->text(), "Ren\xC3\xA9");
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_TRUE(events().Backspace());
    EXPECT_EQ(field->text(), "Ren") << "a two-byte character goes whole";
    EXPECT_TRUE(events().Enter());
    EXPECT_EQ(ended, std::vector<std::string>{"Ren"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(events().TypeText("x"));
    // One change each for "Ren", the accented letter and the backspace. Enter and the text typed
    // without focus add none.
    EXPECT_EQ(changes, 3);
}

TEST_F(InputFields, InputIsCheckedAndLimited) {
    field->characterLimit = 4;
    field->ActivateInputField();
    // Broken input is refused as a whole: the valid "ab" before the cut-off byte is not kept
    // either, or the text checked below would be longer.
    EXPECT_FALSE(field->AppendText("ab\xC3"));  // cut-off UTF-8
    EXPECT_FALSE(field->AppendText("\xC0\xAF"));  // overlong form
    EXPECT_TRUE(field->AppendText("a\tb\n\x7F"));
    EXPECT_EQ(field->text(), "ab") << "control characters are left out";
    // Two characters are already there, so only the Chinese one and the x fit; y and z are
    // dropped. The result is 4 characters in 6 bytes, and the call still returns true because
    // something was added.
    EXPECT_TRUE(field->AppendText("\xE4\xB8\xADxyz"));
    EXPECT_EQ(field->text(), "ab\xE4\xB8\xADx") << "the limit counts characters";
    EXPECT_FALSE(field->AppendText("q"));
    // Backspace returns false once the text is empty, which ends the loop.
    while (field->Backspace()) {
    }
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_FALSE(field->SetText("\xFF"));
    // SetText cuts text that is too long and accepts it, but refuses invalid UTF-8.
    EXPECT_TRUE(field->SetText("longer text"));
    EXPECT_EQ(field->text(), "long");
}

TEST_F(InputFields, FocusEndsOnTapElsewhereOrWhenDisabled) {
    int clicks = 0;
    MakeButton("Ok", canvas->gameObject(), {500, 0}, {100, 50}, &clicks);
    events().Tap({10, 10});
    events().TypeText("Bo");
    // One tap does two things: it ends the edit of the field and clicks the button, which spans x
    // 500 to 600.
    events().Tap({550, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"Bo"});
    EXPECT_EQ(events().focusedInputField(), nullptr);

    field->ActivateInputField();
    field->interactable = false;
    EXPECT_FALSE(events().TypeText("x")) << "a field that is not interactable takes no keys";
    field->gameObject().SetActive(false);
    // The first end came from the tap on the button and the second belongs to this later focus, so
    // hiding a focused field must not lose or repeat the report.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(events().focusedInputField(), nullptr);
}

// A view spanning x 100 to 300 and y 100 to 400 shows 300 units of a content 1000 high. The
// content hangs from the view's top edge, so raising its anchored y scrolls down. Each row's
// button records its index, which tells a test which row lay under a tap.
class ScrollViews : public UITest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("UI");
        RectTransform& view = MakeRect("Scroll", canvas->gameObject(), {100, 100}, {200, 300});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = CreateUIObject("Content", &view.gameObject()).GetComponent<RectTransform>();
        // Anchoring to both ends of the top edge makes the width follow the view, so a size delta
        // of 0 in x means the same width.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->content = content;
        // Ten rows of 100, the first at the top.
        for (int i = 0; i < 10; ++i) {
            auto& row = *CreateUIObject("Row", &content->gameObject()).GetComponent<RectTransform>();
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            row.SetSizeDelta({0, 100});
            row.SetAnchoredPosition({0, -100.0f * float(i)});
            auto& b = row.gameObject().AddComponent<Image>().gameObject().AddComponent<Button>();
            // The index is captured by value, since the loop variable is gone by the time a row is
            // clicked.
            b.onClick.Add(this, [this, i] { clicked.push_back(i); });
        }
    }
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViews, PositionRangeAndRows) {
    EXPECT_FLOAT_EQ(scroll->contentHeight(), 1000);
    EXPECT_FLOAT_EQ(scroll->viewportHeight(), 300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The view's top is at y 400, so this point is 50 down, inside the first row.
    events().Tap({200, 350});
    EXPECT_EQ(clicked, std::vector<int>{0});

    scroll->SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom: the content moves up by what does not fit, 1000 - 300 = 700. The
    // tap below is 250 down the view, so it hits 950 down the content, in row 9.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700);
    events().Tap({200, 150});
    EXPECT_EQ(clicked.back(), 9) << "the last row is at the bottom of the view";

    // A negative amount scrolls towards the top, and an excessive one stops there instead of
    // leaving a gap.
    scroll->ScrollBy(-10000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // At 200 high the content is shorter than the view, so there is no distance to scroll and the
    // position reads 1 whatever is set.
    content->SetSizeDelta({0, 200});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "short content stays at the top";
}

TEST_F(ScrollViews, DraggingScrollsInsteadOfClicking) {
    // The press starts on the first row's button, which would record a click if the drag did not
    // take the pointer over.
    events().PointerDown(0, {200, 350});
    events().PointerMove(0, {200, 380});
    events().PointerMove(0, {200, 500});
    events().PointerUp(0, {200, 500});
    EXPECT_TRUE(clicked.empty()) << "a drag is no tap";
    // The pointer rises from 350 to 500, and the content follows the full 150, the first small
    // move included.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3);
    // Twice the pixels per canvas unit: the same drag moves half as far.
    Screen::SetSize(2560, 1440);
    events().PointerDown(0, {400, 700});
    events().PointerMove(0, {400, 800});
    events().PointerUp(0, {400, 800});
    // The canvas scale is now 2, so 100 pixels are 50 units, added to the 150 from the first drag.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
}

}  // namespace
}  // namespace prism
