/*
 * Plays timelines: a director builds its asset into a graph with one mixer per track and one mixer
 * input per clip, then steps it from Update. An evaluation sets the clip weights, tells behaviours
 * when time enters or leaves their clips, processes the active clips and then runs the mixer. The
 * track states point into both the asset and the graph, so they are valid only from Build until
 * the teardown. A Stop asked for during an evaluation is carried out after it.
 */
#include "engine/animation/Timeline.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

/// Runs a behaviour's step in a guard that names the clip, formatted only when it throws.
template <class F>
void GuardedClip(const TrackAsset& track, const TimelineClip& clip, F&& step) noexcept {
    Guarded(
        [&] { return fmt::format("the clip '{}' of track '{}'", clip.displayName, track.name()); },
        std::forward<F>(step));
}

/// What the guards around a track's mixer call it.
std::string MixerOf(const TrackAsset& track) {
    return fmt::format("the mixer of track '{}'", track.name());
}

}  // namespace

// The range check shared by the input accessors. It throws for a negative index before the cast to
// an unsigned type could turn it into a huge one.
const Playable::Input& Playable::At(int index) const {
    if (index < 0 || index >= GetInputCount()) {
        throw ArgumentException(
            fmt::format("A playable of {} inputs has no input {}", GetInputCount(), index));
    }
    return m_Inputs[static_cast<std::size_t>(index)];
}

Playable& Playable::GetInput(int index) const {
    return *At(index).playable;
}

float Playable::GetInputWeight(int index) const {
    return At(index).weight;
}

void Playable::SetInputWeight(int index, float weight) {
    // Called only for its check, which throws before the write below could go out of bounds.
    At(index);
    m_Inputs[static_cast<std::size_t>(index)].weight = weight;
}

void Playable::AddInput(Playable& input, float weight) {
    // Only the address is kept. The graph owns the playable, so an input must not be used after
    // its graph is gone.
    m_Inputs.push_back({&input, weight});
}

Playable& PlayableGraph::Create(std::unique_ptr<PlayableBehaviour> behaviour) {
    // A null behaviour becomes a plain one, so the evaluation can use GetBehaviour() without a
    // null check.
    if (!behaviour)
        behaviour = std::make_unique<PlayableBehaviour>();
    // Held by pointer, so references handed out earlier stay valid when the list grows.
    m_Playables.push_back(std::make_unique<Playable>(*this, std::move(behaviour)));
    return *m_Playables.back();
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableGraph&, GameObject&, int) {
    return std::make_unique<PlayableBehaviour>();
}

// The latest clip end over all tracks: clips ending at 4 and 6.5 give 6.5. Without clips it is 0,
// and the first Update then stops the director.
double TimelineAsset::duration() const {
    double end = 0;
    for (const auto& track : m_Tracks) {
        for (const TimelineClip& clip : track->GetClips())
            end = std::max(end, clip.end());
    }
    return end;
}

void PlayableDirector::Play() {
    if (m_State == PlayState::Playing)
        return;
    // Only a stopped director builds a graph. A paused one goes on with the graph, time and clip
    // flags it has.
    if (m_State == PlayState::Stopped) {
        if (!playableAsset) {
            Log::Warning(fmt::format("{} has no timeline to play", DebugName()));
            return;
        }
        Build();
        // Makes the first Update evaluate at the starting time itself, before any frame time is
        // added.
        m_Fresh = true;
    }
    m_State = PlayState::Playing;
    played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (m_State != PlayState::Playing)
        return;
    m_State = PlayState::Paused;
    paused.Raise(*this);
}

void PlayableDirector::Resume() {
    if (m_State == PlayState::Paused)
        Play();
}

void PlayableDirector::Stop() {
    if (m_State == PlayState::Stopped)
        return;
    // Behaviours asked for it in the middle of an evaluation: the graph they run in stays
    // until it ends.
    if (m_Evaluating) {
        m_StopAfterEvaluation = true;
        return;
    }
    // Has to come first, as it reaches the behaviours through the track states and the graph that
    // are dropped next.
    LeaveClips();
    m_Tracks.clear();
    m_Graph.reset();
    m_State = PlayState::Stopped;
    m_Time = 0;
    stopped.Raise(*this);
}

void PlayableDirector::set_time(double seconds) {
    const double from = m_Time;
    m_Time = std::max(seconds, 0.0);
    // Compared after clamping, so setting -2 at time 0 raises nothing.
    if (m_Time != from)
        timeJumped.Raise(*this, from, m_Time);
}

double PlayableDirector::duration() const {
    return playableAsset ? playableAsset->duration() : 0;
}

void PlayableDirector::SetReferenceValue(const std::string& name, Ref<Object> value) {
    m_References[name] = value;
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    const auto found = m_References.find(name);
    return found == m_References.end() ? nullptr : found->second.get();
}

void PlayableDirector::Start() {
    if (playOnAwake)
        Play();
}

