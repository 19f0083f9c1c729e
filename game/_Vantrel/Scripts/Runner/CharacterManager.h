#pragma once
// The runner's long-lived character list: the character templates in index order and the
// chosen index, kept in the preference store. The first list stays; a newcomer is destroyed at
// once, so every scene that needs the list may carry one.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <vector>

namespace _Vantrel {

class CharacterManager : public engine::Component {
public:
    static constexpr const char* CURRENT_CHARACTER_KEY = "QORVA_CURRENT_CHARACTER";

    static CharacterManager* Instance() { return s_Instance.get(); }

    std::vector<engine::Ref<engine::Prefab>> characters;

    void Awake() override;

    /// The stored choice, as stored (callers clamp it into the list).
    int CurrentCharacterIndex() const;
    /// Stores the choice and flushes the preference store at once.
    void set_CurrentCharacterIndex(int index);

private:
    static inline engine::Ref<CharacterManager> s_Instance;
};

}  // namespace _Vantrel
