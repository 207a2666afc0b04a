/*
 * An abstract interface: the getters read the progress record, and ReportProgress hands its
 * outcome to a callback.
 */
#pragma once
// A player's progress on one achievement.
#include <cstdint>
#include <functional>
#include <string>

namespace prism {

class IAchievement {
public:
    // Virtual, so deleting through this interface runs the implementation's destructor.
    virtual ~IAchievement() = default;
    virtual std::string id() const = 0;
    virtual double percentCompleted() const = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual int64_t lastReportedDate() const = 0;
    virtual void ReportProgress(std::function<void(bool success)> callback) = 0;
};

}  // namespace prism
