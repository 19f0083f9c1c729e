#pragma once
// A sound emitter that plays a clip drawn at random, each clip as likely as its weight.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"

#include "Scripts/Core/Extensions/WeightedItems.h"

#include <vector>

namespace ActionGameFramework::Audio {

struct WeightedAudioClip {
    engine::Ref<engine::AudioClip> clip;
    int weight = 0;
};

class WeightedAudioList : public Core::Extensions::WeightedItems<WeightedAudioClip> {
public:
    /// A clip drawn by weight; nullptr for an empty list. A weight sum that is not positive
    /// fails with an argument error.
    engine::AudioClip* WeightedSelection() {
        const WeightedAudioClip* chosen = SelectItem();
        return chosen ? chosen->clip.get() : nullptr;
    }
};

class RandomAudioSource : public engine::Component {
public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    void OnEnable() override;
    /// Plays on this component's emitter, taken from this object when none is set.
    virtual void PlayRandomClip();
    /// Makes a drawn clip `source`'s clip and plays it; a missing source or clip is logged.
    virtual void PlayRandomClip(engine::AudioSource* source);

    /// The emitter played on; may be set in scene data.
    engine::Ref<engine::AudioSource> m_Source;

protected:
    void LazyLoad();
};

}  // namespace ActionGameFramework::Audio
