#include "engine/AnimalController.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine::animal {

void TriggerProxy::OnTriggerEnter(Collider& other) {
    if (isActiveAndEnabled() && other.gameObject().CompareTag(tag))
        OnTriggerEntered.Invoke();
}

}  // namespace engine::animal
