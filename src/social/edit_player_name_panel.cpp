/*
 * Fills the input with the current name and shows the panel; confirming hands the edited text to
 * the owner's callback.
 */
#include "social/edit_player_name_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/input_field.hpp"

namespace prism {

void EditPlayerNamePanel::ShowEditPlayername(const std::string& playerName) {
    if (InputField* input = inputField.Get()) {
        // SetText returns false for text it refuses, and the input is then cleared so that no
        // earlier name stays in it.
        if (!input->SetText(playerName)) {
            Log::Warning(Describe() + ": the name is not well-formed UTF-8; the input starts empty");
            input->SetText("");
        }
    } else {
        Log::Error(Describe() + ": no inputField; the name cannot be edited");
    }
    gameObject().SetActive(true);
}

void EditPlayerNamePanel::ClosePanel() { gameObject().SetActive(false); }

void EditPlayerNamePanel::OnClickConfirm() {
    // Hidden before the callback runs, so a handler that opens the panel again leaves it open.
    ClosePanel();
    const InputField* input = inputField.Get();
    if (onPlayerNameChanged) onPlayerNameChanged(input ? input->text() : std::string());
}

}  // namespace prism
