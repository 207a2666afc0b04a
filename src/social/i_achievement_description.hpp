#pragma once
// What an achievement is, as a service describes it.
#include <string>

namespace prism {

class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual int points() const = 0;
};

}  // namespace prism
