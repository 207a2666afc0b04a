#pragma once
// How a test ad network behaves: whether its ad requests fill, how long a
// load takes, and how long a full-screen test ad runs. Tests and the sim set
// these to make a network ready or not; the defaults fill every request.
namespace prism {

struct TestAdSettings {
    enum class Fill {
        Always,      // every request fills
        Never,       // every request fails
        AfterDelay,  // requests fill, but no ad is ready before `fillDelaySeconds` after initialisation
        EveryNth,    // only every `fillEveryNth`-th request fills (the n-th, 2n-th, ...)
    };

    Fill fill = Fill::Always;
    double fillDelaySeconds = 0;
    int fillEveryNth = 2;
    // Seconds from a request to its loaded or failed event.
    double loadSeconds = 0.5;
    // Networks that keep their ads loaded by themselves try again this long after a failed load.
    double retrySeconds = 30;
    // Length of a full-screen test ad: its countdown, after which a video counts as watched.
    double adSeconds = 5;
    // A full-screen ad closes by itself when its countdown ends; otherwise it
    // waits for its close button.
    bool closeAtEnd = true;

    // The settings of the sim's "--ads fill" and "--ads nofill".
    static TestAdSettings Filling();
    static TestAdSettings NotFilling();

    // Whether the request with this 1-based number fills (the delay aside).
    bool Fills(int requestNumber) const;
};

}  // namespace prism
