#pragma once
// An event channel kept as a data asset, and the component that forwards its raises to
// handlers bound in scene data.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <vector>

class GameEventListener;

class GameEvent : public engine::Asset {
public:
    /// Notifies every registered listener, the newest registration first.
    void Raise();
    /// Adds the listener unless it is already registered.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

private:
    std::vector<GameEventListener*> eventListeners;
};

/// Registered with its channel exactly while enabled.
class GameEventListener : public engine::Component {
public:
    engine::Ref<GameEvent> Event;
    engine::EventList<> Response;

    void OnEventRaised() { Response.Invoke(); }

    void OnEnable() override;
    void OnDisable() override;
};
