#pragma once
// One level's button in the checkpoint selection screen: its label (also its
// sort key, a decimal integer), the level's description and road template,
// and three parts found by name when it is created: the label "Text", the
// selection frame "Border" and the lock "Locked". A locked button shows the
// lock and no label. A click is handed to the listener the screen sets.
#include <concepts>
#include <string>

#include "modes/check_point_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Image;
class Text;

class CheckPointButton : public Component {
public:
    static constexpr const char* TEXT_CHILD = "Text";
    static constexpr const char* BORDER_CHILD = "Border";
    static constexpr const char* LOCKED_CHILD = "Locked";

    class CheckPointButtonDelegate {
    public:
        virtual void OnCheckPointClicked(CheckPointButton& sender) = 0;

    protected:
        ~CheckPointButtonDelegate() = default;
    };

    // The listener of clicks, held as weakly as a Ref: it reads null once
    // the component that implements it is gone.
    class ClickListener {
    public:
        ClickListener() = default;
        ClickListener(std::nullptr_t) {}
        template <class C>
            requires std::derived_from<C, Component> && std::derived_from<C, CheckPointButtonDelegate>
        ClickListener(C* listener) : owner(listener), target(listener) {}
        CheckPointButtonDelegate* Get() const { return owner ? target : nullptr; }

    private:
        Ref<Component> owner;
        CheckPointButtonDelegate* target = nullptr;
    };

    CheckPointInfo checkPointInfo;
    std::string nameTextString;
    Ref<Image> locked;
    ClickListener OnClickDelegate;
    TemplateRef checkPointRoadTemplate;

    const std::string& checkPointName() const { return checkPointInfo.checkPointName; }
    float checkPointRawDistance() const { return checkPointInfo.rawDistance; }
    // The frame is shown.
    bool Selected() const;
    void SetSelected(bool selected);
    // The lock is hidden.
    bool IsUnloacked() const;
    // Shows the lock and hides the label when false; the other way round when true.
    void SetIsUnloacked(bool unlocked);

    void onClick();

    // A part missing is a NullReferenceError.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Text> nameText;
    Ref<Image> border;
};

}  // namespace prism
