/*
 * Forwards clipboard reads and writes to one process-wide backend, which starts as a string in
 * memory and can be swapped through SetBackend.
 */
#include "platform/services/clipboard.hpp"

#include "platform/core/log.hpp"

namespace prism {
namespace {

class MemoryClipboard : public ClipboardBackend {
public:
    bool SetText(const std::string& t) override {
        text = t;
        return true;
    }
    std::string GetText() override { return text; }

private:
    std::string text;
};

std::unique_ptr<ClipboardBackend>& Backend() {
    static std::unique_ptr<ClipboardBackend> backend = std::make_unique<MemoryClipboard>();
    return backend;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    if (Backend()->SetText(text)) return true;
    Log::Error("Clipboard: the system did not take the text");
    return false;
}

std::string Clipboard::GetText() { return Backend()->GetText(); }

void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
    // Backend() must never hold null, since SetText and GetText use it unchecked. Text kept by the
    // old backend is not carried over.
    Backend() = backend ? std::move(backend) : std::make_unique<MemoryClipboard>();
}

}  // namespace prism
