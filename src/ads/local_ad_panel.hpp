#pragma once
// The panel of one cross-promotion ad: the ad's picture with the promoted
// game's title, text and a button, and a close button. A tap on the picture
// or its button opens the promoted app's store page (or its web page) and
// counts as the ad's reward.
#include <optional>

#include "ads/local_ad_entry.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Image;
class Text;

class LocalAdPanel : public Component {
public:
    Ref<Image> adImageView;
    // Where the ad's title, text and button label show; each may be absent.
    Ref<Text> titleView;
    Ref<Text> textView;
    Ref<Text> buttonTextView;
    // The ad shown; none until ShowPanel.
    std::optional<LocalAdEntry> adEntry;

    // Shows the ad's picture, centred in the image's parent with its aspect
    // ratio kept, and its texts, and activates the panel.
    bool ShowPanel(const LocalAdEntry& entry);

    // Button handlers.
    void OnClickClose();
    // Logs "No URL Ad" without an ad; otherwise closes as rewarded, then
    // opens the store page of androidPkgId, or else url in the browser.
    void OnClickPanel();

    // Removes the panel and reports its closing (once, however often it is
    // asked in the frame the panel goes).
    void ClosePanel(bool clicked);
};

}  // namespace prism
