/*
 * Holds the helpers other code shares: store and social links, support mail, scene loading,
 * shuffling and stored dates. The links come from the AppInfo instance, and without one those
 * calls do nothing. Dates go through StoreTime and GetTime, which must agree on the text form and
 * on the local offset.
 */
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "_Vantrel/Scripts/Services/AppInfo.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>

namespace _Vantrel {
namespace {

// Takes a pointer to member, so the caller names a link without needing an instance; the string is
// read only once AppInfo is known to exist.
void OpenLink(std::string AppInfo::*link) {
    if (const AppInfo* info = AppInfo::Instance())
        engine::Application::OpenURL(info->*link);
}

// Compares plain ASCII ranges, so the locale has no say and each byte of a multi-byte character
// gets escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
}

engine::TimeSpan LocalOffset() {
    return engine::Engine::Current().clock().utcOffset();
}

}  // namespace

void Utilities::ButtonClickSound() {
    if (auto* sound = SoundManager::Instance())
        sound->PlaySound(sound->button);
}

void Utilities::RateApp() {
    const AppInfo* info = AppInfo::Instance();
    if (!info)
        return;
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            engine::Application::OpenURL(info->PLAYSTORE_LINK);
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            // The web link is used here because the query added to it asks the App Store page for
            // its review form.
            engine::Application::OpenURL(info->APPSTORE_SHARE_LINK + "?action=write-review");
            break;
        default:
            break;
    }
}

void Utilities::ShowMoreGames() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            OpenLink(&AppInfo::PLAYSTORE_HOMEPAGE);
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            OpenLink(&AppInfo::APPSTORE_HOMEPAGE);
            break;
        default:
            break;
    }
}

void Utilities::OpenFacebookPage() {
    OpenLink(&AppInfo::FACEBOOK_LINK);
}
void Utilities::OpenTwitterPage() {
    OpenLink(&AppInfo::TWITTER_LINK);
}
void Utilities::OpenYouTubePage() {
    OpenLink(&AppInfo::YOUTUBE_PAGE_LINK);
}
void Utilities::OpenInstagramPage() {
    OpenLink(&AppInfo::INSTAGRAM_PAGE_LINK);
}

void Utilities::ContactUs() {
    const AppInfo* info = AppInfo::Instance();
    if (!info)
        return;
    // Escaped because the spaces and brackets added here, or an "&" in the app name, would
    // otherwise upset the mail link.
    const std::string subject =
        EscapeURL(info->APP_NAME + " [" + engine::Application::version() + "] Support");
    engine::Application::OpenURL("mailto:" + info->SUPPORT_EMAIL + "?subject=" + subject +
                                 "&body=" + EscapeURL(""));
}

std::string Utilities::EscapeURL(std::string_view text) {
    // Form encoding writes a space as "+"; mail apps show that "+", so it becomes "%20".
    std::string escaped;
    for (const char c : text) {
        // Made unsigned so that bytes above 127 print as two hex digits: "é" in UTF-8 becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            escaped += c;
        else if (byte == ' ')
            escaped += "%20";
        else
            escaped += fmt::format("%{:02X}", byte);
    }
    return escaped;
}

void Utilities::GoToScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}

engine::Until Utilities::CRWaitForRealSeconds(float seconds) {
    // The end is fixed when the function is called, not when the result is first awaited. The
    // lambda copies it, since this frame is gone by the time it runs.
    const double end =
        engine::Engine::Current().realtimeSinceStartup() + static_cast<double>(seconds);
    return engine::Until([end] { return engine::Engine::Current().realtimeSinceStartup() >= end; });
}

std::vector<int> Utilities::GenerateShuffleIndices(int n) {
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        indices.push_back(i);
    // Fisher-Yates shuffle: each place swaps with itself or a later one, so every index stays
    // present exactly once. For n = 3, drawing 2, 1, 2 turns 0 1 2 into 2 1 0. An n of 0 or less
    // gives an empty list.
    for (int i = 0; i < n; ++i)
        std::swap(indices[static_cast<std::size_t>(i)],
                  indices[static_cast<std::size_t>(engine::Random::Range(i, n))]);
    return indices;
}

void Utilities::StoreTime(const std::string& key, engine::DateTime time) {
    engine::PlayerPrefs::SetString(key, std::to_string(time.ToBinary(LocalOffset())));
    // Saved before the event, so a listener that reads the key back gets the new time.
    engine::PlayerPrefs::Save();
    if (TimeStored.HasListeners())
        TimeStored.Raise(key, time);
}

engine::DateTime Utilities::GetTime(std::string_view key, engine::DateTime defaultTime) {
    // Read in place: the lives timer asks every frame.
    const std::string* stored = engine::PlayerPrefs::FindString(key);
    // A missing or empty entry is the normal "not set" case and stays silent; only text that fails
    // to parse is logged below.
    if (!stored || stored->empty())
        return defaultTime;
    const std::string& text = *stored;
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The number must fill the whole text: "123abc" parses as 123 but stops early, so it is
    // rejected. FromBinary can still refuse a number that is no valid date.
    if (error == std::errc() && end == text.data() + text.size()) {
        if (const auto time = engine::DateTime::FromBinary(binary, LocalOffset()))
            return *time;
    }
    engine::Log::Warning(
        fmt::format("[Utilities] The stored date '{}' is not a date ('{}'); it reads as not set",
                    key, engine::Excerpt(text)));
    return defaultTime;
}

}  // namespace _Vantrel