void PlayableDirector::Update() {
    if (m_State != PlayState::Playing || !m_Graph)
        return;
    double delta = 0;
    if (m_Fresh)
        m_Fresh = false;
    else {
        delta = Time::deltaTime();
        m_Time += delta;
    }
    // Reaching the end stops without a last evaluation: with a duration of 5, a step from 4.99 to
    // 5.01 goes straight to Stop, which pauses the clips still entered.
    if (m_Time >= duration()) {
        Stop();
        return;
    }
    // While this is set, a Stop or OnDestroy called by a behaviour leaves the graph and track
    // states alone, because Evaluate is still walking them.
    m_Evaluating = true;
    Evaluate(delta);
    m_Evaluating = false;
    // A behaviour may have destroyed the director. OnDestroy has then set the state already, and
    // no stopped event follows.
    if (!alive())
        return;
    if (m_StopAfterEvaluation) {
        m_StopAfterEvaluation = false;
        // m_Evaluating is off again, so this call gets through to the teardown.
        Stop();
    }
}

void PlayableDirector::OnDestroy() {
    // Freed without a word: the scene that held it is going. Destroyed from within its own
    // evaluation, it keeps what that evaluation walks until it is freed itself.
    m_State = PlayState::Stopped;
    m_StopAfterEvaluation = false;
    if (m_Evaluating)
        return;
    m_Tracks.clear();
    m_Graph.reset();
}

void PlayableDirector::Build() {
    m_Graph = std::make_unique<PlayableGraph>(*this);
    m_Tracks.clear();
    for (const auto& track : playableAsset->GetTracks()) {
        const auto& clips = track->GetClips();
        const int count = static_cast<int>(clips.size());
        std::unique_ptr<PlayableBehaviour> mixer;
        // If creating the mixer throws, mixer stays null and Create puts in a plain behaviour, so
        // the track's clips still run.
        Guarded([&] { return MixerOf(*track); },
                [&] { mixer = track->CreateTrackMixer(*m_Graph, gameObject(), count); });
        Playable& mixerPlayable = m_Graph->Create(std::move(mixer));
        for (const TimelineClip& clip : clips) {
            std::unique_ptr<PlayableBehaviour> behaviour;
            if (clip.asset) {
                GuardedClip(*track, clip, [&] {
                    behaviour = clip.asset->CreatePlayable(*m_Graph, gameObject());
                });
            }
            // Added even when the clip has no asset or its creation failed, because Evaluate
            // relies on input i belonging to clip i.
            mixerPlayable.AddInput(m_Graph->Create(std::move(behaviour)), 0);
        }
        // All flags start false, so a clip that already covers the starting time still gets its
        // OnBehaviourPlay.
        m_Tracks.push_back({track.get(), &mixerPlayable, std::vector<bool>(clips.size())});
    }
}

void PlayableDirector::Evaluate(double deltaTime) {
    // One time for the whole evaluation: a jump made in it counts from the next frame.
    const double now = m_Time;
    for (TrackState& state : m_Tracks) {
        const auto& clips = state.track->GetClips();
        Playable& mixer = *state.mixer;
        // Takes the smaller count, so a clip list whose size changed after Build can't be indexed
        // past either end.
        const std::size_t count = std::min(clips.size(), state.inside.size());
        for (std::size_t i = 0; i < count; ++i) {
            const TimelineClip& clip = clips[i];
            const int input = static_cast<int>(i);
            const bool inside = clip.Contains(now);
            mixer.SetInputWeight(input, inside ? 1.0f : 0.0f);
            Playable& playable = mixer.GetInput(input);
            PlayableBehaviour& behaviour = *playable.GetBehaviour();
            const FrameData info{deltaTime, inside ? 1.0f : 0.0f};
            const TrackAsset& track = *state.track;
            // The flag turns a position into a single event. For a clip from 1 to 3 evaluated at
            // 0.9, 1.1, 2.9 and 3.1, play comes at 1.1, processing at 1.1 and 2.9, and pause at
            // 3.1.
            if (inside && !state.inside[i]) {
                state.inside[i] = true;
                clipStarted.Raise(*this, clip);
                GuardedClip(track, clip, [&] { behaviour.OnBehaviourPlay(playable, info); });
            } else if (!inside && state.inside[i]) {
                state.inside[i] = false;
                GuardedClip(track, clip, [&] { behaviour.OnBehaviourPause(playable, info); });
            }
            if (inside)
                GuardedClip(track, clip, [&] { behaviour.ProcessFrame(playable, info, nullptr); });
        }
        // Runs after the track's clips, so the mixer sees this frame's weights, and runs even when
        // no clip is active.
        Guarded([&] { return MixerOf(*state.track); },
                [&] {
                    mixer.GetBehaviour()->ProcessFrame(mixer, FrameData{deltaTime, 1}, nullptr);
                });
    }
}

void PlayableDirector::LeaveClips() {
    for (TrackState& state : m_Tracks) {
        for (std::size_t i = 0; i < state.inside.size(); ++i) {
            if (!state.inside[i])
                continue;
            // Cleared before the call, so a behaviour that throws isn't told twice.
            state.inside[i] = false;
            Playable& playable = state.mixer->GetInput(static_cast<int>(i));
            Guarded("a clip the director stopped in", [&] {
                playable.GetBehaviour()->OnBehaviourPause(playable, FrameData{0, 0});
            });
        }
    }
}

}  // namespace engine
