#pragma once
// The panel of one cross-promotion ad: the ad's picture, a close button and a
// tap on the picture, which opens the promoted app's store page (or its web
// page) and counts as the ad's reward.
#include <optional>

#include "ads/local_ad_entry.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Image;

class LocalAdPanel : public Component {
public:
    Ref<Image> adImageView;
    // The ad shown; none until ShowPanel.
    std::optional<LocalAdEntry> adEntry;

    // Shows the ad's picture, centred in the image's parent with its aspect
    // ratio kept, and activates the panel.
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
