// The trace's view of passing effects: a picture popping up and going again, a splash and the
// music muted and given back, and where a camera turned by the look input comes to rest.

#include "TraceModule.h"

#include "Scripts/Messages/EventSpriteMessageSystem.h"
#include "Scripts/OpenWorldSystem/Interaction/WaterSplash.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

namespace app {
namespace {

// Gives an empty string for an image without a sprite, which FrameEnded reads as "no picture".
std::string SpriteName(const engine::Image& image) {
    const engine::Sprite* sprite = image.sprite.get();
    return sprite ? sprite->name() : std::string();
}

// Works by polling: SceneLoaded collects the objects to watch with their present values, and
// FrameEnded compares those with what it finds after the frame and tells the differences.
class EffectsTrace : public TraceModule {
public:
    explicit EffectsTrace(TraceSink& sink) : m_Sink(sink), m_Engine(sink.engine()) {}

    void SceneLoaded() override;
    void FrameEnded() override;

private:
    struct Picture {
        engine::Ref<engine::Image> image;
        /// The sprite it showed after the last frame, empty for none.
        std::string shown;
    };
    // An effect and the play count last seen, so that a higher count shows it has played again.
    struct Splash {
        engine::Ref<engine::ParticleSystem> effect;
        int plays = 0;
    };
    // A camera with two texts: the view last told and the view after the frame before. Both start
    // empty, so a camera that is at rest from the start is told after the second frame.
    struct LookView {
        engine::Ref<engine::VirtualCamera> camera;
        std::string reported;
        std::string lastFrame;
    };

    TraceSink& m_Sink;
    engine::Engine& m_Engine;
    std::vector<Picture> m_Pictures;
    std::vector<Splash> m_Splashes;
    std::vector<LookView> m_LookViews;
    bool m_MusicMuted = false;
};

// Rebuilds the three lists from the scene's objects. Pictures and splashes start from their
// current sprite and play count, so what is already showing or has already played gives no line.
void EffectsTrace::SceneLoaded() {
    m_Pictures.clear();
    m_Engine.ForEachObject([this](engine::GameObject& object) {
        auto* pictures = object.GetComponent<EventSpriteMessageSystem>();
        if (engine::Image* image = pictures ? pictures->eventImage.get() : nullptr)
            m_Pictures.push_back({engine::Ref<engine::Image>(*image), SpriteName(*image)});
    });
    m_Splashes.clear();
    m_Engine.ForEachObject([this](engine::GameObject& object) {
        const auto* splash = object.GetComponent<WaterSplash>();
        engine::GameObject* effect = splash ? splash->SplashPar.get() : nullptr;
        // A splash is watched through the particle system on its SplashPar object; without that
        // object or that component there is nothing to count.
        if (auto* particles = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr)
            m_Splashes.push_back(
                {engine::Ref<engine::ParticleSystem>(*particles), particles->playCount});
    });
    m_LookViews.clear();
    m_Engine.ForEachObject([this](engine::GameObject& object) {
        auto* camera = object.GetComponent<engine::VirtualCamera>();
        // A gain of 0 means the look input cannot turn the camera, so it is left out.
        if (camera && camera->lookGain != 0)
            m_LookViews.push_back({engine::Ref<engine::VirtualCamera>(*camera), {}, {}});
    });
}

void EffectsTrace::FrameEnded() {
    for (Picture& picture : m_Pictures) {
        // The object may be destroyed while the scene still runs; its entry stays in the list and
        // is passed over.
        if (!picture.image)
            continue;
        std::string shown = SpriteName(*picture.image);
        if (shown == picture.shown)
            continue;
        // A change from one sprite straight to another tells the new one alone. "Removed" needs
        // the old name, which is why picture.shown is replaced after the line is written.
        if (shown.empty())
            m_Sink.Line("picture '{}' removed", picture.shown);
        else
            m_Sink.Line("picture '{}' shown", shown);
        picture.shown = std::move(shown);
    }
    for (Splash& splash : m_Splashes) {
        // Compares counts rather than asking whether it is playing, so a splash that starts and
        // ends within one frame is still told. Several plays in a frame make one line: 3 becoming
        // 5 is told once.
        if (!splash.effect || splash.effect->playCount == splash.plays)
            continue;
        splash.plays = splash.effect->playCount;
        const engine::Vector3 at = splash.effect->transform().position();
        m_Sink.Line("splash at ({:.1f}, {:.1f}, {:.1f})", at.x + 0.0f, at.y + 0.0f, at.z + 0.0f);
    }
    for (LookView& look : m_LookViews) {
        if (!look.camera)
            continue;
        // Adding 0 turns a -0 into 0.
        const std::string view = fmt::format("camera '{}' looks at pan {:.1f}°, tilt {:.1f}°",
                                             look.camera->gameObject().name(),
                                             look.camera->pan + 0.0f, look.camera->tilt + 0.0f);
        // A turn is told once the camera rests.
        if (view == look.lastFrame && view != look.reported) {
            // The comparison is on the printed text, so a drift too small to change the first
            // decimal counts as rest: 10.01° and 10.03° both read 10.0°. Coming to rest at the
            // view last told writes nothing.
            m_Sink.Line("{}", view);
            look.reported = view;
        }
        // Updated on every pass, moving or not, since the rest test needs the view of the frame
        // directly before.
        look.lastFrame = view;
    }
    // A missing manager or music source counts as not muted. m_MusicMuted is not reset by a scene
    // load, so a mute that lasts across scenes is told once.
    const auto* sound = _Vantrel::SoundManager::Instance();
    const bool muted = sound && sound->bgmSource && sound->bgmSource->mute();
    if (muted != m_MusicMuted) {
        m_MusicMuted = muted;
        m_Sink.Line("music {}", muted ? "muted" : "unmuted");
    }
}

}  // namespace

std::unique_ptr<TraceModule> MakeEffectsTrace(TraceSink& sink) {
    return std::make_unique<EffectsTrace>(sink);
}

}  // namespace app
