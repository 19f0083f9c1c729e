// The physics step: contacts delivered to both sides.
#include "EngineInternal.h"

#include <utility>

namespace engine {

// Only stores the contact; components hear of it in DeliverContacts. The colliders are held as
// Refs so that one gone by then is noticed.
void Engine::QueueContact(ContactKind kind, Collider& a, Collider& b,
                          std::vector<ContactPoint> points, Vector3 relativeVelocity) {
    m_Contacts.push_back(
        {kind, Ref<Collider>(a), Ref<Collider>(b), std::move(points), relativeVelocity});
}

void Engine::DeliverContacts() {
    if (m_Contacts.empty())
        return;
    // Handlers may queue new contacts while this loop runs. After the swap those land in the other
    // list and wait for the next delivery, so the batch being walked doesn't change.
    std::swap(m_Contacts, m_ContactBatch);
    for (const Contact& contact : m_ContactBatch) {
        // Each side hears of the other, on every component of its object; the other side sees
        // the relative velocity reversed.
        const std::pair<Ref<Collider>, Ref<Collider>> sides[] = {{contact.a, contact.b},
                                                                 {contact.b, contact.a}};
        for (std::size_t side = 0; side < 2; ++side) {
            const auto& [self, other] = sides[side];
            // Tested for each side in turn, since handlers on the first side may have destroyed or
            // switched off either object.
            if (!self || !other || !self->gameObject().activeInHierarchy())
                continue;
            GameObject& object = self->gameObject();
            // A copy of the component list, as a handler may add or remove components; one added
            // now doesn't hear of this contact.
            const std::vector<Component*> components = [&] {
                std::vector<Component*> list;
                for (auto& c : object.m_Components)
                    list.push_back(c.get());
                return list;
            }();
            for (Component* c : components) {
                // Fetched anew for each component: once a handler has destroyed the other
                // collider, the remaining components are skipped.
                Collider* with = other.get();
                if (!c->alive() || !with)
                    continue;
                switch (contact.kind) {
                    case ContactKind::TriggerEnter:
                        Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*with); });
                        break;
                    case ContactKind::TriggerExit:
                        Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*with); });
                        break;
                    case ContactKind::CollisionEnter: {
                        Collision collision{
                            with, contact.points,
                            side == 0 ? contact.relativeVelocity : -contact.relativeVelocity};
                        Call(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                        break;
                    }
                }
            }
        }
    }
    m_ContactBatch.clear();
}

}  // namespace engine
