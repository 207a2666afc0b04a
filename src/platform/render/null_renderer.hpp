#pragma once
// The headless renderer: goes through a frame exactly as a drawing backend
// would (cameras, culling, batches, UI) and counts it in stats(), but draws
// nothing. Its screen is the engine's Screen size and reads back black.
#include "platform/render/render_system.hpp"

namespace prism {

class NullRenderer final : public RenderSystem {
public:
    int width() const override;
    int height() const override;
    Bitmap ReadScreen() override;

protected:
    void BeginFrame() override {}
    void DrawView(const CameraView&) override {}
    int DrawUi(const UiDrawList& list) override { return 0; }
    void PresentFrame() override {}
};

}  // namespace prism
