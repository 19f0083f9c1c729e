#include "Scripts/MyScripts/MyScripts/Events/GameEvent.h"

#include <algorithm>

void GameEvent::Raise() {
    // A listener that unregisters itself or one already notified leaves the rest of the walk
    // as it was; the bound check covers one that unregisters others still ahead.
    for (int i = static_cast<int>(eventListeners.size()) - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) < eventListeners.size()) {
            eventListeners[static_cast<std::size_t>(i)]->OnEventRaised();
        }
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (std::find(eventListeners.begin(), eventListeners.end(), listener) == eventListeners.end()) {
        eventListeners.push_back(listener);
    }
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (it != eventListeners.end())
        eventListeners.erase(it);
}

void GameEventListener::OnEnable() {
    // An empty channel is a scene-data fault: the engine logs the error this throws.
    Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event)
        Event->UnregisterListener(this);
}
