#pragma once
// The process-wide ad-break counter and the rule that decides, at each ad
// break a screen offers, whether to show nothing, an interstitial or a
// normal video. With the defaults (6, 3) and the counter starting at 1, the
// breaks at counts 3, 9, 15 … are interstitial turns and those at 6, 12,
// 18 … video turns; a turn whose ad could not be shown is tried again at the
// next break.
namespace prism {

class AdManager;

class AdManagerExtensionNormalInsertAds {
public:
    // 1 at the start of every process; not stored.
    static inline int tryShowAdTimes = 1;

    static int GetTryShowInsertAdTimes(AdManager* admanager) { return tryShowAdTimes; }
    // Adds 1 and returns the new count.
    static int IncTryShowInsertAdTimes(AdManager* admanager) { return ++tryShowAdTimes; }
    // Throws std::invalid_argument unless both indexes are positive; false
    // without a manager.
    static bool ShowNormalInsertAd(AdManager* admanager, int videoIndex = 6, int interstitialIndex = 3);
};

}  // namespace prism
