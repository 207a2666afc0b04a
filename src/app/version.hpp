#pragma once
// Dotted version numbers ("1.2.10"), compared part by part as integers.
#include <string>
#include <vector>

namespace prism {

class Version {
public:
    // Throws std::invalid_argument for a part that is not a decimal integer
    // (an empty text or an empty part included) and std::out_of_range for a
    // part too large for an int.
    explicit Version(std::string v);
    static Version Parse(const std::string& v) { return Version(v); }

    // The first version number in the operating system's description
    // ("0" when it holds none, with a warning).
    static Version CurrentOSVersion();
    // The first "N(.N)*" in a text, or empty.
    static std::string FindVersionIn(const std::string& text);

    // Greater: the first differing part of the common length decides; with
    // all of those equal, the one with more parts is greater.
    bool GT(const Version& b) const;
    // Equal: built from the same text ("1.0" is not "1.0.0").
    bool ET(const Version& b) const { return versionString == b.versionString; }
    bool GE(const Version& b) const { return ET(b) || GT(b); }

    std::string versionString;
    std::vector<int> versionArr;
};

}  // namespace prism
