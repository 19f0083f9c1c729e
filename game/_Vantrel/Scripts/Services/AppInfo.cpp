#include "_Vantrel/Scripts/Services/AppInfo.h"

#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace _Vantrel {

void AppInfo::Awake() {
    if (s_Instance) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = engine::Ref<AppInfo>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void AppInfo::Start() {
    APPSTORE_LINK += APPSTORE_ID;
    APPSTORE_SHARE_LINK += APPSTORE_ID;
    PLAYSTORE_LINK += BUNDLE_ID;
    PLAYSTORE_SHARE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;
}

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
            engine::Application::OpenURL(info->APPSTORE_SHARE_LINK + "?action=write-review");
            break;
        default:
            break;
    }
}

void Utilities::OpenFacebookPage() {
    if (const AppInfo* info = AppInfo::Instance())
        engine::Application::OpenURL(info->FACEBOOK_LINK);
}

void Utilities::OpenTwitterPage() {
    if (const AppInfo* info = AppInfo::Instance())
        engine::Application::OpenURL(info->TWITTER_LINK);
}

}  // namespace _Vantrel
