// The trace's view of the services that last the run: the time scale, the hub's states, sounds,
// ads, analytics, files written, URLs opened, quit requests, tracking, reviews, notifications,
// stored dates, quality levels, tutorial entries, preferences, stats, damage and log lines; and
// the currencies, after each scene load and each change.

#include "TraceModule.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/Tutorial/TutorialManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/packages/GameKit.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Store.h"

#include <vector>

namespace app {
namespace {

// Everything happens in handlers set up by the constructor; the module needs no per-frame or
// per-scene step.
class ServicesTrace : public TraceModule {
public:
    explicit ServicesTrace(TraceSink& sink);
    // The log sink is registered by number and not held as a Subscription, so it has to be removed
    // by hand. Otherwise the log would go on calling a handler whose module is gone.
    ~ServicesTrace() override { engine::Log::RemoveSink(m_LogSink); }

private:
    std::vector<engine::Subscription> m_Subscriptions;
    // The number AddSink returned, needed only to remove the sink again.
    int m_LogSink = 0;
};

ServicesTrace::ServicesTrace(TraceSink& sink) {
    engine::Engine& engine = sink.engine();
    // Each handler copies this pointer, so the module keeps no sink member; the sink must outlive
    // the subscriptions and the log handler.
    TraceSink* out = &sink;
    m_Subscriptions.push_back(engine.timeScaleChanged.Subscribe(
        [out](float scale) { out->Line("time scale {:g}", scale); }));
    // Both states are printed, so a line can be read without looking for the one before it.
    m_Subscriptions.push_back(_Vantrel::GameManager::GameStateChanged.Subscribe(
        [out](_Vantrel::GameState now, _Vantrel::GameState old) {
            out->Line("hub state {} (was {})", _Vantrel::ToString(now), _Vantrel::ToString(old));
        }));
    // The event belongs to the class, not to one source, so sounds of sources created later are
    // reported too. A muted source still gets its line, marked "(muted)".
    m_Subscriptions.push_back(
        engine::AudioSource::played.Subscribe([out](const engine::AudioPlay& play) {
            out->Line("sound '{}' {} at volume {:.2f}{}", play.clip->name(),
                      play.oneShot ? "played" : "started", play.volume,
                      play.source->mute() ? " (muted)" : "");
        }));
    m_Subscriptions.push_back(engine::ads::AdManager::adEvent.Subscribe(
        [out](const std::string& what) { out->Line("ad: {}", what); }));
    m_Subscriptions.push_back(
        engine::Analytics::progressionSent.Subscribe([out](const engine::ProgressionEvent& event) {
            out->Line("analytics: {} {}", engine::ToString(event.status), event.progression01);
        }));
    // Only the file name is printed; the directory is left out, so files of the same name in
    // different places look alike here.
    m_Subscriptions.push_back(engine::AtomicFileWriter::fileWritten.Subscribe(
        [out](const std::filesystem::path& file, std::size_t bytes) {
            out->Line("wrote {} ({} bytes)", file.filename().string(), bytes);
        }));
    m_Subscriptions.push_back(engine::Application::urlOpened.Subscribe(
        [out](const std::string& url) { out->Line("opened URL {}", url); }));
    m_Subscriptions.push_back(
        engine::Application::quitting.Subscribe([out] { out->Line("quit requested"); }));
    m_Subscriptions.push_back(
        engine::Analytics::started.Subscribe([out] { out->Line("analytics: started"); }));
    m_Subscriptions.push_back(engine::TrackingAuthorization::answered.Subscribe(
        [out](engine::TrackingAuthorizationStatus status) {
            out->Line("tracking authorisation: {}", engine::ToString(status));
        }));
    m_Subscriptions.push_back(engine::store::ReviewManager::reviewEvent.Subscribe(
        [out](const std::string& what) { out->Line("review: {}", what); }));
    // The time in the line is when the notification is due to fire, not when it was scheduled.
    m_Subscriptions.push_back(engine::notifications::LocalNotifications::scheduled.Subscribe(
        [out](const engine::notifications::Notification& n) {
            out->Line("notification scheduled: '{}' '{}' at {}", n.title, n.text,
                      n.fireTime.ToString());
        }));
    m_Subscriptions.push_back(_Vantrel::Utilities::TimeStored.Subscribe(
        [out](const std::string& key, const engine::DateTime& time) {
            out->Line("date stored: {} = {}", key, time.ToString());
        }));
    // The level also serves as an index into names(), so it has to lie between 0 and the number of
    // names less one.
    m_Subscriptions.push_back(engine::QualitySettings::levelSet.Subscribe([out](int level) {
        out->Line("quality level {} ({})", level,
                  engine::QualitySettings::names()[static_cast<std::size_t>(level)]);
    }));
    // Start and completion are separate events with the same index and step, so an entry that was
    // started but never finished shows as a "started" line without its partner.
    m_Subscriptions.push_back(_Pelmora::TutorialManager::EntryStarted.Subscribe(
        [out](int index, _Pelmora::TutorialStep step) {
            out->Line("tutorial entry {} started: {}", index, _Pelmora::ToString(step));
        }));
    m_Subscriptions.push_back(_Pelmora::TutorialManager::EntryCompleted.Subscribe(
        [out](int index, _Pelmora::TutorialStep step) {
            out->Line("tutorial entry {} completed: {}", index, _Pelmora::ToString(step));
        }));
    m_Subscriptions.push_back(engine.preferences().changed.Subscribe(
        [out](const std::string& key, const std::string& value) {
            out->Line("preference {} = {}", key, value);
        }));
    // The line gives the value after the change, not the amount of the change.
    m_Subscriptions.push_back(engine::animal::Stats::modified.Subscribe(
        [out](const engine::animal::Stats& stats, const engine::animal::Stat& stat) {
            out->Line("stat {} of '{}' now {:g}", stat.ID, stats.gameObject().name(), stat.Value());
        }));
    // Covers every Damageable through one class-wide event and prints the amount the hit message
    // carries, not the health that remains.
    m_Subscriptions.push_back(engine::gamekit::Damageable::received.Subscribe(
        [out](const engine::gamekit::Damageable& receiver,
              const engine::gamekit::DamageMessage& hit) {
            out->Line("'{}' took {} damage", receiver.gameObject().name(), hit.amount);
        }));
    // Entries of all levels pass through, each with its level in front. The number is kept for the
    // destructor.
    m_LogSink = engine::Log::AddSink([out](const engine::LogEntry& entry) {
        out->Line("{}: {}", engine::ToString(entry.level), entry.text);
    });
}

/// Coins, gems, lives and stars, when the save-data manager is there.
void TraceCurrencies(TraceSink& sink) {
    // Without the manager nothing is printed, rather than a line of zeros that could be taken for
    // real balances.
    if (auto* save = TowerDefense::Game::GameManager::instance()) {
        sink.Line("coins {}, gems {}, lives {}, stars {}", save->coinsCurrency(),
                  save->gemsCurrency(), save->lifeCurrency(), save->starsCurrency());
    }
}

/// The currencies after each scene load and each change the game announces.
class CurrenciesTrace : public TraceModule {
public:
    // The change event is an asset found by name. If it is missing, m_Changed stays empty and the
    // currencies are printed after scene loads only.
    explicit CurrenciesTrace(TraceSink& sink) : m_Sink(sink) {
        if (auto* changed = sink.engine().FindAsset<engine::animal::TextEvent>("CurrencyChanged"))
            m_Changed = changed->Response.Subscribe(
                [this](const std::string&) { TraceCurrencies(m_Sink); });
    }
    // Gives a starting point in each scene, against which the lines printed on later changes can
    // be read.
    void SceneLoaded() override { TraceCurrencies(m_Sink); }

private:
    TraceSink& m_Sink;
    // Its handler captures this, so it must not outlive the module; as the last member it is
    // destroyed first.
    engine::Subscription m_Changed;
};

}  // namespace

std::unique_ptr<TraceModule> MakeServicesTrace(TraceSink& sink) {
    return std::make_unique<ServicesTrace>(sink);
}

std::unique_ptr<TraceModule> MakeCurrenciesTrace(TraceSink& sink) {
    return std::make_unique<CurrenciesTrace>(sink);
}

}  // namespace app
