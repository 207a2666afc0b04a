#pragma once
// The leaderboard screen's name editor: an input holding the display name
// and a confirm button that hides the panel and hands the input's text
// (whatever it is, also empty) to `onPlayerNameChanged`.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class InputField;

class EditPlayerNamePanel : public Component {
public:
    std::function<void(const std::string& name)> onPlayerNameChanged;
    Ref<InputField> inputField;

    // Puts the name into the input and shows the panel.
    void ShowEditPlayername(const std::string& playerName);
    void ClosePanel();
    void OnClickConfirm();
};

}  // namespace prism
