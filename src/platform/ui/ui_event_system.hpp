#pragma once
// Pointer and keyboard input for the UI of the running engine.
//
// Pointer events carry screen positions in pixels from the bottom-left
// corner. An event goes to the topmost raycast-target graphic under the
// pointer (the last one in draw order, see GraphicDrawList, whose clip rectangle
// also holds the point); from there up the object tree, the first enabled
// Selectable handles it. A handler that is not interactable swallows the
// event without acting, exactly as a greyed-out button covers what lies below.
//
// A click is a pointer going down and up on the same interactable handler
// without dragging. Moving a pointer more than `dragThreshold` pixels from
// where it went down starts a drag: the nearest Slider or ScrollRect above
// the hit graphic follows it, and the press is cancelled (no click).
//
// The keyboard goes to the focused InputField (a tap focuses one, a tap
// elsewhere ends its edit).
#include <array>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/graphic_draw_list.hpp"

namespace prism {

class Button;
class Graphic;
class InputField;
class Selectable;

class UIEventSystem : public EngineSystem {
public:
    enum class PressResult { Pressed, Inactive, NotInteractable, Covered, Unreachable };
    static const char* PressResultName(PressResult result);

    static constexpr int MAX_POINTERS = 10;

    // The running engine's event system (added to it when missing).
    static UIEventSystem& Current();

    float dragThreshold = 10;

    // Lays out the canvases at the start of every frame, so the game reads
    // current positions.
    void PollInput() override;

    // True when the pointer landed on a raycast target (the UI took it).
    bool PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    bool PointerUp(int pointerId, Vec2 position);
    // Down and up at one position.
    bool Tap(Vec2 position);
    // True when this pointer's latest stroke (held now, or lifted) went down
    // on an interactable control. A gesture recognised from that stroke
    // belongs to the control, even once the control has hidden itself.
    bool StrokeBeganOnControl(int pointerId) const;
    // The topmost raycast target under the point, or null.
    Graphic* Raycast(Vec2 position);

    // Presses a button exactly as a tap at the centre of its rectangle would;
    // refused when its object is inactive, it is disabled or not interactable,
    // something else catches taps there, or nothing does (off screen, no
    // raycast target).
    PressResult PressButton(Button& button);

    // Keyboard input for the focused field; false when no field took it.
    bool TypeText(std::string_view utf8);
    bool Backspace();
    bool Enter();
    InputField* focusedInputField() const { return focused_.Get(); }
    // Moves the focus (null: none); the field losing it ends its edit.
    void SetFocus(InputField* field);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vec2 start;
        Vec2 last;
        Ref<Selectable> press;
        Ref<Selectable> drag;
    };
    struct StrokeStart {
        int id = 0;
        bool onControl = false;
    };
    Pointer* FindPointer(int id);
    void RecordStrokeStart(int pointerId, bool onControl);
    static Selectable* HandlerOf(Graphic* hit);
    static Selectable* DragHandlerOf(Graphic* hit);

    GraphicDrawList drawList_;
    std::array<Pointer, MAX_POINTERS> pointers_{};
    // One entry per pointer id seen, the oldest replaced when full.
    std::array<StrokeStart, MAX_POINTERS> strokeStarts_{};
    std::size_t nextStrokeStart_ = 0;
    Ref<InputField> focused_;
};

}  // namespace prism
