#pragma once
// The mode selection panel of the home scene: one mode card at a time,
// flipped by a swipe on the panel (left: next, right: previous) and by the
// next and previous buttons. A flip puts the card left behind in one
// container and the new card in the other and sets the trigger "Next" or
// "Prev" on the panel's animator, whose clips slide the new card into view.
// Each card is made once, on first use, and its loader learns the panel.
// Opening the panel makes the next button pulse four times.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Animator;
class Button;
class HomeController;
class SwipeRecognizer;
struct SwipeGesture;

class SelectGamePanel : public Component {
public:
    static constexpr const char* NEXT_TRIGGER = "Next";
    static constexpr const char* PREV_TRIGGER = "Prev";
    // The flip and home buttons, hidden once a card starts its mode.
    static constexpr const char* CONTROLS_CHILD = "Controls";
    static constexpr float PULSE_SCALE = 3;
    static constexpr float REST_SCALE = 1.5f;
    static constexpr float PULSE_HALF_SECONDS = 0.5f;
    static constexpr int PULSES = 4;

    Ref<HomeController> homeController;
    Ref<GameObject> leftContainer;
    Ref<GameObject> rightContainer;
    // The mode cards, index = card index.
    std::vector<TemplateRef> sceneItemTemplates;
    int currentItemIndex = 0;
    Ref<Button> nextButton;
    Ref<Button> prevButton;

    void NextScene();
    void PrevScene();
    void OnSwipe(const SwipeGesture& gesture);
    void OnClickHome();
    // The card, made on first use; null (logged) for an index without a template.
    GameObject* GetSceneItem(int index);
    void SetSceneItemParent(int sceneIndex, GameObject& parent);
    void ScaleNextButtonAnimFourTimes();
    void ScaleNextButtonAnimOnce(std::function<void()> callback);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Flip(int step, const char* trigger);
    void DetachCards(GameObject* container);
    void PulseFrom(int pulsesLeft);

    std::vector<Ref<GameObject>> sceneItems;
    Ref<Animator> anim;
    Ref<SwipeRecognizer> swipes;
};

}  // namespace prism
