/*
 * Keeps one list entry for each slow it adds, so that the slow can be taken back later. The
 * targetter's enter event leads to AttachSlowComponent, which finds the agent's slower and gives
 * it slowFactor; the exit event and ReleaseAgents pass the same value to RemoveSlow. slowFactor
 * must therefore stay unchanged while agents are held, as the slower looks it up by equality.
 * Targets that are not agents are ignored.
 */
#include "Scripts/TowerDefense/Affectors/SlowAffector.h"

#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Agents/AgentSlower.h"

#include <algorithm>

namespace TowerDefense::Affectors {

void SlowAffector::Awake() {
    Targetting::Targetter* range = towerTargetter.get();
    // Without a targetter nothing is subscribed, so this affector slows no agent.
    if (range == nullptr)
        return;
    m_EntersRange = range->targetEntersRange.Subscribe(
        [this](ActionGameFramework::Health::Targetable& target) { OnTargetEntersRange(target); });
    m_ExitsRange = range->targetExitsRange.Subscribe(
        [this](ActionGameFramework::Health::Targetable& target) { OnTargetExitsRange(target); });
}

void SlowAffector::OnDestroy() {
    m_EntersRange.Reset();
    m_ExitsRange.Reset();
    ReleaseAgents();
}

void SlowAffector::ReleaseAgents() {
    // Taken out first: letting go may remove agents, which must not walk this list.
    std::pmr::vector<Slowed> slowed{&engine::SharedListMemory()};
    slowed.swap(m_Slowed);
    for (const Slowed& entry : slowed) {
        // A slower that is letting go has already restored full speed. Calling RemoveSlow on it
        // would set that speed again, over a slow that a fresh slower may since have put on the
        // agent.
        Agents::AgentSlower* slower = entry.slower.get();
        if (slower != nullptr && !slower->isLettingGo())
            slower->RemoveSlow(slowFactor);
    }
}

void SlowAffector::OnTargetEntersRange(ActionGameFramework::Health::Targetable& target) {
    if (auto* agent = dynamic_cast<Agents::Agent*>(&target))
        AttachSlowComponent(*agent);
}

void SlowAffector::OnTargetExitsRange(ActionGameFramework::Health::Targetable& target) {
    if (auto* agent = dynamic_cast<Agents::Agent*>(&target))
        RemoveSlowComponent(*agent);
}

void SlowAffector::AttachSlowComponent(Agents::Agent& agent) {
    // Slowers that let go since (their agent was removed) owe this affector nothing.
    std::erase_if(m_Slowed, [](const Slowed& entry) {
        const Agents::AgentSlower* slower = entry.slower.get();
        return slower == nullptr || slower->isLettingGo();
    });
    Agents::AgentSlower& slower = Agents::AgentSlower::For(agent);
    slower.Initialize(slowFactor, slowFxPrefab.get(), agent.appliedEffectOffset,
                      agent.appliedEffectScale);
    m_Slowed.push_back(
        {engine::Ref<Agents::Agent>(agent), engine::Ref<Agents::AgentSlower>(slower)});
    if (engine::ParticleSystem* particles = enterParticleSystem.get())
        particles->Play();
    if (engine::AudioSource* sound = audioSource.get())
        sound->Play();
}

void SlowAffector::RemoveSlowComponent(Agents::Agent& agent) {
    const auto found = std::find_if(m_Slowed.begin(), m_Slowed.end(),
                                    [&](const Slowed& entry) { return entry.agent.Is(&agent); });
    if (found == m_Slowed.end())
        return;
    Agents::AgentSlower* slower = found->slower.get();
    // The slower is read beforehand because erase invalidates found. RemoveSlow follows, so that
    // handlers of speedFactorChanged see the list without this entry.
    m_Slowed.erase(found);
    if (slower != nullptr && !slower->isLettingGo())
        slower->RemoveSlow(slowFactor);
}

}  // namespace TowerDefense::Affectors
