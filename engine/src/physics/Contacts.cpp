// The physics step and the delivery of its contacts to both sides.
#include "core/EngineInternal.h"
#include "physics/ParticleCollisions.h"
#include "physics/PhysicsWorld.h"

#include <chrono>

namespace engine {

void Engine::RunPhysicsStep() {
    const auto start = std::chrono::steady_clock::now();
    m_Physics->Step(kFixedDeltaTime);
    m_PhaseTimes.physics +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++m_PhysicsStepCount;
    const std::vector<detail::Contact>& contacts = m_Physics->contacts();
    // Handlers may switch colliders on and off or query the world, never step it, so the list
    // stays as it is while it is walked.
    for (const detail::Contact& contact : contacts) {
        // Each side hears of the other, on every component of its object; the other side sees
        // the normals and the relative velocity reversed.
        const std::pair<const Ref<Collider>*, const Ref<Collider>*> sides[] = {
            {&contact.a, &contact.b}, {&contact.b, &contact.a}};
        for (std::size_t side = 0; side < 2; ++side) {
            Collider* self = sides[side].first->get();
            if (!self || !sides[side].second->get() || !self->gameObject().activeInHierarchy())
                continue;
            m_ContactComponents.clear();
            for (const auto& c : self->gameObject().components())
                m_ContactComponents.push_back(c.get());
            for (std::size_t i = 0; i < m_ContactComponents.size(); ++i) {
                Component* c = m_ContactComponents[i];
                Collider* with = sides[side].second->get();
                if (!c->alive() || !with)
                    continue;
                switch (contact.kind) {
                    case detail::ContactKind::TriggerEnter:
                        detail::Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*with); });
                        break;
                    case detail::ContactKind::TriggerExit:
                        detail::Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*with); });
                        break;
                    case detail::ContactKind::CollisionEnter: {
                        // One record serves every delivery, filled afresh for each component
                        // (a handler may have changed it): its list keeps its storage.
                        Collision& collision = m_CollisionRecord;
                        collision.collider = with;
                        const std::span<const ContactPoint> points = m_Physics->pointsOf(contact);
                        collision.contacts.assign(points.begin(), points.end());
                        collision.relativeVelocity = contact.relativeVelocity;
                        if (side == 1) {
                            for (ContactPoint& point : collision.contacts)
                                point.normal = -point.normal;
                            collision.relativeVelocity = -collision.relativeVelocity;
                        }
                        detail::Call(*c, "OnCollisionEnter",
                                     [&] { c->OnCollisionEnter(collision); });
                        break;
                    }
                }
            }
        }
    }
    m_Physics->ClearContacts();
    m_ParticleCollisions->Step(kFixedDeltaTime);
}

}  // namespace engine
