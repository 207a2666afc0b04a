/*
 * Builds the tweens for transforms, colours and text by pairing a TweenDriver with the object
 * whose lifetime bounds it, and hands both to TweenSystem::Start. Once a delay is over, the system
 * calls Begin and then Apply with the eased progress. Begin keeps the value found at that moment
 * as the start, so changes made during the delay count, and a finished Apply writes the target
 * value itself rather than an interpolated one. The text driver rebuilds its string on each step
 * from the visible characters of the old and new texts.
 */
#include "platform/anim/tweens.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "platform/anim/tween_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/utf8_text.hpp"

namespace prism {
namespace {

// Holds a plain reference to the transform. Its tweens are bound to the owning game object, which
// TweenSystem::Step checks before it runs the driver.
class TransformDriver : public TweenDriver {
public:
    enum class Property { Position, LocalPosition, LocalScale };
    TransformDriver(Transform& t, Vec3 to, Property property) : t_(t), to_(to), property_(property) {}
    void Begin() override { from_ = Read(); }
    void Apply(float eased, bool finished) override { Write(finished ? to_ : Vec3::Lerp(from_, to_, eased)); }

private:
    Vec3 Read() const {
        switch (property_) {
            case Property::Position: return t_.position();
            case Property::LocalPosition: return t_.localPosition;
            case Property::LocalScale: return t_.localScale;
        }
        return {};
    }
    void Write(Vec3 v) {
        switch (property_) {
            case Property::Position: t_.SetPosition(v); break;
            case Property::LocalPosition: t_.localPosition = v; break;
            case Property::LocalScale: t_.localScale = v; break;
        }
    }
    Transform& t_;
    Vec3 from_;
    Vec3 to_;
    Property property_;
};

// The getter runs once, in Begin; the setter runs on each Apply.
class ColorDriver : public TweenDriver {
public:
    ColorDriver(std::function<Color()> get, std::function<void(Color)> set, Color to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override { from_ = get_(); }
    void Apply(float eased, bool finished) override { set_(finished ? to_ : Color::Lerp(from_, to_, eased)); }

private:
    std::function<Color()> get_;
    std::function<void(Color)> set_;
    Color from_;
    Color to_;
};

class TextDriver : public TweenDriver {
public:
    // The counter is multiplied to spread neighbouring seeds over the bits, and the low bit is set
    // because a xorshift state of 0 would stay 0.
    TextDriver(Text& text, std::string to, bool rich, ScrambleMode scramble, uint64_t seed)
        : text_(text), to_(std::move(to)), rich_(rich), scramble_(scramble), random_(uint32_t(seed * 2654435761u) | 1u) {}

    void Begin() override {
        from_ = text_.text();
        toCount_ = CountVisible(to_);
        // Room for the longest text a frame can build, so frames do not allocate.
        shown_.reserve(to_.size() + from_.size() + toCount_);
    }

    void Apply(float eased, bool finished) override {
        if (finished) {
            text_.SetText(to_);
            return;
        }
        std::size_t reveal = std::size_t(eased * float(toCount_));
        shown_.clear();
        AppendVisible(to_, reveal, true);
        // The part not yet revealed comes from the old text. From abcdef to WXYZ at eased 0.5,
        // reveal is 2 and the result WXcdef; with scrambling it is WX and two random characters.
        if (scramble_ == ScrambleMode::None) {
            // Passes the same number of characters of the old text without copying, to learn where
            // its tail starts.
            std::size_t skip = AppendVisible(from_, reveal, false);
            shown_.append(from_, skip, std::string::npos);
        } else {
            for (std::size_t i = reveal; i < toCount_; ++i) shown_ += RandomChar();
        }
        text_.SetText(shown_);
    }

private:
    // Length in bytes of the tag or character at pos. It is never 0, or the loops that add it to
    // pos would not end; where no sequence is recognised, one byte counts as a character.
    std::size_t UnitAt(std::string_view s, std::size_t pos, bool& isTag) const {
        if (rich_) {
            if (std::size_t tag = RichText::TagLength(s, pos)) {
                isTag = true;
                return tag;
            }
        }
        isTag = false;
        std::size_t len = Utf8Text::SequenceLength(s, pos);
        return len ? len : 1;
    }
    std::size_t CountVisible(std::string_view s) const {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < s.size();) {
            bool tag;
            pos += UnitAt(s, pos, tag);
            count += !tag;
        }
        return count;
    }
    // Walks `s` over `count` visible characters (and the tags right after
    // them); appends what it passed when `copy`. Returns the byte offset reached.
    std::size_t AppendVisible(std::string_view s, std::size_t count, bool copy) {
        std::size_t pos = 0, seen = 0;
        while (pos < s.size()) {
            bool tag;
            std::size_t len = UnitAt(s, pos, tag);
            // Tags do not raise seen, so a closing tag right after the last counted character is
            // passed too, and a count of 0 still passes leading tags.
            if (!tag && seen == count) break;
            if (copy) shown_.append(s.substr(pos, len));
            seen += !tag;
            pos += len;
        }
        return pos;
    }
    char RandomChar() {
        // A private generator: cosmetic scrambling must not move the game's random sequence.
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        static constexpr std::string_view DIGITS = "0123456789";
        static constexpr std::string_view UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static constexpr std::string_view LOWER = "abcdefghijklmnopqrstuvwxyz";
        static constexpr std::string_view ALL = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string_view set = scramble_ == ScrambleMode::Numerals    ? DIGITS
                               : scramble_ == ScrambleMode::Uppercase ? UPPER
                               : scramble_ == ScrambleMode::Lowercase ? LOWER
                                                                      : ALL;
        // The sets are ASCII, so each call adds one byte and the toCount_ bytes reserved in Begin
        // cover the scrambled tail.
        return set[random_ % set.size()];
    }

    Text& text_;
    std::string from_;
    std::string to_;
    std::string shown_;
    std::size_t toCount_ = 0;
    bool rich_;
    ScrambleMode scramble_;
    uint32_t random_;
};

uint64_t g_textTweens = 0;

}  // namespace

// The target is the game object, so KillTweensOf must be given that, not the transform, to find
// this tween.
Tween TweenPosition(Transform& target, Vec3 to, float duration) {
    return TweenSystem::Current().Start(
        target.gameObject(), std::make_unique<TransformDriver>(target, to, TransformDriver::Property::Position), duration);
}

Tween TweenLocalPosition(Transform& target, Vec3 to, float duration) {
    return TweenSystem::Current().Start(
        target.gameObject(), std::make_unique<TransformDriver>(target, to, TransformDriver::Property::LocalPosition), duration);
}

Tween TweenScale(Transform& target, Vec3 to, float duration) {
    return TweenSystem::Current().Start(
        target.gameObject(), std::make_unique<TransformDriver>(target, to, TransformDriver::Property::LocalScale), duration);
}

// Bound to the graphic itself, so Step drops the tween, and the captured pointer with it, once the
// graphic is being destroyed.
Tween TweenColor(Graphic& target, Color to, float duration) {
    Graphic* g = &target;
    return TweenColor(
        target, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

// The colour may live anywhere: owner only bounds the tween, and get and set must stay callable as
// long as the tween runs.
Tween TweenColor(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration) {
    return TweenSystem::Current().Start(owner, std::make_unique<ColorDriver>(std::move(get), std::move(set), to),
                                        duration);
}

Tween TweenText(Text& target, std::string to, float duration, bool richText, ScrambleMode scramble) {
    return TweenSystem::Current().Start(
        target, std::make_unique<TextDriver>(target, std::move(to), richText, scramble, ++g_textTweens), duration);
}

}  // namespace prism
