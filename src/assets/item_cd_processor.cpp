/*
 * Turns the base cooldown members into a stored record and back.
 */
#include "assets/item_cd_processor.hpp"

#include "platform/json/json_record.hpp"

namespace prism {

std::string ItemCDProcessor::WriteRecord() const { return JsonRecord::Write(BaseRecord()); }

bool ItemCDProcessor::ReadRecord(std::string_view text, std::string& error) {
    // Parsed into a copy filled with the current values, so members absent from the text keep them
    // and a failed read leaves the processor untouched.
    Record record = BaseRecord();
    if (!JsonRecord::Read(text, record, &error)) return false;
    ApplyBaseRecord(record);
    return true;
}

void ItemCDProcessor::ApplyBaseRecord(const Record& record) {
    StartTicks = record.StartTicks;
    EndTicks = record.EndTicks;
    Ticking = record.Ticking;
}

}  // namespace prism
