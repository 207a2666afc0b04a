#pragma once
// The view of a test banner: a strip in the network's colour at the asked-for
// edge or corner of the screen, naming the network and the placement. It is
// kept across scene loads, as a real banner (a native view over the game)
// is; the SDK's banner object removes it.
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/services/ad_size.hpp"

namespace prism {

class TestAdNetwork;

class TestAdBanner : public Component {
public:
    // A new banner at the top level of the running engine, sized in screen pixels.
    static TestAdBanner& Create(const TestAdNetwork& network, std::string_view kind, std::string_view placement,
                                AdSize size, AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdSize size_;
    AdPosition position_ = AdPosition::Bottom;
};

}  // namespace prism
