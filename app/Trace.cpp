#include "Trace.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/MyScripts/Missions/CheckpointsManager.h"
#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"
#include "Scripts/Tutorial/TutorialManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/AnimalController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameKit.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "engine/Timeline.h"
#include "engine/UI.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace app {
namespace {

std::string JoinTexts(const std::vector<std::string>& texts) {
    return fmt::format("{}", fmt::join(texts, " | "));
}

}  // namespace

Trace::Trace(engine::Engine& engine, std::ostream& out)
    : m_Engine(engine), m_Out(out), m_Self(std::make_shared<Trace*>(this)) {
    WatchServices();
    WatchAnimals();
    WatchRunnerCharacters();
    WatchRunner();
}

Trace::~Trace() {
    engine::Log::RemoveSink(m_LogSink);
}

void Trace::Write(const std::string& text) {
    m_Out << fmt::format("[{:8.3f}s f{:<5}] {}\n", m_Engine.time(), m_Engine.frameCount(), text)
          << std::flush;
}

void Trace::WatchServices() {
    m_Subscriptions.push_back(m_Engine.sceneLoaded.Subscribe([this](const engine::Scene& scene) {
        ReportVanishedPages();
        Line("scene '{}' loaded", scene.name());
        m_DescribePlayer = true;
        if (LevelManagerNew* level = LevelManagerNew::instance())
            Watch(*level);
        if (auto* defense = TowerDefense::Level::LevelManager::instance())
            Watch(*defense);
        WatchDefenseInterface();
        if (auto* course = engine::FindObjectOfType<CheckpointsManager>())
            WatchCourse(*course);
        WatchCutscenes();
        WatchOpenWorld();
        WatchCameraAndPause();
        WatchEffects();
        Currencies();
    }));
    m_Subscriptions.push_back(m_Engine.timeScaleChanged.Subscribe(
        [this](float scale) { Line("time scale {:g}", scale); }));
    m_Subscriptions.push_back(_Vantrel::GameManager::GameStateChanged.Subscribe(
        [this](_Vantrel::GameState now, _Vantrel::GameState old) {
            Line("hub state {} (was {})", _Vantrel::ToString(now), _Vantrel::ToString(old));
        }));
    m_Subscriptions.push_back(
        engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
            Line("sound '{}' {} at volume {:.2f}{}", play.clip->name(),
                 play.oneShot ? "played" : "started", play.volume,
                 play.source->mute() ? " (muted)" : "");
        }));
    m_Subscriptions.push_back(engine::ads::AdManager::adEvent.Subscribe(
        [this](const std::string& what) { Line("ad: {}", what); }));
    m_Subscriptions.push_back(
        engine::Analytics::progressionSent.Subscribe([this](const engine::ProgressionEvent& event) {
            Line("analytics: {} {}", engine::ToString(event.status), event.progression01);
        }));
    m_Subscriptions.push_back(engine::AtomicFileWriter::fileWritten.Subscribe(
        [this](const std::filesystem::path& file, std::size_t bytes) {
            Line("wrote {} ({} bytes)", file.filename().string(), bytes);
        }));
    m_Subscriptions.push_back(engine::Application::urlOpened.Subscribe(
        [this](const std::string& url) { Line("opened URL {}", url); }));
    m_Subscriptions.push_back(
        engine::Application::quitting.Subscribe([this] { Line("quit requested"); }));
    m_Subscriptions.push_back(
        engine::Analytics::started.Subscribe([this] { Line("analytics: started"); }));
    m_Subscriptions.push_back(engine::TrackingAuthorization::answered.Subscribe(
        [this](engine::TrackingAuthorizationStatus status) {
            Line("tracking authorisation: {}", engine::ToString(status));
        }));
    m_Subscriptions.push_back(engine::store::ReviewManager::reviewEvent.Subscribe(
        [this](const std::string& what) { Line("review: {}", what); }));
    m_Subscriptions.push_back(engine::notifications::LocalNotifications::scheduled.Subscribe(
        [this](const engine::notifications::Notification& n) {
            Line("notification scheduled: '{}' '{}' at {}", n.title, n.text, n.fireTime.ToString());
        }));
    m_Subscriptions.push_back(_Vantrel::Utilities::TimeStored.Subscribe(
        [this](const std::string& key, const engine::DateTime& time) {
            Line("date stored: {} = {}", key, time.ToString());
        }));
    m_Subscriptions.push_back(engine::QualitySettings::levelSet.Subscribe([this](int level) {
        Line("quality level {} ({})", level,
             engine::QualitySettings::names()[static_cast<std::size_t>(level)]);
    }));
    if (auto* currencyChanged = m_Engine.FindAsset<engine::animal::TextEvent>("CurrencyChanged")) {
        currencyChanged->Response.AddListener(
            [self = std::weak_ptr<Trace*>(m_Self)](const std::string&) {
                if (auto trace = self.lock())
                    (*trace)->Currencies();
            });
    }
    m_Subscriptions.push_back(_Pelmora::TutorialManager::EntryStarted.Subscribe(
        [this](int index, _Pelmora::TutorialStep step) {
            Line("tutorial entry {} started: {}", index, _Pelmora::ToString(step));
        }));
    m_Subscriptions.push_back(_Pelmora::TutorialManager::EntryCompleted.Subscribe(
        [this](int index, _Pelmora::TutorialStep step) {
            Line("tutorial entry {} completed: {}", index, _Pelmora::ToString(step));
        }));
    m_Subscriptions.push_back(m_Engine.preferences().changed.Subscribe(
        [this](const std::string& key, const std::string& value) {
            Line("preference {} = {}", key, value);
        }));
    m_Subscriptions.push_back(engine::animal::Stats::modified.Subscribe(
        [this](const engine::animal::Stats& stats, const engine::animal::Stat& stat) {
            Line("stat {} of '{}' now {:g}", stat.ID, stats.gameObject().name(), stat.Value());
        }));
    m_Subscriptions.push_back(engine::gamekit::Damageable::received.Subscribe(
        [this](const engine::gamekit::Damageable& receiver,
               const engine::gamekit::DamageMessage& hit) {
            Line("'{}' took {} damage", receiver.gameObject().name(), hit.amount);
        }));
    m_LogSink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
        Line("{}: {}", engine::ToString(entry.level), entry.text);
    });
}

