#pragma once
// The app's store and social links, set per build in scene data. Long-lived: the first holder
// stays and a newcomer is destroyed at once. `Utilities` opens them.

#include "engine/core/Component.h"

#include <string>

namespace _Vantrel {

class AppInfo : public engine::Component {
public:
    static AppInfo* Instance() { return s_Instance.get(); }

    std::string APP_NAME = "[YOUR_APP_NAME]";
    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
    std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
    std::string APPSTORE_LINK = "itms-apps://itunes.apple.com/app/id";
    std::string PLAYSTORE_LINK = "market://details?id=";
    std::string APPSTORE_SHARE_LINK = "https://itunes.apple.com/app/id";
    std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
    std::string YOUTUBE_PAGE_LINK = "[YOUR_YOUTUBE_PAGE_LINK]";
    std::string INSTAGRAM_PAGE_LINK = "[YOUR_INSTAGRAM_PAGE_LINK]";
    std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_HOMEPAGE]";
    std::string PLAYSTORE_HOMEPAGE = "[YOUR_PLAYSTORE_HOMEPAGE]";
    std::string FACEBOOK_ID = "[YOUR_FACEBOOK_PAGE_ID]";
    std::string TWITTER_NAME = "[YOUR_TWITTER_NAME]";
    std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://facebook.com/";
    std::string TWITTER_LINK = "https://twitter.com/";

    void Awake() override;
    /// Appends the ids to the link prefixes, once.
    void Start() override;

private:
    static inline engine::Ref<AppInfo> s_Instance;
};

}  // namespace _Vantrel
