/*
 * Turns pointer and keyboard events into calls on UI controls. When a pointer goes down, it is
 * raycast against the draw list, the object tree is climbed to find a handler, and a slot
 * remembers the press and drag handlers until the pointer is lifted. Moves work from that slot
 * alone, while a release raycasts again to see whether it still leads to the pressed control.
 * Keyboard calls go to the one focused field, which a press elsewhere gives up.
 */
#include "platform/ui/ui_event_system.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {
namespace {
// The pointer id PressButton and Tap use, apart from real fingers.
constexpr int TAP_POINTER = -1;

// Climbs from the hit graphic's object to the root and returns the first enabled Selectable that
// `accept` takes; a null hit gives null. On one object the component order decides, and a disabled
// Selectable is passed over in favour of one further up.
template <class Accept>
Selectable* FindUp(Graphic* hit, Accept accept) {
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->IsDestroying() && accept(*s))
                return s;
    return nullptr;
}
}  // namespace

const char* UIEventSystem::PressResultName(PressResult result) {
    switch (result) {
        case PressResult::Pressed: return "pressed";
        case PressResult::Inactive: return "inactive";
        case PressResult::NotInteractable: return "not interactable";
        case PressResult::Covered: return "covered";
        case PressResult::Unreachable: return "unreachable";
    }
    return "unknown";
}

UIEventSystem& UIEventSystem::Current() { return Engine::Current().GetOrAddSystem<UIEventSystem>(); }

void UIEventSystem::PollInput() { Canvas::UpdateCanvases(); }

Graphic* UIEventSystem::Raycast(Vec2 position) {
    // Rebuilt for each query, since a callback between a press and its release may have changed
    // what is drawn.
    drawList_.Rebuild();
    const auto& items = drawList_.items();
    // Walks from the last drawn item to the first. The index is tested before it is decremented,
    // so the unsigned value stops cleanly at 0: three items are visited as 2, 1, 0.
    for (std::size_t i = items.size(); i-- > 0;) {
        const GraphicDrawItem& item = items[i];
        if (!item.graphic->raycastTarget || !item.screenRect.Contains(position)) continue;
        if (item.clipped && !item.clipRect.Contains(position)) continue;
        return item.graphic;
    }
    return nullptr;
}

// Also returns a control that is not interactable, so that it hides the handlers above it;
// PointerDown and PointerUp check IsInteractable themselves.
Selectable* UIEventSystem::HandlerOf(Graphic* hit) {
    return FindUp(hit, [](Selectable&) { return true; });
}

// Passes over controls that do not drag, so a press on a button inside a scroll rect can record
// the button as press and the scroll rect as drag.
Selectable* UIEventSystem::DragHandlerOf(Graphic* hit) {
    return FindUp(hit, [](Selectable& s) { return s.HandlesDrag() && s.IsInteractable(); });
}

