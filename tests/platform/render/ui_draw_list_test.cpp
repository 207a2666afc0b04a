#include "platform/render/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/ui_mesh_builder.hpp"

namespace prism {
namespace {

TEST(UiDrawList, KeepsCommandsTextAndNestedClips) {
    UiDrawList list;
    list.AddQuad({0, 0, 100, 50}, Color(1, 0, 0));
    list.PushClip({10, 10, 100, 100});
    list.AddText("Score", {12, 14}, 18, Color::white());
    list.PushClip({50, 0, 200, 40});
    list.AddText("\xE2\x82\xAC 5", {60, 20}, 18, Color::white());
    list.PopClip();
    auto texture = std::make_shared<Texture>(2, 2, 4);
    list.AddImage({0, 0, 8, 8}, texture, Color(1, 1, 1, 0.5f), {0.5f, 0, 0.5f, 1});
    list.PopClip();

    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, UiDrawCommand::Kind::Quad);
    EXPECT_EQ(c[0].clip, -1);
    EXPECT_EQ(list.TextOf(c[1]), "Score");
    EXPECT_EQ(list.TextOf(c[2]), "\xE2\x82\xAC 5");
    EXPECT_EQ(c[2].fontSize, 18);
    EXPECT_EQ(list.clips()[std::size_t(c[1].clip)], (UiRect{10, 10, 100, 100}));
    EXPECT_EQ(list.clips()[std::size_t(c[2].clip)], (UiRect{50, 10, 60, 30})) << "nested clips intersect";
    EXPECT_EQ(c[3].clip, c[1].clip) << "popping returns to the enclosing clip";
    EXPECT_EQ(c[3].texture, texture);
    EXPECT_EQ(c[3].uv, (UiRect{0.5f, 0, 0.5f, 1}));

    EXPECT_THROW(list.PopClip(), std::logic_error);
    EXPECT_THROW(list.AddImage({}, nullptr), std::invalid_argument);
    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.clips().empty());
}

TEST(UiMeshBuilder, BatchesFollowTextureAndClipChanges) {
    UiDrawList list;
    auto image = std::make_shared<Texture>(2, 2, 4);
    list.AddQuad({0, 0, 10, 10}, Color(1, 0, 0));
    list.AddQuad({10, 0, 10, 10}, Color(0, 1, 0));  // same batch
    list.AddImage({0, 10, 10, 10}, image);          // new texture
    list.AddImage({10, 10, 10, 10}, image);         // same batch
    list.PushClip({0, 0, 5, 5});
    list.AddImage({0, 0, 4, 4}, image);  // new clip
    list.PopClip();
    list.AddText("ab", {0, 30}, 16, Color::white());  // the font atlas
    UiMeshBuilder builder;
    builder.Build(list);
    const auto& b = builder.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, nullptr);
    EXPECT_EQ(b[0].vertexCount, 12u);
    EXPECT_EQ(b[1].texture, image);
    EXPECT_EQ(b[1].vertexCount, 12u);
    EXPECT_EQ(b[2].clip, 0);
    EXPECT_EQ(b[3].vertexCount, 12u) << "two glyphs";
    EXPECT_EQ(b[3].texture->channels(), 1);
    EXPECT_EQ(b[3].firstVertex, 30u);
    EXPECT_EQ(builder.vertices().size(), 42u);
    // Quads keep their corners and colour: the second quad's first corner.
    const UiVertex& v = builder.vertices()[6];
    EXPECT_EQ(v.x, 10);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.color, Color(0, 1, 0));
}

}  // namespace
}  // namespace prism
