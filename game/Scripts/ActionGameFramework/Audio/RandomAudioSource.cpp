#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"

#include "Scripts/Core/Extensions/IListExtensions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ActionGameFramework::Audio {

int WeightedAudioList::weightSum() {
    if (m_WeightSum < 0) {
        m_WeightSum = 0;
        for (const WeightedAudioClip& item : weightedItems)
            m_WeightSum += item.weight;
    }
    return m_WeightSum;
}

engine::AudioClip* WeightedAudioList::WeightedSelection() {
    if (weightedItems.empty())
        return nullptr;
    const WeightedAudioClip& chosen = Core::Extensions::IListExtensions::WeightedSelection(
        weightedItems, weightSum(), [](const WeightedAudioClip& item) { return item.weight; });
    return chosen.clip.get();
}

void RandomAudioSource::LazyLoad() {
    if (!m_Source)
        m_Source = GetComponent<engine::AudioSource>();
}

void RandomAudioSource::OnEnable() {
    LazyLoad();
    if (playOnEnabled)
        PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() {
    LazyLoad();
    PlayRandomClip(m_Source.get());
}

void RandomAudioSource::PlayRandomClip(engine::AudioSource* source) {
    if (source == nullptr) {
        engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    engine::AudioClip* clip = clips.WeightedSelection();
    if (clip == nullptr) {
        engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    source->set_clip(clip);
    source->Play();
}

}  // namespace ActionGameFramework::Audio
