#pragma once
// A sound emitter that answers a health change with the clip chosen by the change's size.

#include "Scripts/Core/Health/HealthChangeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"

#include <vector>

namespace ActionGameFramework::Audio {

/// A clip for health changes up to `healthChange`.
struct HealthChangeSound {
    float healthChange = 0;
    engine::Ref<engine::AudioClip> sound;
};

/// Orders entries by their threshold, smallest first.
struct HealthChangeSoundComparer {
    /// -1, 0 or 1.
    int Compare(const HealthChangeSound& x, const HealthChangeSound& y) const;
};

class HealthChangeSoundSelector {
public:
    virtual ~HealthChangeSoundSelector() = default;

    /// Walked in list order: the first entry whose threshold covers a change answers it.
    std::vector<HealthChangeSound> healthChangeSounds;

    bool isSetUp() const { return !healthChangeSounds.empty(); }
    /// The clip of the first entry covering the size of the change; nullptr, logged, when none.
    virtual engine::AudioClip* GetClipFromHealthChangeInfo(
        const Core::Health::HealthChangeInfo& info);
};

class HealthChangeAudioSource : public engine::Component {
public:
    HealthChangeSoundSelector soundSelector;

    void Awake() override;
    /// Plays the emitter's current clip.
    virtual void PlaySound();
    /// Makes the clip chosen for the change the emitter's clip, when there is one, and plays;
    /// with none, the previous clip plays again.
    virtual void PlayHealthChangeSound(const Core::Health::HealthChangeInfo& info);
    /// Puts the entries in ascending order of threshold.
    void Sort();

protected:
    /// The emitter on this object, taken at creation.
    engine::Ref<engine::AudioSource> m_Source;
};

}  // namespace ActionGameFramework::Audio
