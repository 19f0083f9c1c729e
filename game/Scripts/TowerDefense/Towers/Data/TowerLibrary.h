#pragma once
// The towers a level offers, in build-sidebar order, also looked up by name. The list and the
// name lookup are two stores: changing one leaves the other as it was until OnAfterDeserialize
// builds the lookup again from the list.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::Towers::Data {

class TowerLibrary : public engine::Asset {
public:
    using engine::Asset::Asset;
    using Pair = std::pair<std::string, Tower*>;

    /// The tower templates, each carrying a Tower, in build-sidebar order.
    std::vector<engine::Ref<engine::Prefab>> configurations;

    // The list. A bad index throws ArgumentOutOfRangeException.
    int Count() const { return static_cast<int>(configurations.size()); }
    bool IsReadOnly() const { return false; }
    /// The template's Tower (read without making a copy), or nullptr for an empty entry.
    Tower* operator[](int index) const;
    void Set(int index, engine::Ref<engine::Prefab> tower);
    /// Where the tower's template stands in the list (a placed copy finds its template); -1.
    int IndexOf(const Tower& tower) const;
    void Insert(int index, engine::Ref<engine::Prefab> tower);
    void RemoveAt(int index);
    void Add(engine::Ref<engine::Prefab> tower);
    bool Remove(const engine::Prefab& tower);
    bool Contains(const Tower& tower) const { return IndexOf(tower) >= 0; }
    /// The list's towers into `array` from `start`; throws ArgumentException when they do not
    /// all fit. Slots past them are left as they were.
    void CopyTo(std::span<Tower*> array, int start) const;
    void CopyTo(std::span<Pair> array, int start) const;
    void Clear() { configurations.clear(); }
    std::vector<Tower*> Towers() const;

    // The lookup by name. A missing name throws KeyNotFoundException.
    Tower* operator[](std::string_view name) const;
    void Set(std::string_view name, engine::Ref<engine::Prefab> tower);
    bool ContainsKey(std::string_view name) const { return Find(name) != nullptr; }
    /// Throws ArgumentException for a name already there.
    void Add(std::string_view name, engine::Ref<engine::Prefab> tower);
    bool Remove(std::string_view name);
    /// The tower of that name, or nullptr.
    Tower* TryGetValue(std::string_view name) const;
    std::vector<std::string> Keys() const;
    std::vector<Tower*> Values() const;
    std::vector<Pair> Pairs() const;
    void Add(const Pair& pair);
    /// By the pair's name only.
    bool Remove(const Pair& pair) { return Remove(std::string_view(pair.first)); }
    /// That exact name with that exact tower.
    bool Contains(const Pair& pair) const;

    void OnBeforeSerialize() {}
    /// Builds the lookup from the list, by each tower's name. A tower without a name or with a
    /// name already taken is logged and left out of the lookup.
    void OnAfterDeserialize();

private:
    struct Entry {
        std::string name;
        engine::Ref<engine::Prefab> tower;
    };
    const Entry* Find(std::string_view name) const;
    void CheckIndex(int index, bool end) const;

    std::vector<Entry> m_ConfigurationDictionary;
};

/// The Tower a template carries (read without making a copy), or nullptr.
Tower* TowerOf(const engine::Prefab* prefab);

}  // namespace TowerDefense::Towers::Data
