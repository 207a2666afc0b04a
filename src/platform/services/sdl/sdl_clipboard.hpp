#pragma once
// The system clipboard through SDL, for the desktop edition (its video
// subsystem must be running): Clipboard::SetBackend(std::make_unique<SdlClipboard>()).
#include <string>

#include "platform/services/clipboard.hpp"

namespace prism {

class SdlClipboard : public ClipboardBackend {
public:
    bool SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace prism
