#include "assets/diamonds_hud.hpp"

#include <stdexcept>
#include <string>

#include "app/math_util.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/ui/text.hpp"

namespace prism {

std::size_t DiamondsHUD::Checked(int index) {
    if (index < 0 || index >= PlayerAssetsCenter::COLOR_COUNT)
        throw std::out_of_range("DiamondsHUD: there is no colour " + std::to_string(index));
    return std::size_t(index);
}

void DiamondsHUD::UpdateDiamondText(int index) {
    const std::size_t i = Checked(index);
    Text& text = diamondTexts.at(i).Require();
    // A change made while the last one still runs starts from where that one stands.
    textTweens[i].Kill();
    const std::string shown = std::to_string(diamonds[i]);
    // The tween scrambles digits on its way: for a count that stays as it
    // is, that would flash random digits ("7") before the same "0" again.
    if (text.text() == shown) return;
    textTweens[i] = TweenText(text, shown, TEXT_ANIMATION_SECONDS, true, ScrambleMode::Numerals);
}

void DiamondsHUD::UpdateDiamondsTexts() {
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i) UpdateDiamondText(i);
}

void DiamondsHUD::SetDiamonds(int index, int value) {
    diamonds[Checked(index)] = value;
    UpdateDiamondText(index);
}

void DiamondsHUD::AddDiamonds(int index, int addition) {
    const std::size_t i = Checked(index);
    if (addition == 0) return;
    SetDiamonds(index, MathUtil::SaturatingAdd(diamonds[i], addition));
}

GameObject& DiamondsHUD::CreateAnimDiamond(int index, Vec3 position) {
    const TemplateRef& flying = animDiamonds.at(Checked(index));
    if (!flying) throw NullReferenceError("DiamondsHUD: no flying diamond of colour " + std::to_string(index));
    // Placed after the copy is made, so it keeps the turn its template gives it.
    GameObject& made = Instantiate(*flying, &gameObject());
    made.transform().SetPosition(position);
    return made;
}

Vec3 DiamondsHUD::DefaultPosition(int index) const {
    return animDiamondsDefaultPos.at(Checked(index)).Require().transform().position();
}

}  // namespace prism