// The id alone is not enough, because a free slot carries id 0, which a real pointer may also
// have.
UIEventSystem::Pointer* UIEventSystem::FindPointer(int id) {
    for (auto& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

bool UIEventSystem::PointerDown(int pointerId, Vec2 position) {
    // A second down for an id still held finishes the old press first, at its last known position,
    // so one id does not occupy two slots.
    if (Pointer* stale = FindPointer(pointerId)) PointerUp(pointerId, stale->last);
    Graphic* hit = Raycast(position);
    Selectable* handler = HandlerOf(hit);
    // The old field's edit ends before the new handler hears of the press; pressing the focused
    // field itself keeps the focus.
    if (InputField* f = focused_.Get(); f && f != handler) SetFocus(nullptr);
    // Recorded before the early returns, so a stroke that hits nothing or finds no free slot still
    // replaces what this id did before.
    RecordStrokeStart(pointerId, handler && handler->IsInteractable());
    if (!hit) return false;
    Pointer* slot = nullptr;
    for (auto& p : pointers_)
        if (!p.down) { slot = &p; break; }
    // More fingers than slots: the extra one is still caught by the UI, it just acts on nothing.
    if (!slot) return true;
    *slot = Pointer{pointerId, true, false, position, position, nullptr, DragHandlerOf(hit)};
    // For a handler that is not interactable `press` stays null, so the pointer is caught but its
    // release cannot click.
    if (handler && handler->IsInteractable()) {
        slot->press = handler;
        handler->pressed_ = true;
        // Called once the slot and pressed_ are set, so the callback sees the press in place.
        Engine::Current().Guard(handler, "OnPointerDown", [&] { handler->OnPointerDown(position); });
    }
    return true;
}

void UIEventSystem::RecordStrokeStart(int pointerId, bool onControl) {
    for (auto& s : strokeStarts_)
        if (s.id == pointerId) {
            s.onControl = onControl;
            return;
        }
    strokeStarts_[nextStrokeStart_] = {pointerId, onControl};
    nextStrokeStart_ = (nextStrokeStart_ + 1) % strokeStarts_.size();
}

bool UIEventSystem::StrokeBeganOnControl(int pointerId) const {
    for (const auto& s : strokeStarts_)
        if (s.id == pointerId) return s.onControl;
    return false;
}

void UIEventSystem::PointerMove(int pointerId, Vec2 position) {
    Pointer* p = FindPointer(pointerId);
    if (!p) return;
    // The delta runs from the previous event, but the threshold is measured from the start point,
    // so slow travel adds up: with a threshold of 10, three moves of 4 pixels in one direction
    // reach 4, 8 and 12, and the third starts the drag with a delta of 4.
    Vec2 delta = position - p->last;
    p->last = position;
    Selectable* drag = p->drag.Get();
    if (!p->dragging && drag && (position - p->start).Length() >= dragThreshold) {
        p->dragging = true;
        // A drag taken over by another control withdraws the press at once. When one control has
        // both roles it stays pressed until the release, where `dragging` rules out the click.
        if (Selectable* press = p->press.Get(); press && press != drag) {
            press->pressed_ = false;
            p->press = nullptr;
        }
    }
    // Tested at each move, so a control that stops being interactable in mid-drag gets no further
    // OnDrag.
    if (p->dragging && drag && drag->IsInteractable())
        Engine::Current().Guard(drag, "OnDrag", [&] { drag->OnDrag(position, delta); });
}

bool UIEventSystem::PointerUp(int pointerId, Vec2 position) {
    Pointer* p = FindPointer(pointerId);
    // An id without a slot, such as a finger beyond the tenth, only reports whether it was lifted
    // over the UI.
    if (!p) return Raycast(position) != nullptr;
    // The slot is copied and freed before the click runs, so a callback that feeds new events in
    // finds this pointer already up.
    Pointer done = *p;
    *p = Pointer{};
    Graphic* hit = Raycast(position);
    Selectable* press = done.press.Get();
    if (!press) return hit != nullptr;
    press->pressed_ = false;
    // Lifting over a different handler, or over none, clears the pressed state without a click,
    // even when the pointer moved less than the drag threshold.
    if (!done.dragging && HandlerOf(hit) == press && press->IsInteractable())
        Engine::Current().Guard(press, "OnPointerClick", [&] { press->OnPointerClick(); });
    return true;
}

// A click, if there is one, runs inside PointerUp before this returns; the result says only that a
// graphic was hit.
bool UIEventSystem::Tap(Vec2 position) {
    bool hit = PointerDown(TAP_POINTER, position);
    PointerUp(TAP_POINTER, position);
    return hit;
}

// Every refusal comes before the Tap, so a refused press changes neither the focus nor the
// recorded strokes.
UIEventSystem::PressResult UIEventSystem::PressButton(Button& button) {
    if (!button.isActiveAndEnabled() || button.IsDestroying()) return PressResult::Inactive;
    if (!button.interactable) return PressResult::NotInteractable;
    RectTransform* rt = button.rectTransform();
    if (!rt) return PressResult::Unreachable;
    Vec2 centre = rt->screenRect().center();
    // Only the centre counts: a button spanning x from -100 to 40 has its centre at -30 and is
    // unreachable, although part of it shows.
    if (!Rect(0, 0, float(Screen::width()), float(Screen::height())).Contains(centre)) return PressResult::Unreachable;
    Graphic* hit = Raycast(centre);
    if (!hit) return PressResult::Unreachable;
    // A hit on a child graphic of the button climbs to the button and passes; a graphic that leads
    // to another handler, or to none, covers it.
    if (HandlerOf(hit) != &button) return PressResult::Covered;
    Tap(centre);
    return PressResult::Pressed;
}

bool UIEventSystem::TypeText(std::string_view utf8) {
    InputField* f = focused_.Get();
    return f && f->AppendText(utf8);
}

bool UIEventSystem::Backspace() {
    InputField* f = focused_.Get();
    return f && f->Backspace();
}

bool UIEventSystem::Enter() {
    InputField* f = focused_.Get();
    if (!f) return false;
    f->Submit();
    return true;
}

// Both fields and the focus are updated before onEndEdit is raised, so a listener already sees the
// new state. Setting the field that has the focus returns early and raises nothing.
void UIEventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    focused_ = field;
    if (field) field->focused_ = true;
    if (old) {
        old->focused_ = false;
        Engine::Current().Guard(old, "onEndEdit", [old] { old->onEndEdit.Raise(old->text()); });
    }
}

}  // namespace prism