void Trace::Watch(LevelManagerNew& level) {
    if (m_Level.get() == &level)
        return;
    m_Level = engine::Ref<LevelManagerNew>(level);
    m_LevelSubscriptions.clear();
    m_LevelSubscriptions.push_back(
        level.levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
            Line("level state {} -> {}", ToString(from), ToString(to));
        }));
    m_LevelSubscriptions.push_back(level.numberOfEnemiesChanged.Subscribe(
        [this](int count) { Line("enemies standing: {}", count); }));
    m_LevelSubscriptions.push_back(
        level.levelCompleted.Subscribe([this] { Line("level completed: WIN"); }));
    m_LevelSubscriptions.push_back(
        level.levelFailed.Subscribe([this] { Line("level failed: LOSS"); }));
    Line("level state {}, enemies standing: {}", ToString(level.levelState()),
         level.numberOfEnemies());
}

void Trace::Watch(TowerDefense::Level::LevelManager& level) {
    using TowerDefense::Level::LevelState;
    m_DefenseSubscriptions.clear();
    auto& subscriptions = m_DefenseSubscriptions;
    const auto alive = [ref = engine::Ref<TowerDefense::Level::LevelManager>(level)] {
        return ref ? ref->numberOfEnemies() : 0;
    };
    subscriptions.push_back(
        level.levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
            Line("defense state {} -> {}", TowerDefense::Level::ToString(from),
                 TowerDefense::Level::ToString(to));
        }));
    subscriptions.push_back(level.levelCompleted.Subscribe([this] { Line("defense level won"); }));
    subscriptions.push_back(level.levelFailed.Subscribe([this] { Line("defense level lost"); }));
    subscriptions.push_back(level.currency().currencyChanged.Subscribe(
        [this, &level] { Line("level currency {}", level.currency().currentCurrency()); }));
    if (TowerDefense::Level::WaveManager* waves = level.waveManager()) {
        subscriptions.push_back(waves->waveChanged.Subscribe([this, waves] {
            Line("wave {} of {} started", waves->waveNumber(), waves->totalWaves());
        }));
        subscriptions.push_back(
            waves->spawningCompleted.Subscribe([this] { Line("all waves spawned"); }));
        for (std::size_t i = 0; i < waves->waves.size(); ++i) {
            if (TowerDefense::Level::Wave* wave = waves->waves[i].get()) {
                subscriptions.push_back(
                    wave->waveCompleted.Subscribe([this, i] { Line("wave {} completed", i + 1); }));
            }
        }
    }
    for (const auto& base : level.homeBases) {
        if (TowerDefense::Level::PlayerHomeBase* homeBase = base.get()) {
            const std::string name = homeBase->gameObject().name();
            subscriptions.push_back(homeBase->configuration.healthChanged.Subscribe(
                [this, name](const Core::Health::HealthChangeInfo& info) {
                    Line("home base '{}' health {:g}", name, info.newHealth);
                }));
        }
    }
    subscriptions.push_back(TowerDefense::Agents::Agent::agentSpawned.Subscribe(
        [this, alive](TowerDefense::Agents::Agent& agent) {
            Line("enemy {} spawned, {} alive", agent.gameObject().name(), alive());
        }));
    subscriptions.push_back(TowerDefense::Agents::Agent::agentRemoved.Subscribe(
        [this, alive](TowerDefense::Agents::Agent& agent) {
            Line("enemy {} removed, {} alive", agent.gameObject().name(), alive());
        }));
    WatchTowers();
    WatchWeapons(subscriptions);
    Line("defense state {}, currency {}, home bases' health {:g}",
         TowerDefense::Level::ToString(level.levelState()), level.currency().currentCurrency(),
         level.GetAllHomeBasesHealth());
}

