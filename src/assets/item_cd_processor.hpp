#pragma once
// One persistent cooldown timer, run by the ItemCDManager: when it started
// and ends (UTC ticks, see Clock) and whether it is running. Each kind of
// processor has a fixed id and says what happens while its cooldown runs and
// when it ends.
//
// The stored record is one compact JSON object with the base members first
// ("StartTicks", "EndTicks", "Ticking") and then the kind's own, in
// declaration order; a kind with members of its own overrides WriteRecord
// and ReadRecord.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace prism {

class ItemCDProcessor : public Component {
public:
    // The base members of every record.
    struct Record {
        int64_t StartTicks = 0;
        int64_t EndTicks = 0;
        bool Ticking = false;
        template <class V>
        void Members(V& v) {
            v("StartTicks", StartTicks);
            v("EndTicks", EndTicks);
            v("Ticking", Ticking);
        }
    };

    int64_t StartTicks = 0;
    int64_t EndTicks = 0;
    bool Ticking = false;

    virtual std::string_view ProcessorId() const = 0;
    // At every check while the cooldown runs.
    virtual void OnProcessTicking() = 0;
    // Once, when a check finds the cooldown ended (Ticking is already false).
    virtual void OnProcessFinished() = 0;

    virtual std::string WriteRecord() const;
    // Overwrites every member the text holds. Text that is not a record of
    // this kind (not JSON, a member of the wrong type or out of range)
    // returns false with the reason in `error` and changes nothing.
    virtual bool ReadRecord(std::string_view text, std::string& error);

protected:
    Record BaseRecord() const { return {StartTicks, EndTicks, Ticking}; }
    void ApplyBaseRecord(const Record& record);
};

}  // namespace prism
