// The trace's view of any scene: a load in progress, the player's animal once its scene has set
// it up, the pages shown and hidden with their texts, and the cutscenes and the player's input
// switches.

#include "TraceModule.h"

#include "engine/animation/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Stats.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

namespace app {
namespace {

// Polls the engine's pending load once a frame and prints a line only when the load or its
// progress differs from the last one printed.
class SceneLoadingTrace : public TraceModule {
public:
    explicit SceneLoadingTrace(TraceSink& sink) : m_Sink(sink) {}

    void FrameEnded() override {
        const std::shared_ptr<engine::AsyncOperation>& load = m_Sink.engine().pendingAsyncLoad();
        if (!load) {
            // A finished load is reported by its "loaded" line.
            m_Loading.reset();
            return;
        }
        // Both parts matter: a second load may stand at the same progress as the one before and
        // still needs its own line.
        if (load == m_Loading && load->progress() == m_LoadingProgress)
            return;
        // Sharing ownership keeps the operation alive while it is remembered, so a later load
        // cannot reuse its address and pass for the same one.
        m_Loading = load;
        m_LoadingProgress = load->progress();
        // A progress of 0.9 with activation held back prints "90% (waiting to activate)"; the same
        // progress with activation allowed prints just "90%".
        m_Sink.Line("loading scene '{}': {:.0f}%{}", load->sceneName(), m_LoadingProgress * 100,
                    m_LoadingProgress >= 0.9f && !load->allowSceneActivation()
                        ? " (waiting to activate)"
                        : "");
    }

private:
    TraceSink& m_Sink;
    std::shared_ptr<engine::AsyncOperation> m_Loading;
    float m_LoadingProgress = -1;
};

/// The animal the player plays in the scene just loaded: its model, material and stats.
class PlayerTrace : public TraceModule {
public:
    explicit PlayerTrace(TraceSink& sink) : m_Sink(sink) {}

    // Only sets a flag; the work waits for FrameEnded. Several loads before the frame ends give
    // one description, of the scene active by then.
    void SceneLoaded() override { m_Describe = true; }
    void FrameEnded() override {
        if (m_Describe) {
            // Cleared before the search, so a scene without a player or stats is tried once and
            // not again every frame.
            m_Describe = false;
            Describe();
        }
    }

private:
    void Describe() {
        engine::GameObject* player = nullptr;
        for (const auto& root : m_Sink.engine().activeScene().rootObjects()) {
            // Only root objects are tested, and the first live, active one with the tag wins; a
            // tagged object deeper in the tree is not found.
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
        // The renderer is looked for on the object that holds the stats, not on the player's root.
        // Without a renderer or material the line leaves out the "in" part.
        const auto* renderer = stats->GetComponent<engine::Renderer>();
        const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
        m_Sink.Line("player animal {}{}: {}", stats->gameObject().name(),
                    material ? " in " + material->name() : "", fmt::join(values, ", "));
    }

    TraceSink& m_Sink;
    // A scene's animal is set up by its first-frame steps, so it is described after them.
    bool m_Describe = false;
};

std::string JoinTexts(const std::vector<std::string>& texts) {
    return fmt::format("{}", fmt::join(texts, " | "));
}

// Each frame builds a fresh list of the visible pages and compares it with the list of the frame
// before; the differences become the lines. SceneLeft takes out the pages whose canvas is gone, so
// FrameEnded does not report them a second time.
class PagesTrace : public TraceModule {
public:
    explicit PagesTrace(TraceSink& sink) : m_Sink(sink) {}

    /// Pages whose canvas went with the scene are hidden.
    void SceneLeft() override {
        std::erase_if(m_Pages, [this](const Page& page) {
            if (page.canvas)
                return false;
            m_Sink.Line("page '{}' hidden", page.name);
            return true;
        });
    }
    void FrameEnded() override;

private:
    struct Page {
        engine::Ref<engine::Canvas> canvas;
        // Copied, as the name is still needed for the "hidden" line when the canvas no longer
        // exists.
        std::string name;
        std::vector<std::string> texts;
    };

    // The page argument is an index into pages, or -1 while no canvas has been met. An index stays
    // valid when the vector grows during the walk, where a reference could dangle.
    void Collect(engine::GameObject& object, int page, std::vector<Page>& pages) const;

