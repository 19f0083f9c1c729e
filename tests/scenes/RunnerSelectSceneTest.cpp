// The runner's character selection as the game ships it: reached from the menu's mode page,
// with three crafts (the first free) on a row, and the same crafts on a circle.

#include "GameSceneTest.h"
#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "_Vantrel/Scripts/Runner/CharacterScroller.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using _Vantrel::Character;
using _Vantrel::CharacterManager;
using _Vantrel::CharacterScroller;
using engine::GameObject;
using testing::ElementsAre;

class RunnerSelectSceneTest : public scenetests::GameSceneTest {
protected:
    /// "name price free" for each craft on the carousel.
    static std::vector<std::string> Offers() {
        std::vector<std::string> offers;
        for (const auto& object : CharacterScroller::Instance()->listCharacter) {
            const auto* character = object->GetComponent<Character>();
            offers.push_back(character->characterName + " " + std::to_string(character->price) +
                             (character->isFree ? " free" : ""));
        }
        return offers;
    }
};

TEST_F(RunnerSelectSceneTest, TheModePageLeadsToTheCraftsOnARow) {
    engine.LoadScene("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Frames(2);
    Click("Tap to Start");
    Frames(1);
    Click("Play");
    Frames(1);
    Click("Sky Run");
    ASSERT_TRUE(RunUntilScene("RunnerSelect"));
    Frames(1);

    ASSERT_NE(CharacterManager::Instance(), nullptr);
    EXPECT_EQ(CharacterManager::Instance()->characters.size(), 3u);
    CharacterScroller* carousel = CharacterScroller::Instance();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->scrollerStyle, CharacterScroller::ScrollerStyle::Line);
    EXPECT_TRUE(carousel->characterScrollerCamera->GetComponent<engine::Camera>()->orthographic);
    EXPECT_THAT(Offers(), ElementsAre("SWIFT 0 free", "KESTREL 60", "HERON 150"));
    const int layer = engine::LayerMask::NameToLayer("CharacterSelectionUI");
    for (const auto& craft : carousel->listCharacter) {
        EXPECT_EQ(craft->layer(), layer);
        EXPECT_EQ(craft->transform().GetChild(0).gameObject().layer(), layer);
    }
    EXPECT_NE(Clickable("Select"), nullptr);
    EXPECT_EQ(Clickable("Unlock"), nullptr);
    for (const engine::LogEntry& entry : log.entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.text;
}

TEST_F(RunnerSelectSceneTest, TheCircleViewShowsTheSameCraftsThroughAPerspectiveCamera) {
    engine.LoadScene("RunnerSelect");
    Frames(2);
    Click("Circle View");
    ASSERT_TRUE(RunUntilScene("RunnerSelectCircle"));
    Frames(1);
    CharacterScroller* carousel = CharacterScroller::Instance();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->scrollerStyle, CharacterScroller::ScrollerStyle::Circle);
    EXPECT_FALSE(carousel->characterScrollerCamera->GetComponent<engine::Camera>()->orthographic);
    EXPECT_THAT(Offers(), ElementsAre("SWIFT 0 free", "KESTREL 60", "HERON 150"));
    // The list came with the first scene and stayed: one list, whichever scene built it.
    int lists = 0;
    engine.ForEachObject([&](GameObject& object) {
        if (object.alive() && object.GetComponent<CharacterManager>())
            ++lists;
    });
    EXPECT_EQ(lists, 1);

    Click("Back");
    EXPECT_TRUE(RunUntilScene("MainMenu"));
}

}  // namespace
