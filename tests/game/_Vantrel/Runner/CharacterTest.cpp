/*
 * Creates characters and character lists in small scenes and checks their names, their unlock
 * state and the stored choice. The helper hands out a character only after its scene has loaded,
 * so tests see it after it has set itself up.
 */
#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {
using _Vantrel::Character;
using _Vantrel::CharacterManager;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using testing::HasSubstr;
using testsupport::EngineTest;

class CharacterTest : public EngineTest {
protected:
    /// A character as a template sets it up, created in a scene of its own.
    Character& LoadCharacter(std::string name, int price, bool isFree) {
        // LoadScene has to run the builder before it returns, or this would still be null at the
        // dereference below.
        Character* made = nullptr;
        LoadScene("Characters", [&] {
            auto& character = GameObject::Create(name).AddComponent<Character>();
            character.characterName = name;
            character.price = price;
            character.isFree = isFree;
            made = &character;
        });
        return *made;
    }

    std::string PreferencesOnDisk() const {
        std::ifstream file(dataFolder.path() / "preferences.json");
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

// The builder assigns the name after adding the component, so the capitals come from a later step
// of the load. Digits and spaces stay as they are.
TEST_F(CharacterTest, NameIsUpperCasedWhenCreated) {
    EXPECT_EQ(LoadCharacter("Kestrel 2", 60, false).characterName, "KESTREL 2");
}

// Only a stored 1 unlocks a priced character; 0, 2 and nothing do not. A free one is unlocked even
// with a 0 stored. The name is given in small letters and the key in capitals, so the lookup must
// use the converted name.
TEST_F(CharacterTest, UnlockedWhenFreeOrStoredAsOne) {
    struct Case {
        bool isFree;
        int stored;  // -1: nothing stored
        bool unlocked;
    };
    for (const Case c : {Case{true, -1, true}, Case{false, -1, false}, Case{false, 1, true},
                         Case{false, 0, false}, Case{false, 2, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "free " << c.isFree << ", stored " << c.stored);
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0)
            PlayerPrefs::SetInt("HERON", c.stored);
        EXPECT_EQ(LoadCharacter("heron", 150, c.isFree).IsUnlocked(), c.unlocked);
    }
}

class CharacterListTest : public CharacterTest {
protected:
    CharacterManager& AddList(engine::Transform* parent = nullptr) {
        return GameObject::Create("CharacterManager", parent).AddComponent<CharacterManager>();
    }
};

// The opposite of the carousel's rule: here the older object wins. The first list moves to the
// kept scene and so survives the second load, and the newcomer is gone before LoadScene returns,
// without a frame in between.
TEST_F(CharacterListTest, FirstListStaysAndANewcomerGoesAtOnce) {
    Ref<CharacterManager> first;
    LoadScene("Select", [&] { first = AddList(); });
    Ref<GameObject> newcomer;
    LoadScene("Run", [&] { newcomer = AddList().gameObject(); });
    EXPECT_FALSE(newcomer);
    ASSERT_TRUE(first);
    EXPECT_EQ(CharacterManager::Instance(), first.get());
    EXPECT_EQ(first->gameObject().scene(), &engine.keptScene());
}

TEST_F(CharacterListTest, ChoiceDefaultsToTheFirstAndIsFlushedWhenSet) {
    Ref<CharacterManager> list;
    LoadScene("Select", [&] { list = AddList(); });
    EXPECT_EQ(list->CurrentCharacterIndex(), 0);
    list->set_CurrentCharacterIndex(2);
    EXPECT_EQ(list->CurrentCharacterIndex(), 2);
    // No frame runs between setting and reading, so the setter itself must write the file.
    EXPECT_THAT(PreferencesOnDisk(), HasSubstr("\"QORVA_CURRENT_CHARACTER\":2"));
}

}  // namespace
