#pragma once
// The level runtime of the eighth level: its coins are counted, re-valued and
// tinted as in every level, but the collect task the HUD shows, and with it
// the stars, is 40 of every colour.
#include "modes/scene_check_point_base.hpp"

namespace prism {

class SceneCheckPoint8 : public SceneCheckPointBase {
public:
    static constexpr int FIXED_TASK = 40;

    void SetCheckPointInfo(const CheckPointInfo& info) override;
};

}  // namespace prism
