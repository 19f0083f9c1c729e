#pragma once
// The app's small static helpers: opening the store, social and support links of the app-info
// holder (each needs a holder and does nothing without one), the menu click sound, scene
// loading, a real-time wait, shuffled indices, and dates kept in the preference store.

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace _Vantrel {

struct Utilities {
    /// The sound service's button slot, when there is a sound service.
    static void ButtonClickSound();
    /// Android: the store app's page of the app; iPhone: its review page; elsewhere nothing.
    static void RateApp();
    /// The maker's page in the platform's store; elsewhere nothing.
    static void ShowMoreGames();
    static void OpenFacebookPage();
    static void OpenTwitterPage();
    static void OpenYouTubePage();
    static void OpenInstagramPage();
    /// A mail to the support address, its subject naming the app and its version.
    static void ContactUs();
    /// `text` escaped for a URL query value (UTF-8 bytes as %XX, spaces as %20).
    static std::string EscapeURL(std::string_view text);
    static void GoToScene(const std::string& name);
    /// A wait for a routine: it ends once `seconds` of real time have passed from now, checked
    /// once a frame, whatever the time scale. Name it before awaiting it (see Routine.h).
    static engine::Until CRWaitForRealSeconds(float seconds);
    /// 0 to n-1 in random order; empty for n below 1.
    static std::vector<int> GenerateShuffleIndices(int n);

    /// Stores `time` under `key` in its binary form and writes the preference store at once.
    static void StoreTime(const std::string& key, engine::DateTime time);
    /// The date stored under `key`, or `defaultTime` when none is: the text is empty, missing,
    /// or not a date (logged).
    static engine::DateTime GetTime(std::string_view key, engine::DateTime defaultTime);

    /// Raised after each StoreTime, with the key and the time.
    static inline engine::Event<const std::string&, const engine::DateTime&> TimeStored;
};

}  // namespace _Vantrel
