#pragma once
// One ad request of the banner, interstitial and rewarded-video SDK, built
// with its builder: test devices, keywords and the audience's gender.
#include <string>
#include <utility>
#include <vector>

namespace prism {

struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    // The test device id of simulators and emulators.
    static constexpr const char* TEST_DEVICE_SIMULATOR = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        request.testDevices.push_back(std::move(id));
        return *this;
    }
    Builder& AddKeyword(std::string keyword) {
        request.keywords.push_back(std::move(keyword));
        return *this;
    }
    Builder& SetGender(Gender gender) {
        request.gender = gender;
        return *this;
    }
    AdRequest Build() const { return request; }

private:
    AdRequest request;
};

}  // namespace prism
