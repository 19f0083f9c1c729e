/*
 * Times playback by adding up frame time until `length` is reached, then stops and raises
 * loopPointReached.
 */
#include "engine/ui/Media.h"

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Start() {
    if (playOnAwake)
        Play();
}

void VideoPlayer::Play() {
    m_Playing = true;
    m_Elapsed = 0;
}

void VideoPlayer::Update() {
    if (!m_Playing)
        return;
    m_Elapsed += Time::deltaTime();
    if (m_Elapsed >= length) {
        // Cleared before the event, so a listener can call Play to start again.
        m_Playing = false;
        loopPointReached.Raise(*this);
    }
}

}  // namespace engine
