/*
 * Keeps three counters, writes them into one rich-text string and can count them step by step
 * towards targets. StartCountTo only stores the targets; Update then measures the time and
 * CountStep moves the values, raises the events and controls the sound. The optional countTarget
 * is the single sign that a count is running, and handlers may change it during a step.
 */
#include "ui/pickup_text.hpp"

#include <charconv>
#include <stdexcept>

#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// Indexed by colour. The leading spaces of the second and third tags separate the numbers.
constexpr std::array<const char*, PickupText::COLOR_COUNT> OPENING_TAGS = {
    "<color=red>", "  <color=yellow>", "  <color=blue>"};
constexpr const char* CLOSING_TAG = "</color>";

void AppendNumber(std::string& out, int value) {
    // Sixteen characters are enough for a 32-bit int, which needs at most eleven with its sign.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, std::size_t(result.ptr - digits));
}

std::size_t Checked(int index) {
    if (index < 0 || index >= PickupText::COLOR_COUNT)
        throw std::out_of_range("PickupText: there is no colour " + std::to_string(index));
    return std::size_t(index);
}

}  // namespace

void PickupText::SetPickup(int index, int value) {
    // Checked throws before anything is written, so a bad index leaves values and text as they
    // were.
    pickups[Checked(index)] = value;
    UpdateText();
}

void PickupText::SetPickupsAndUpdate(std::span<const int> values) {
    if (values.size() != pickups.size())
        throw std::invalid_argument("PickupText: " + std::to_string(values.size()) + " values for " +
                                    std::to_string(COLOR_COUNT) + " colours");
    std::copy(values.begin(), values.end(), pickups.begin());
    UpdateText();
}

void PickupText::StartCountTo(const Values& newPickup) {
    countTarget = newPickup;
    // The first step comes a full interval after the start, also when this replaces a running
    // count.
    countTimer = 0;
}

bool PickupText::StopCounting() {
    if (!countTarget) return false;
    countTarget.reset();
    StopCountingSound();
    return true;
}

void PickupText::UpdateText() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) {
        // Reported once only, since a running count calls this at each step.
        if (!reportedNoText) Log::Error(Describe() + ": no Text on its object; the counters are not shown");
        reportedNoText = true;
        return;
    }
    textBuffer.clear();
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        textBuffer += OPENING_TAGS[i];
        AppendNumber(textBuffer, pickups[i]);
        textBuffer += CLOSING_TAG;
    }
    text->SetText(textBuffer);
}

void PickupText::Update() {
    if (!countTarget) return;
    countTimer += Time::deltaTime();
    if (countTimer < countInterval) return;
    // Restarts from 0 instead of carrying the surplus over, so one Update makes at most one step:
    // a frame of 0.12 s at an interval of 0.05 s still moves each value by 1.
    countTimer = 0;
    CountStep();
}

void PickupText::CountStep() {
    // A copy, because a handler of onCounting may clear or replace countTarget while the loop
    // still reads the targets. From 5, 0, 2 to 3, 1, 2 the steps give 4, 1, 2 and then 3, 1, 2;
    // the third step moves nothing and ends the count.
    const Values targets = *countTarget;
    bool moved = false;
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        if (pickups[i] == targets[i]) continue;
        pickups[i] += pickups[i] > targets[i] ? -1 : 1;
        moved = true;
        onCounting.Raise(int(i), pickups[i], targets[i]);
    }
    UpdateText();
    // A handler may have stopped (or restarted) the count.
    if (countTarget != targets) return;
    // Reached only if the count is still on, so the sound does not start again after a handler has
    // stopped it.
    if (moved) {
        PlayCountingSound();
        return;
    }
    // Cleared before the event, so that a handler sees the count as ended and can start a new one
    // that is not wiped afterwards.
    countTarget.reset();
    StopCountingSound();
    onCountingFinished.Raise();
}

void PickupText::PlayCountingSound() {
    AudioSource* sound = gameObject().GetComponent<AudioSource>();
    // Started only when silent; a Play at each step would restart the clip over and over.
    if (sound && AudioManager::SoundVolume() > 0 && !sound->isPlaying()) sound->Play();
}

void PickupText::StopCountingSound() {
    if (AudioSource* sound = gameObject().GetComponent<AudioSource>()) sound->Stop();
}

}  // namespace prism
