#pragma once
// Played media on a UI: legacy animation clips by name and a video player. Nothing plays; what
// played is recorded, and a video ends after its length of game time.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

/// Legacy animation: plays clips by name; what played is recorded.
class Animation : public Component {
public:
    void Play(const std::string& clip) { played.push_back(clip); }
    std::vector<std::string> played;
};

/// A video clip of a set length; when it has played to its end, `loopPointReached` is raised.
class VideoPlayer : public Component {
public:
    float length = 1;
    bool playOnAwake = true;
    Event<VideoPlayer&> loopPointReached;

    void Play();
    void Stop() { m_Playing = false; }
    bool isPlaying() const { return m_Playing; }

    void Start() override;
    void Update() override;

private:
    bool m_Playing = false;
    double m_Elapsed = 0;
};

}  // namespace engine
