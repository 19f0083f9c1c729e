/*
 * Builds an id index over the level vector once, in the constructor, and answers lookups from one
 * or the other. Position, scene and identity queries scan or index the vector in progression
 * order, while id queries go through the map. The map holds pointers into the vector's elements,
 * so the vector must not grow, shrink or be reordered after construction. The mutating calls all
 * end in the same exception.
 */
#include "Scripts/Core/Game/LevelList.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Core::Game {
namespace {
[[noreturn]] void ReadOnly() {
    throw engine::NotSupportedException("Level List is read only");
}
}  // namespace

LevelList::LevelList(std::vector<LevelItem> levels) : m_Levels(std::move(levels)) {
    for (const LevelItem& item : m_Levels) {
        if (item.id.empty()) {
            engine::Log::Warning(fmt::format(
                "[GAME] Level '{}' has no id; it cannot be looked up by id", item.name));
        }
        // emplace leaves an existing key alone, so the earliest level wins. With ids a, b, a,
        // Count() is 3 but the map holds two entries, and the third level is reachable only by
        // position, scene or iteration.
        if (!m_LevelDictionary.emplace(item.id, &item).second) {
            engine::Log::Warning(fmt::format(
                "[GAME] Level id '{}' is listed more than once; the first one is used", item.id));
        }
    }
}

const LevelItem& LevelList::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw engine::ArgumentException(
            "Index was out of range. Must be non-negative and less than the size of "
            "the collection.",
            "index");
    }
    return m_Levels[static_cast<std::size_t>(index)];
}

const LevelItem& LevelList::operator[](const std::string& id) const {
    auto it = m_LevelDictionary.find(id);
    if (it == m_LevelDictionary.end()) {
        throw engine::KeyNotFoundException(
            fmt::format("The given key '{}' was not present in the dictionary.", id));
    }
    return *it->second;
}

// Keys come in the map's string order, not in progression order: "level10" precedes "level2".
std::vector<std::string> LevelList::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [id, item] : m_LevelDictionary)
        keys.push_back(id);
    return keys;
}

// Same order as Keys(), so the two results match index by index; levels whose id repeats an
// earlier one are absent.
std::vector<const LevelItem*> LevelList::Values() const {
    std::vector<const LevelItem*> values;
    for (const auto& [id, item] : m_LevelDictionary)
        values.push_back(item);
    return values;
}

const LevelItem* LevelList::TryGetValue(const std::string& id) const {
    auto it = m_LevelDictionary.find(id);
    return it == m_LevelDictionary.end() ? nullptr : it->second;
}

int LevelList::IndexOf(const LevelItem* item) const {
    // Compares addresses, so a copy of a listed level gives -1; a null item skips the loop and
    // gives -1 too.
    for (std::size_t i = 0; item && i < m_Levels.size(); ++i) {
        if (&m_Levels[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}

const LevelItem* LevelList::GetLevelByScene(const std::string& scene) const {
    for (const LevelItem& item : m_Levels) {
        if (item.sceneName == scene)
            return &item;
    }
    return nullptr;
}

void LevelList::CopyTo(std::vector<LevelItem>& array, int index) const {
    // The sign is tested first because -1 cast to size_t would wrap: with 3 levels the sum would
    // be 2 and could pass. The array is never enlarged; index 2 with 3 levels needs a size of at
    // least 5.
    if (index < 0 || static_cast<std::size_t>(index) + m_Levels.size() > array.size()) {
        throw engine::ArgumentException("Destination array is not long enough", "index");
    }
    std::copy(m_Levels.begin(), m_Levels.end(), array.begin() + index);
}

bool LevelList::Contains(const std::pair<const std::string, const LevelItem*>& pair) const {
    auto it = m_LevelDictionary.find(pair.first);
    // The id must map to this very item, so a level listed under a repeated id does not match
    // unless it was the first.
    return it != m_LevelDictionary.end() && it->second == pair.second;
}

void LevelList::Set(int, const LevelItem&) {
    ReadOnly();
}
void LevelList::Set(const std::string&, const LevelItem&) {
    ReadOnly();
}
void LevelList::Insert(int, const LevelItem&) {
    ReadOnly();
}
void LevelList::RemoveAt(int) {
    ReadOnly();
}
void LevelList::Add(const LevelItem&) {
    ReadOnly();
}
void LevelList::Add(const std::string&, const LevelItem&) {
    ReadOnly();
}
void LevelList::Clear() {
    ReadOnly();
}
void LevelList::Remove(const LevelItem*) {
    ReadOnly();
}
void LevelList::Remove(const std::string&) {
    ReadOnly();
}

}  // namespace Core::Game
