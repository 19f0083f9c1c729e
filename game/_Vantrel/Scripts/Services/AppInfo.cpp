/*
 * Keeps the first holder for the whole run and completes its links in Start; a link read before
 * then is still a bare prefix.
 */
#include "_Vantrel/Scripts/Services/AppInfo.h"

#include "engine/core/Engine.h"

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

}  // namespace _Vantrel