void Trace::WatchCourse(CheckpointsManager& course) {
    // The course's lists outlive no scene, and the trace may go first: hold it weakly.
    const engine::Ref<CheckpointsManager> ref(course);
    auto gateName = [ref] {
        const int index = ref->nextCheckpointIndex();
        const auto& gates = ref->checkPointSinglesList();
        if (index < 0 || index >= static_cast<int>(gates.size()) || !gates[index])
            return std::string("none (the course is run)");
        return "'" + gates[static_cast<std::size_t>(index)]->gameObject().name() + "'";
    };
    course.correctCheckpointEvent.AddListener([self = std::weak_ptr<Trace*>(m_Self), gateName] {
        if (auto trace = self.lock())
            (*trace)->Line("gate {} passed: right", gateName());
    });
    course.wrongCheckpointEvent.AddListener([self = std::weak_ptr<Trace*>(m_Self), gateName] {
        if (auto trace = self.lock())
            (*trace)->Line("gate passed: wrong (expected {})", gateName());
    });
}

void Trace::WatchCutscenes() {
    m_CutsceneSubscriptions.clear();
    auto name = [](const engine::PlayableDirector& director) {
        return director.playableAsset ? director.playableAsset->name()
                                      : director.gameObject().name();
    };
    const std::weak_ptr<Trace*> self(m_Self);
    auto watch = [&](auto& walk, engine::GameObject& object) -> void {
        for (engine::PlayableDirector* director :
             object.GetComponents<engine::PlayableDirector>()) {
            m_CutsceneSubscriptions.push_back(
                director->played.Subscribe([this, name](engine::PlayableDirector& d) {
                    Line("cutscene '{}' playing at {:.3f} s", name(d), d.time());
                }));
            m_CutsceneSubscriptions.push_back(
                director->paused.Subscribe([this, name](engine::PlayableDirector& d) {
                    Line("cutscene '{}' paused at {:.3f} s", name(d), d.time());
                }));
            m_CutsceneSubscriptions.push_back(
                director->stopped.Subscribe([this, name](engine::PlayableDirector& d) {
                    Line("cutscene '{}' stopped", name(d));
                }));
            m_CutsceneSubscriptions.push_back(director->clipStarted.Subscribe(
                [this, name](engine::PlayableDirector& d, const engine::TimelineClip& clip) {
                    Line("cutscene '{}' at {:.3f} s: clip '{}'", name(d), d.time(),
                         clip.displayName);
                }));
            m_CutsceneSubscriptions.push_back(director->timeJumped.Subscribe(
                [this, name](engine::PlayableDirector& d, double from, double to) {
                    Line("cutscene '{}' jumped from {:.3f} s to {:.3f} s", name(d), from, to);
                }));
        }
        // Bound lists cannot be unbound: they go quiet with the trace.
        for (auto* input : object.GetComponents<engine::animal::InputEventListener>()) {
            input->OnInputDisabled.AddListener([self] {
                if (auto trace = self.lock())
                    (*trace)->Line("player input off");
            });
            input->OnInputEnabled.AddListener([self] {
                if (auto trace = self.lock())
                    (*trace)->Line("player input on");
            });
        }
        for (int i = 0; i < object.transform().childCount(); ++i)
            walk(walk, object.transform().GetChild(i).gameObject());
    };
    // The kept scene's objects were watched when they came.
    for (const auto& root : m_Engine.activeScene().rootObjects())
        watch(watch, *root);
}

