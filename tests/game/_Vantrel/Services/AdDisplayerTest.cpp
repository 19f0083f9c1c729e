// The advertisement service: readiness of each kind, rewarded ads that report their completion
// a frame later, and the one live service across scene loads.

#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Ads.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using _Vantrel::AdDisplayer;
using engine::GameObject;
using engine::ads::AdManager;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testsupport::EngineTest;
using testsupport::Recorder;

// Runs a step in the first frame of its scene, before the end-of-frame destruction.
class Probe : public engine::Component {
public:
    std::function<void()> onStart;
    // Calls onStart without a test, so it must be set before the first frame; an empty
    // std::function would throw.
    void Start() override { onStart(); }
};

class AdDisplayerTest : public EngineTest {
protected:
    AdDisplayerTest() {
        // Both kinds start ready; a test that needs otherwise calls SetReady again after loading.
        AdManager::SetReady(true, true);
        subscriptions.push_back(
            AdManager::adEvent.Subscribe([this](const std::string& e) { adEvents.push_back(e); }));
        subscriptions.push_back(AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe(
            [this] { recorder("earn coins"); }));
        subscriptions.push_back(AdDisplayer::CompleteRewardedAdToRecoverLostGame.Subscribe(
            [this] { recorder("recover lost game"); }));
    }

    // Puts the service and its AdManager on one object and links them by hand, because nothing
    // else in the fixture sets adManager.
    static AdDisplayer& CreateService(const std::string& name = "AdDisplayer") {
        GameObject& object = GameObject::Create(name);
        AdDisplayer& service = object.AddComponent<AdDisplayer>();
        service.adManager = object.AddComponent<AdManager>();
        return service;
    }

    AdDisplayer& LoadService() {
        AdDisplayer* made = nullptr;
        // The builder must have run by the time LoadScene returns, as the pointer it fills is
        // followed right after.
        LoadScene("Splash", [&] { made = &CreateService(); });
        return *made;
    }

    Recorder recorder;
    std::vector<std::string> adEvents;
    // Declared last and so destroyed first: the callbacks write to recorder and adEvents, which
    // must outlive them.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(AdDisplayerTest, AnswersWhetherEachKindIsReady) {
    AdDisplayer& service = LoadService();
    struct Case {
        bool interstitial, rewarded;
    };
    // Covers the four combinations, so an answer taken from the wrong kind would show in the first
    // two.
    for (const Case c :
         {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "interstitial " << c.interstitial << ", rewarded " << c.rewarded);
        AdManager::SetReady(c.interstitial, c.rewarded);
        EXPECT_EQ(service.CanShowVideoAd(), c.interstitial);
        EXPECT_EQ(service.CanShowRewardedAd(), c.rewarded);
    }
}

TEST_F(AdDisplayerTest, ShowsAnInterstitialOnlyWhenOneIsReady) {
    AdDisplayer& service = LoadService();
    // A ready rewarded ad must not count for an interstitial.
    AdManager::SetReady(false, true);
    service.ShowIntersitialAd();
    EXPECT_THAT(adEvents, Not(Contains("interstitial shown")));
    AdManager::SetReady(true, true);
    service.ShowIntersitialAd();
    // The list must match exactly, so it also confirms that the refused call left no other event
    // behind.
    EXPECT_THAT(adEvents, ElementsAre("interstitial shown"));
}

TEST_F(AdDisplayerTest, RewardedAdsRaiseTheirEventAFrameLater) {
    // Member pointers let one body run both ways of showing a rewarded ad, each paired with the
    // text its listener records.
    const std::vector<std::pair<void (AdDisplayer::*)(), const char*>> shows = {
        {&AdDisplayer::ShowRewardedAdToEarnCoins, "earn coins"},
        {&AdDisplayer::ShowRewardedAdToRecoverLostGame, "recover lost game"},
    };
    AdDisplayer& service = LoadService();
    for (const auto& [show, event] : shows) {
        SCOPED_TRACE(event);
        recorder.clear();
        (service.*show)();
        EXPECT_THAT(recorder.calls, IsEmpty());
        Frames(1);
        EXPECT_THAT(recorder.calls, ElementsAre(event));
        // Three further frames show that the event is raised once and not repeated.
        Frames(3);
        EXPECT_THAT(recorder.calls, ElementsAre(event));
    }
}

TEST_F(AdDisplayerTest, WithNoRewardedAdReadyNothingIsShownOrRaised) {
    AdDisplayer& service = LoadService();
    AdManager::SetReady(true, false);
    service.ShowRewardedAdToEarnCoins();
    service.ShowRewardedAdToRecoverLostGame();
    Frames(3);
    EXPECT_THAT(recorder.calls, IsEmpty());
    EXPECT_THAT(adEvents, Not(Contains("rewarded ad shown")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdDisplayerTest, ACompletionWithNoListenersIsQuiet) {
    AdDisplayer& service = LoadService();
    // Dropping the handles ends the listening, so the completion is raised with nobody there.
    subscriptions.clear();
    service.ShowRewardedAdToEarnCoins();
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdDisplayerTest, TheFirstServiceIsKeptAndALaterOneIsDestroyedAtTheEndOfItsFrame) {
    AdDisplayer& first = LoadService();
    EXPECT_EQ(AdDisplayer::Instance(), &first);
    const engine::Ref<AdDisplayer> firstRef(first);

    engine::Ref<GameObject> second;
    bool aliveInItsFrame = false;
    // The load and the single step are done by hand so that the checks fall right after the new
    // scene's first frame, when the end-of-frame destruction has run.
    engine.RegisterScene("MainMenu", [&] {
        second = CreateService("SecondAdDisplayer").gameObject();
        // The probe sees the second service still alive during that frame; the locals it captures
        // by reference outlast the step.
        GameObject::Create("Probe").AddComponent<Probe>().onStart = [&] {
            aliveInItsFrame = bool(second);
        };
    });
    engine.LoadScene("MainMenu");
    engine.Step(kFrameTime);
    EXPECT_TRUE(aliveInItsFrame);
    EXPECT_FALSE(second);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(AdDisplayer::Instance(), &first);
    // The first object has survived the change of scene and is still found by name.
    EXPECT_EQ(engine::GameObject::Find("AdDisplayer"), &first.gameObject());
}

}  // namespace