    TraceSink& m_Sink;
    std::vector<Page> m_Pages;
};

// Only the shown part of the scene tree is walked: an inactive object hides everything below
// it, and so does a switched-off canvas.
void PagesTrace::Collect(engine::GameObject& object, int page, std::vector<Page>& pages) const {
    if (!object.alive() || !object.activeInHierarchy())
        return;
    // A canvas inside another opens a page of its own and takes the texts below it. As page is
    // passed by value, the outer canvas's other children still add to the outer page: with Popup
    // inside Menu, texts after Popup go to index 0 again.
    if (auto* canvas = object.GetComponent<engine::Canvas>()) {
        if (!engine::IsShown(*canvas))
            return;
        pages.push_back({engine::Ref<engine::Canvas>(canvas), object.name(), {}});
        page = static_cast<int>(pages.size()) - 1;
    }
    // Texts outside any canvas belong to no page and are skipped.
    if (page >= 0) {
        for (engine::Text* text : object.GetComponents<engine::Text>()) {
            if (!text->text().empty() && engine::IsShown(*text))
                pages[static_cast<std::size_t>(page)].texts.push_back(text->text());
        }
    }
    // Children are visited in order, so the texts keep the order of the tree, and a mere
    // reordering counts as a change of the page.
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Collect(t.GetChild(i).gameObject(), page, pages);
}

void PagesTrace::FrameEnded() {
    std::vector<Page> now;
    engine::Engine& engine = m_Sink.engine();
    // The kept scene is walked too, since its pages can be visible whichever scene is active.
    for (engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (const auto& root : scene->rootObjects())
            Collect(*root, -1, now);
    }
    // Pages are matched by canvas and not by name, so two pages of the same name are tracked
    // apart.
    auto same = [](const Page& a, const Page& b) { return a.canvas.get() == b.canvas.get(); };
    // Hidden pages are reported before shown ones, so a switch from one page to another reads in
    // that order.
    for (const Page& before : m_Pages) {
        if (std::none_of(now.begin(), now.end(), [&](const Page& p) { return same(p, before); }))
            m_Sink.Line("page '{}' hidden", before.name);
    }
    for (const Page& page : now) {
        const auto before = std::find_if(m_Pages.begin(), m_Pages.end(),
                                         [&](const Page& p) { return same(p, page); });
        // A new page with the texts Play and Quit prints "shown: Play | Quit". A known page prints
        // only when its texts differ, and "shows nothing" once the last text is gone.
        if (before == m_Pages.end())
            m_Sink.Line("page '{}' shown{}{}", page.name, page.texts.empty() ? "" : ": ",
                        JoinTexts(page.texts));
        else if (before->texts != page.texts)
            m_Sink.Line("page '{}' shows{}{}", page.name, page.texts.empty() ? " nothing" : ": ",
                        JoinTexts(page.texts));
    }
    m_Pages = std::move(now);
}

/// The cutscenes and the player's input switches of each scene loaded.
class CutscenesTrace : public TraceModule {
public:
    explicit CutscenesTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        // The directors are subscribed anew for each loaded scene; the old entries go first so the
        // list does not grow from load to load.
        m_Subscriptions.clear();
        // Input subscriptions are not rebuilt as a whole, so only those no longer active are
        // dropped.
        std::erase_if(m_InputSubscriptions,
                      [](const engine::Subscription& input) { return !input.active(); });
        // The kept scene's objects were watched when they came.
        for (const auto& root : m_Sink.engine().activeScene().rootObjects())
            Watch(*root);
    }

private:
    void Watch(engine::GameObject& object);

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
    // Kept while their listeners last: one in the kept scene is not walked again.
    std::vector<engine::Subscription> m_InputSubscriptions;
};

// Subscribes to one object and then to everything below it. Unlike the walk for pages, it does not
// skip inactive objects, so a cutscene that is switched on later is already watched.
void CutscenesTrace::Watch(engine::GameObject& object) {
    TraceSink* out = &m_Sink;
    // The handlers hold a copy of this lambda, because they run long after Watch has returned. It
    // prefers the asset's name and falls back on the object's, and is evaluated when the event
    // fires, so a replaced asset shows its current name.
    auto name = [](const engine::PlayableDirector& director) {
        return director.playableAsset ? director.playableAsset->name()
                                      : director.gameObject().name();
    };
    for (engine::PlayableDirector* director : object.GetComponents<engine::PlayableDirector>()) {
        m_Subscriptions.push_back(
            director->played.Subscribe([out, name](engine::PlayableDirector& d) {
                out->Line("cutscene '{}' playing at {:.3f} s", name(d), d.time());
            }));
        m_Subscriptions.push_back(
            director->paused.Subscribe([out, name](engine::PlayableDirector& d) {
                out->Line("cutscene '{}' paused at {:.3f} s", name(d), d.time());
            }));
        m_Subscriptions.push_back(
            director->stopped.Subscribe([out, name](engine::PlayableDirector& d) {
                out->Line("cutscene '{}' stopped", name(d));
            }));
        m_Subscriptions.push_back(director->clipStarted.Subscribe(
            [out, name](engine::PlayableDirector& d, const engine::TimelineClip& clip) {
                out->Line("cutscene '{}' at {:.3f} s: clip '{}'", name(d), d.time(),
                          clip.displayName);
            }));
        m_Subscriptions.push_back(director->timeJumped.Subscribe(
            [out, name](engine::PlayableDirector& d, double from, double to) {
                out->Line("cutscene '{}' jumped from {:.3f} s to {:.3f} s", name(d), from, to);
            }));
    }
    // These go into their own list because SceneLoaded clears the directors' list in full.
    for (auto* input : object.GetComponents<engine::animal::InputEventListener>()) {
        m_InputSubscriptions.push_back(
            input->OnInputDisabled.Subscribe([out] { out->Line("player input off"); }));
        m_InputSubscriptions.push_back(
            input->OnInputEnabled.Subscribe([out] { out->Line("player input on"); }));
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
        Watch(object.transform().GetChild(i).gameObject());
}

}  // namespace

std::unique_ptr<TraceModule> MakeSceneLoadingTrace(TraceSink& sink) {
    return std::make_unique<SceneLoadingTrace>(sink);
}

std::unique_ptr<TraceModule> MakePlayerTrace(TraceSink& sink) {
    return std::make_unique<PlayerTrace>(sink);
}

std::unique_ptr<TraceModule> MakePagesTrace(TraceSink& sink) {
    return std::make_unique<PagesTrace>(sink);
}

std::unique_ptr<TraceModule> MakeCutscenesTrace(TraceSink& sink) {
    return std::make_unique<CutscenesTrace>(sink);
}

}  // namespace app
