/*
 * Keeps a level's towers as an ordered list of prefabs and as a lookup from name to prefab. Both
 * stores hold prefabs, and TowerOf turns one into the Tower on its template whenever a caller
 * reads. List calls go through CheckIndex, and most name calls through Find. OnAfterDeserialize
 * fills the lookup from the list, so it has to run after list changes that the name calls should
 * see.
 */
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"

#include "Scripts/TowerDefense/Towers/Tower.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace TowerDefense::Towers::Data {

Tower* TowerOf(const engine::Prefab* prefab) {
    if (!prefab)
        return nullptr;
    return engine::Engine::Current().TemplateOf(*prefab).GetComponent<Tower>();
}

// With end set, the position just past the last entry is allowed too: in a list of 3, index 3 is
// valid for Insert but not for reading, Set or RemoveAt.
void TowerLibrary::CheckIndex(int index, bool end) const {
    if (index < 0 || index > Count() || (index == Count() && !end))
        throw engine::ArgumentOutOfRangeException("index");
}

Tower* TowerLibrary::operator[](int index) const {
    CheckIndex(index, false);
    return TowerOf(configurations[static_cast<std::size_t>(index)].get());
}

void TowerLibrary::Set(int index, engine::Ref<engine::Prefab> tower) {
    CheckIndex(index, false);
    configurations[static_cast<std::size_t>(index)] = std::move(tower);
}

int TowerLibrary::IndexOf(const Tower& tower) const {
    // Compared by prefab address, since a placed tower is a different object from the one on the
    // template. A tower that came from no prefab gives -1, and a prefab listed twice gives its
    // first position.
    const engine::Prefab* source = tower.gameObject().sourcePrefab();
    if (!source)
        return -1;
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        if (configurations[i].get() == source)
            return static_cast<int>(i);
    }
    return -1;
}

void TowerLibrary::Insert(int index, engine::Ref<engine::Prefab> tower) {
    CheckIndex(index, true);
    configurations.insert(configurations.begin() + index, std::move(tower));
}

void TowerLibrary::RemoveAt(int index) {
    CheckIndex(index, false);
    configurations.erase(configurations.begin() + index);
}

void TowerLibrary::Add(engine::Ref<engine::Prefab> tower) {
    configurations.push_back(std::move(tower));
}

bool TowerLibrary::Remove(const engine::Prefab& tower) {
    // Only the first match goes; a second entry with the same prefab stays.
    const auto found = std::find_if(configurations.begin(), configurations.end(),
                                    [&](const auto& entry) { return entry.get() == &tower; });
    if (found == configurations.end())
        return false;
    configurations.erase(found);
    return true;
}

void TowerLibrary::CopyTo(std::span<Tower*> array, int start) const {
    // The negative test has to come first: cast to an unsigned type, a start of -1 plus 3 entries
    // would wrap round to 2 and seem to fit. With a start of 2, 3 entries need at least 5 slots.
    // Nothing is written before the check, so a throw leaves the array untouched.
    if (start < 0 || static_cast<std::size_t>(start) + configurations.size() > array.size())
        throw engine::ArgumentException("Destination array is not long enough", "array");
    for (std::size_t i = 0; i < configurations.size(); ++i)
        array[static_cast<std::size_t>(start) + i] = TowerOf(configurations[i].get());
}

void TowerLibrary::CopyTo(std::span<Pair> array, int start) const {
    // Only the list's own count: a longer array keeps its other slots.
    if (start < 0 || static_cast<std::size_t>(start) + configurations.size() > array.size())
        throw engine::ArgumentException("Destination array is not long enough", "array");
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        // An entry without a tower still fills its slot, with an empty name and nullptr, so slots
        // keep matching list positions.
        Tower* tower = TowerOf(configurations[i].get());
        array[static_cast<std::size_t>(start) + i] = {tower ? tower->towerName : std::string(),
                                                      tower};
    }
}

// Entries without a tower appear as nullptr rather than being skipped, so positions agree with the
// list.
std::vector<Tower*> TowerLibrary::Towers() const {
    std::vector<Tower*> towers;
    towers.reserve(configurations.size());
    for (const auto& entry : configurations)
        towers.push_back(TowerOf(entry.get()));
    return towers;
}

// A linear search for the exact name, case included. The pointer leads into the vector, so it must
// not be kept across a call that adds or removes entries.
const TowerLibrary::Entry* TowerLibrary::Find(std::string_view name) const {
    for (const Entry& entry : m_ConfigurationDictionary) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

Tower* TowerLibrary::operator[](std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry) {
        throw engine::KeyNotFoundException(
            fmt::format("The given key '{}' was not present in the dictionary.", name));
    }
    // Throws only for a missing name; a name stored with an empty prefab gives nullptr.
    return TowerOf(entry->tower.get());
}