void Trace::Currencies() {
    if (auto* save = TowerDefense::Game::GameManager::instance()) {
        Line("coins {}, gems {}, lives {}, stars {}", save->coinsCurrency(), save->gemsCurrency(),
             save->lifeCurrency(), save->starsCurrency());
    }
}

void Trace::StepStarted(const Step& step) {
    Line("scenario line {}: {}", step.line, Excerpt(step.text));
}

void Trace::AfterFrame() {
    CheckLoadProgress();
    if (m_DescribePlayer) {
        m_DescribePlayer = false;
        DescribePlayer();
        DescribeSpawns();
    }
    CheckRunnerCharacters();
    CheckRunner();
    ScanPages();
    DescribeCameraAndPause();
    DescribeEffects();
}

void Trace::DescribePlayer() {
    engine::GameObject* player = nullptr;
    for (const auto& root : m_Engine.activeScene().rootObjects()) {
        if (root->alive() && root->activeInHierarchy() && root->CompareTag("Player")) {
            player = root.get();
            break;
        }
    }
    if (!player)
        return;
    auto* stats = player->GetComponentInChildren<engine::animal::Stats>();
    if (!stats)
        return;
    std::vector<std::string> values;
    for (const engine::animal::Stat& stat : stats->stats)
        values.push_back(fmt::format("{} {:g}", stat.ID, stat.Value()));
    const auto* renderer = stats->GetComponent<engine::Renderer>();
    const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    Line("player animal {}{}: {}", stats->gameObject().name(),
         material ? " in " + material->name() : "", fmt::join(values, ", "));
}

void Trace::CheckLoadProgress() {
    const std::shared_ptr<engine::AsyncOperation>& load = m_Engine.pendingAsyncLoad();
    if (!load) {
        // A finished load is reported by its "loaded" line.
        m_Loading.reset();
        return;
    }
    if (load == m_Loading && load->progress() == m_LoadingProgress)
        return;
    m_Loading = load;
    m_LoadingProgress = load->progress();
    Line(
        "loading scene '{}': {:.0f}%{}", load->sceneName(), m_LoadingProgress * 100,
        m_LoadingProgress >= 0.9f && !load->allowSceneActivation() ? " (waiting to activate)" : "");
}

void Trace::ReportVanishedPages() {
    std::erase_if(m_Pages, [this](const Page& page) {
        if (page.canvas)
            return false;
        Line("page '{}' hidden", page.name);
        return true;
    });
}

// Only the shown part of the scene tree is walked: an inactive object hides everything below
// it, and so does a switched-off canvas.
void Trace::CollectPages(engine::GameObject& object, int page, std::vector<Page>& pages) const {
    if (!object.alive() || !object.activeInHierarchy())
        return;
    if (auto* canvas = object.GetComponent<engine::Canvas>()) {
        if (!engine::IsShown(*canvas))
            return;
        pages.push_back({engine::Ref<engine::Canvas>(canvas), object.name(), {}});
        page = static_cast<int>(pages.size()) - 1;
    }
    if (page >= 0) {
        for (engine::Text* text : object.GetComponents<engine::Text>()) {
            if (!text->text().empty() && engine::IsShown(*text))
                pages[static_cast<std::size_t>(page)].texts.push_back(text->text());
        }
    }
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectPages(t.GetChild(i).gameObject(), page, pages);
}

void Trace::ScanPages() {
    std::vector<Page> now;
    for (engine::Scene* scene : {&m_Engine.activeScene(), &m_Engine.keptScene()}) {
        for (const auto& root : scene->rootObjects())
            CollectPages(*root, -1, now);
    }
    auto same = [](const Page& a, const Page& b) { return a.canvas.get() == b.canvas.get(); };
    for (const Page& before : m_Pages) {
        if (std::none_of(now.begin(), now.end(), [&](const Page& p) { return same(p, before); }))
            Line("page '{}' hidden", before.name);
    }
    for (const Page& page : now) {
        const auto before = std::find_if(m_Pages.begin(), m_Pages.end(),
                                         [&](const Page& p) { return same(p, page); });
        if (before == m_Pages.end())
            Line("page '{}' shown{}{}", page.name, page.texts.empty() ? "" : ": ",
                 JoinTexts(page.texts));
        else if (before->texts != page.texts)
            Line("page '{}' shows{}{}", page.name, page.texts.empty() ? " nothing" : ": ",
                 JoinTexts(page.texts));
    }
    m_Pages = std::move(now);
}

}  // namespace app
