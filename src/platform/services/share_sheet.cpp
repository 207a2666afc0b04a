/*
 * Does both halves of a share whatever becomes of either: the picture is saved, the text copied,
 * and the pair recorded in List even after a failure.
 */
#include "platform/services/share_sheet.hpp"

#include "platform/core/log.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/screenshot.hpp"

namespace prism {
namespace {
std::vector<ShareSheet::Share>& List() {
    static std::vector<ShareSheet::Share> shares;
    return shares;
}
}  // namespace

bool ShareSheet::ShareScreenshot(const std::string& text) {
    const std::string path = Screenshot::SaveToDataFolder(Screenshot::Capture());
    const bool copied = Clipboard::SetText(text);
    List().push_back({text, path});
    Log::Info("ShareSheet: text copied to the clipboard" +
              (path.empty() ? std::string(", no screenshot saved") : ", screenshot saved as " + path));
    return copied && !path.empty();
}

// The live list and not a copy: a later share adds to it and Reset empties it.
const std::vector<ShareSheet::Share>& ShareSheet::Shares() { return List(); }

void ShareSheet::Reset() { List().clear(); }

}  // namespace prism