void TowerLibrary::Set(std::string_view name, engine::Ref<engine::Prefab> tower) {
    // An existing name keeps its place and only its prefab changes. A new one goes to the end, so
    // names stay unique without an error, unlike Add.
    for (Entry& entry : m_ConfigurationDictionary) {
        if (entry.name == name) {
            entry.tower = std::move(tower);
            return;
        }
    }
    m_ConfigurationDictionary.push_back({std::string(name), std::move(tower)});
}

void TowerLibrary::Add(std::string_view name, engine::Ref<engine::Prefab> tower) {
    // Checked before anything is stored, so a refused name leaves the lookup as it was.
    if (Find(name)) {
        throw engine::ArgumentException(
            fmt::format("An item with the same key has already been added. Key: {}", name));
    }
    m_ConfigurationDictionary.push_back({std::string(name), std::move(tower)});
}

bool TowerLibrary::Remove(std::string_view name) {
    // Names are unique here, so one erase is enough, and the remaining entries keep their order.
    const auto found =
        std::find_if(m_ConfigurationDictionary.begin(), m_ConfigurationDictionary.end(),
                     [&](const Entry& entry) { return entry.name == name; });
    if (found == m_ConfigurationDictionary.end())
        return false;
    m_ConfigurationDictionary.erase(found);
    return true;
}

Tower* TowerLibrary::TryGetValue(std::string_view name) const {
    // Here nullptr can mean a missing name or an entry without a tower; ContainsKey tells the two
    // apart.
    const Entry* entry = Find(name);
    return entry ? TowerOf(entry->tower.get()) : nullptr;
}

// Keys, Values and Pairs walk the same vector, so the same index means the same entry in all three
// as long as the lookup is not changed between the calls.
std::vector<std::string> TowerLibrary::Keys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : m_ConfigurationDictionary)
        keys.push_back(entry.name);
    return keys;
}

std::vector<Tower*> TowerLibrary::Values() const {
    std::vector<Tower*> values;
    for (const Entry& entry : m_ConfigurationDictionary)
        values.push_back(TowerOf(entry.tower.get()));
    return values;
}

std::vector<TowerLibrary::Pair> TowerLibrary::Pairs() const {
    std::vector<Pair> pairs;
    for (const Entry& entry : m_ConfigurationDictionary)
        pairs.emplace_back(entry.name, TowerOf(entry.tower.get()));
    return pairs;
}

void TowerLibrary::Add(const Pair& pair) {
    // The prefab behind the tower is stored, not the pointer given, so adding a placed tower makes
    // later lookups return the template's Tower. The const_cast is needed because Ref takes a
    // non-const prefab. The name is the pair's own and need not equal towerName.
    const engine::Prefab* source = pair.second ? pair.second->gameObject().sourcePrefab() : nullptr;
    Add(pair.first, engine::Ref<engine::Prefab>(const_cast<engine::Prefab*>(source)));
}

bool TowerLibrary::Contains(const Pair& pair) const {
    const Entry* entry = Find(pair.first);
    // Compared with the template's Tower by address, so a placed copy does not match, nor does a
    // pair holding nullptr.
    return entry && pair.second && TowerOf(entry->tower.get()) == pair.second;
}

void TowerLibrary::OnAfterDeserialize() {
    // Without this, a second run would find every name already taken and log each tower as a
    // duplicate.
    m_ConfigurationDictionary.clear();
    for (const engine::Ref<engine::Prefab>& entry : configurations) {
        const Tower* tower = TowerOf(entry.get());
        // Covers an empty entry and a template without a Tower as well as a blank name. The entry
        // stays in the list and can still be reached by index.
        if (!tower || tower->towerName.empty()) {
            engine::Log::Error(fmt::format(
                "Tower library '{}': an entry has no tower name; it is left out of the lookup",
                name()));
            continue;
        }
        // List order decides: of two towers with the same name, the one listed first is found by
        // name.
        if (Find(tower->towerName)) {
            engine::Log::Error(
                fmt::format("Tower library '{}': the name '{}' is taken; the later tower is left "
                            "out of the lookup",
                            name(), tower->towerName));
            continue;
        }
        // The name is copied now, so renaming a tower later does not change its key until the
        // lookup is rebuilt.
        m_ConfigurationDictionary.push_back({tower->towerName, entry});
    }
}

}  // namespace TowerDefense::Towers::Data
