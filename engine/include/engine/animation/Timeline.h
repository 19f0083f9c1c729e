#pragma once
// The timeline sequencer. A timeline asset holds tracks of clips over time; a director plays
// one on game time (it stands still while the time scale is 0). Playing builds a graph: each
// track makes one mixer, each clip one behaviour, and each evaluated frame the mixer is handed
// every clip of its track as an input with a weight (1 while the playhead is inside the clip,
// 0 outside; clips here do not blend). Clip behaviours hear when the playhead enters and
// leaves them and are processed each frame it is inside. References to scene objects stored
// in clips are resolved through the playing director when the behaviours are made.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Playable;
class PlayableDirector;
class PlayableGraph;

/// What an evaluation hands a behaviour.
struct FrameData {
    /// Game seconds the playhead moved on since the last evaluation (0 on the first).
    double deltaTime = 0;
    /// The playable's own weight in its mixer (1 for a mixer).
    float weight = 1;
};

/// The running part of a clip or of a track's mixer.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    /// The playhead entered the clip.
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    /// The playhead left the clip, or the director stopped inside it.
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    /// Each evaluated frame: a clip's while the playhead is inside it, a mixer's always.
    /// `playerData` is the object the track drives (none here).
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/,
                              Object* /*playerData*/) {}
};

/// A node of a playing graph: a behaviour and its weighted inputs.
class Playable {
public:
    Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour)
        : m_Graph(&graph), m_Behaviour(std::move(behaviour)) {}

    PlayableGraph& GetGraph() const { return *m_Graph; }
    PlayableBehaviour* GetBehaviour() const { return m_Behaviour.get(); }
    /// The behaviour as a T, or nullptr when it is none.
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(m_Behaviour.get());
    }

    int GetInputCount() const { return static_cast<int>(m_Inputs.size()); }
    /// Throws ArgumentException outside 0 .. GetInputCount() - 1.
    Playable& GetInput(int index) const;
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    void AddInput(Playable& input, float weight = 0);

private:
    struct Input {
        Playable* playable;
        float weight;
    };
    const Input& At(int index) const;

    PlayableGraph* m_Graph;
    std::unique_ptr<PlayableBehaviour> m_Behaviour;
    std::vector<Input> m_Inputs;
};

/// The playables of one play of a timeline; they live as long as it.
class PlayableGraph {
public:
    explicit PlayableGraph(PlayableDirector& director) : m_Director(&director) {}
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    /// The director that plays it, which resolves the scene references stored in clips.
    PlayableDirector& GetResolver() const { return *m_Director; }
    /// A new playable of the graph; a behaviour that does nothing when given none.
    Playable& Create(std::unique_ptr<PlayableBehaviour> behaviour);

private:
    PlayableDirector* m_Director;
    std::vector<std::unique_ptr<Playable>> m_Playables;
};

/// A reference to a scene object kept in an asset: the playing director holds the scene's
/// object under `exposedName`; `defaultValue` serves when it holds none.
template <class T>
struct ExposedReference {
    std::string exposedName;
    Ref<T> defaultValue;

    /// The object, or nullptr when neither the director nor the default has one.
    T* Resolve(const PlayableGraph& graph) const;
};

/// What a clip plays: it makes the clip's behaviour when the graph is built.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                              GameObject& owner) = 0;
};

/// A time range of a track and what plays in it. The playhead is inside from `start` up to,
/// not including, its end.
struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::string displayName;
    std::unique_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    bool Contains(double time) const { return time >= start && time < end(); }
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(asset.get());
    }
};

class TrackAsset {
public:
    explicit TrackAsset(std::string name = {}) : m_Name(std::move(name)) {}
    virtual ~TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    const std::string& name() const { return m_Name; }
    /// The clips in the order they were added (the track's order).
    std::deque<TimelineClip>& GetClips() { return m_Clips; }
    const std::deque<TimelineClip>& GetClips() const { return m_Clips; }
    /// Adds a clip of a fresh T from `start` for `duration` seconds; returns the T.
    template <class T>
    T& CreateClip(double start, double duration, std::string displayName = {}) {
        auto asset = std::make_unique<T>();
        T& made = *asset;
        m_Clips.push_back({start, duration, std::move(displayName), std::move(asset)});
        return made;
    }
    /// Makes the track's mixer over its `inputCount` clips; by default one that does nothing.
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph,
                                                                GameObject& owner, int inputCount);

private:
    std::string m_Name;
    std::deque<TimelineClip> m_Clips;
};

/// A cutscene or any other sequence: tracks of clips.
class TimelineAsset : public Asset {
public:
    template <class T>
    T& CreateTrack(std::string name) {
        auto track = std::make_unique<T>(std::move(name));
        T& made = *track;
        m_Tracks.push_back(std::move(track));
        return made;
    }
    const std::vector<std::unique_ptr<TrackAsset>>& GetTracks() const { return m_Tracks; }
    /// The end of its last clip; 0 without clips.
    double duration() const;

private:
    std::vector<std::unique_ptr<TrackAsset>> m_Tracks;
};

/// Plays a timeline asset on game time. When the playhead passes the timeline's end the
/// director stops (and goes back to 0).
class PlayableDirector : public Component {
public:
    enum class PlayState { Stopped, Playing, Paused };

    Ref<TimelineAsset> playableAsset;
    bool playOnAwake = false;

    /// Stopped: builds the graph and plays from the time it holds, which the next frame
    /// evaluates. Paused: goes on. Playing: nothing.
    void Play();
    void Pause();
    /// Goes on when paused.
    void Resume();
    /// Lets every clip the playhead is in hear it leave, drops the graph and goes back to 0.
    void Stop();

    double time() const { return m_Time; }
    /// Moves the playhead (a jump); the next frame goes on from there, also when it is moved
    /// in the middle of an evaluation. Below 0 is 0.
    void set_time(double seconds);
    double duration() const;
    PlayState state() const { return m_State; }
    /// The graph of the play under way, or nullptr when stopped.
    const PlayableGraph* playableGraph() const { return m_Graph.get(); }

    /// The scene object clips refer to under `name`.
    void SetReferenceValue(const std::string& name, Ref<Object> value);
    /// The live object held under `name`, or nullptr.
    Object* GetReferenceValue(std::string_view name) const;

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;
    /// The playhead entered a clip.
    Event<PlayableDirector&, const TimelineClip&> clipStarted;
    /// The playhead was moved (from, to).
    Event<PlayableDirector&, double, double> timeJumped;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct TrackState {
        const TrackAsset* track;
        Playable* mixer;
        std::vector<bool> inside;
    };

    void Build();
    void Evaluate(double deltaTime);
    void LeaveClips();

    PlayState m_State = PlayState::Stopped;
    double m_Time = 0;
    bool m_Fresh = false;
    bool m_Evaluating = false;
    bool m_StopAfterEvaluation = false;
    std::unique_ptr<PlayableGraph> m_Graph;
    std::vector<TrackState> m_Tracks;
    std::map<std::string, Ref<Object>, std::less<>> m_References;
};

template <class T>
T* ExposedReference<T>::Resolve(const PlayableGraph& graph) const {
    if (!exposedName.empty()) {
        if (auto* held = dynamic_cast<T*>(graph.GetResolver().GetReferenceValue(exposedName)))
            return held;
    }
    return defaultValue.get();
}

}  // namespace engine
