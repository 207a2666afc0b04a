#pragma once
// Shared helpers of the GL tests: an engine with a GlRenderer on an
// offscreen context (the test skips where none can be made), pixel reads,
// and the frame saved as a PNG when a test fails, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "loaded_libraries.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/png.hpp"

namespace prism {

struct Rgb {
    float r, g, b;
};

// The mean colour of the 3x3 pixels around (x, y), 0..1.
inline Rgb At(const Bitmap& image, int x, int y) {
    Rgb sum{0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint8_t* p =
                image.Pixel(std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
            sum.r += float(p[0]) / 255.0f / 9.0f;
            sum.g += float(p[1]) / 255.0f / 9.0f;
            sum.b += float(p[2]) / 255.0f / 9.0f;
        }
    return sum;
}

inline void ExpectColor(Rgb actual, Color expected, float tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

class GlFixture {
protected:
    // Returns false (and the test should return) when no context can be made.
    bool Start(int width, int height, GlApi api = GlApi::Any) {
        std::unique_ptr<GlContext> context;
        try {
            context = GlContext::CreateOffscreen(width, height, api);
        } catch (const GlContextError& e) {
            skipReason = std::string("no GL context can be made here: ") + e.what();
            return false;
        }
        renderer = &engine.AddSystem<GlRenderer>(std::move(context));
        return true;
    }

    Bitmap Frame() {
        engine.Frame(0.02f);
        last = renderer->ReadScreen();
        return last;
    }

    // Nothing may be logged as an error: GL errors, shader messages, bad meshes.
    void Finish(const std::string& testName) {
        // Everything the GL stack has loaded by now, before the context goes.
        test::KeepLoadedLibrariesMapped();
        if (!renderer) return;
        for (const LogEntry& e : Log::Entries()) EXPECT_LT(e.level, LogLevel::Error) << e.message;
        if (testing::Test::HasFailure() && last.width > 0) {
            auto path = std::filesystem::path(testing::TempDir()) / (testName + ".png");
            Png::WriteFile(last, path.string());
            std::cerr << "frame written to " << path << "\n";
        }
    }

    Engine engine;
    GlRenderer* renderer = nullptr;
    Bitmap last;
    std::string skipReason;
};

}  // namespace prism
