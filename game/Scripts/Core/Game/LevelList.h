#pragma once
// The read-only registry of mission levels in progression order, also looked up by id.

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Core::Game {

class LevelItem {
public:
    std::string id;
    std::string name;
    std::string description;
    std::string sceneName;
    int MinReward = 10;   // carried in the data; nothing reads it
    int MaxReward = 100;  // carried in the data; nothing reads it
};

class LevelList : public engine::Asset {
public:
    /// The levels as scene data gives them; the id dictionary is built from them. Duplicate
    /// or empty ids stay in the list, the dictionary keeps the first of each, and a warning
    /// names the id.
    explicit LevelList(std::vector<LevelItem> levels = {});

    int Count() const { return static_cast<int>(m_Levels.size()); }
    bool IsReadOnly() const { return true; }
    /// By position; an index out of range raises an argument error.
    const LevelItem& operator[](int index) const;
    /// By id; an unknown id raises a key-not-found error.
    const LevelItem& operator[](const std::string& id) const;
    std::vector<std::string> Keys() const;
    std::vector<const LevelItem*> Values() const;
    bool ContainsKey(const std::string& id) const { return m_LevelDictionary.contains(id); }
    /// The item for the id, or nullptr.
    const LevelItem* TryGetValue(const std::string& id) const;
    /// The position of that very item (not an equal one); -1 when it is not listed.
    int IndexOf(const LevelItem* item) const;
    bool Contains(const LevelItem* item) const { return IndexOf(item) >= 0; }
    /// The first level played in that scene, or nullptr.
    const LevelItem* GetLevelByScene(const std::string& scene) const;
    void CopyTo(std::vector<LevelItem>& array, int index) const;
    bool Contains(const std::pair<const std::string, const LevelItem*>& pair) const;

    const std::vector<LevelItem>& levels() const { return m_Levels; }
    auto begin() const { return m_Levels.begin(); }
    auto end() const { return m_Levels.end(); }

    // The registry is read only: each of these raises "Level List is read only".
    [[noreturn]] void Set(int index, const LevelItem& item);
    [[noreturn]] void Set(const std::string& id, const LevelItem& item);
    [[noreturn]] void Insert(int index, const LevelItem& item);
    [[noreturn]] void RemoveAt(int index);
    [[noreturn]] void Add(const LevelItem& item);
    [[noreturn]] void Add(const std::string& id, const LevelItem& item);
    [[noreturn]] void Clear();
    [[noreturn]] void Remove(const LevelItem* item);
    [[noreturn]] void Remove(const std::string& id);

private:
    std::vector<LevelItem> m_Levels;
    std::map<std::string, const LevelItem*, std::less<>> m_LevelDictionary;
};

}  // namespace Core::Game
