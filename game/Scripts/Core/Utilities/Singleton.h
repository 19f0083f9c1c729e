#pragma once
// Component bases that register one live instance per concrete type, so scene-wide and
// long-lived managers are reached without a scene search.

#include "engine/core/Engine.h"

namespace Core::Utilities {

/// T is the deriving class. When a second copy is created, the registered one stays and the
/// newcomer's whole object is destroyed at the end of the frame (its own set-up after the
/// base step still runs once).
template <class T>
class Singleton : public engine::Component {
public:
    /// The registered object, or nullptr (also once it is destroyed).
    static T* instance() { return s_Instance.get(); }
    static bool instanceExists() { return static_cast<bool>(s_Instance); }

    void Awake() override {
        if (instanceExists()) {
            engine::Destroy(gameObject());
            return;
        }
        s_Instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        // A destroyed newcomer never clears the winner.
        if (s_Instance.Is(static_cast<T*>(this)))
            s_Instance.reset();
    }

private:
    static inline engine::Ref<T> s_Instance;
};

/// A Singleton whose object survives scene loads: the first copy lives for the rest of the
/// run, and a copy a later scene brings along is destroyed.
template <class T>
class PersistentSingleton : public Singleton<T> {
public:
    void Awake() override {
        Singleton<T>::Awake();
        // Also for a doomed newcomer: it is destroyed at the end of the frame all the same.
        engine::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace Core::Utilities
