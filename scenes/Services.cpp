/*
 * Creates the start-up service objects, mostly one component to an object, and fills in the fields
 * that some of them need. The sound service and the save-data manager draw on the shared assets,
 * while the ad service gets a component of its own object. Order matters here, because a service
 * may look for another one as it starts. The caller gets nothing back.
 */
#include "Services.h"

#include "Scripts/MyScripts/Services/MyScript.h"
#include "Scripts/MyScripts/Services/NotificationScheduler.h"
#include "Scripts/MyScripts/Services/RatingScript.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"
#include "_Vantrel/Scripts/Services/AppInfo.h"
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"
#include "_Vantrel/Scripts/Services/RatingRequester.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"

namespace scenes {

void BuildServices(const Assets& assets) {
    // The sound service comes first so the save-data manager finds its music to unmute.
    auto& soundObject = engine::GameObject::Create("SoundManager");
    auto& music = engine::GameObject::Create("Music", &soundObject.transform())
                      .AddComponent<engine::AudioSource>();
    // Only the music source gets a clip and loops; the effects source is left without one.
    music.set_clip(assets.music);
    music.set_loop(true);
    music.playOnAwake = true;
    auto& effects = engine::GameObject::Create("Effects", &soundObject.transform())
                        .AddComponent<engine::AudioSource>();
    auto& sound = soundObject.AddComponent<_Vantrel::SoundManager>();
    sound.bgmSource = music;
    sound.sfxSource = effects;
    // The music clip is given twice, to the source that plays it on awake and to the service's
    // background sound, so a new track has to be set in both places.
    sound.background.clip = assets.music;
    sound.rewarded.clip = assets.rewarded;
    sound.gameOver.clip = assets.gameOver;
    sound.coin.clip = assets.coin;
    sound.tick.clip = assets.tick;
    sound.unlock.clip = assets.unlock;
    sound.button.clip = assets.button;

    auto& save =
        engine::GameObject::Create("GameManager").AddComponent<TowerDefense::Game::GameManager>();
    save.levelList = assets.levels;
    save.gameMixer = assets.mixer;
    save.masterVolumeParameter = "MasterVolume";
    save.sfxVolumeParameter = "SfxVolume";
    save.musicVolumeParameter = "MusicVolume";
    save.CurrencyChanged = assets.currencyChanged;

    // Not the class created just above: that one is the TowerDefense manager on the object
    // "GameManager", this one is the _Vantrel manager of the same class name.
    engine::GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();

    auto& ads = engine::GameObject::Create("AdDisplayer");
    // The right side of an assignment is evaluated first, so the AdManager is added to the object
    // before the AdDisplayer that refers to it.
    ads.AddComponent<_Vantrel::AdDisplayer>().adManager =
        ads.AddComponent<engine::ads::AdManager>();

    auto& info = engine::GameObject::Create("AppInfo").AddComponent<_Vantrel::AppInfo>();
    info.APP_NAME = "Brackenholt";
    info.BUNDLE_ID = "com.brackenholt.game";
    info.APPSTORE_ID = "6400000000";
    info.FACEBOOK_ID = "brackenholtgame";
    info.TWITTER_NAME = "brackenholt";
    info.SUPPORT_EMAIL = "support@brackenholt.example";
    info.YOUTUBE_PAGE_LINK = "https://www.youtube.com/@brackenholt";
    info.INSTAGRAM_PAGE_LINK = "https://www.instagram.com/brackenholt";
    info.APPSTORE_HOMEPAGE = "https://apps.apple.com/developer/vantrel/id1640000000";
    info.PLAYSTORE_HOMEPAGE = "https://play.google.com/store/apps/dev?id=7300000000000000000";

    engine::GameObject::Create("RatingRequester").AddComponent<_Vantrel::RatingRequester>();
    engine::GameObject::Create("ScoreReporter").AddComponent<_Vantrel::ScoreReporter>();
    // The scheduler comes before the come-back reminder, which needs it when it starts.
    engine::GameObject::Create("NotificationScheduler").AddComponent<NotificationScheduler>();
    engine::GameObject::Create("PremiumFeaturesManager")
        .AddComponent<_Vantrel::PremiumFeaturesManager>();
    engine::GameObject::Create("LaunchCounter").AddComponent<RatingScript>();
    engine::GameObject::Create("Analytics").AddComponent<MyScript>();
}

}  // namespace scenes
