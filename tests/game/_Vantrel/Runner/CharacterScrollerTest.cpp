/*
 * Drives the character carousel through simulated pointer input and whole engine frames, then
 * checks where the characters stand, which one is centred, which buttons show and what is stored.
 * LoadCarousel builds a scene per call, while the coin store, character list and sound service
 * survive from the first one, so it resets the coin balance and the list every time. Press, DragBy
 * and Release each advance frames, because the carousel reacts to input only while a frame runs.
 * One group of tests covers the row, another the circle and its rounding, and a third the price,
 * unlocking and selection.
 */
#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/rendering/Camera.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {
using _Vantrel::Character;
using _Vantrel::CharacterManager;
using _Vantrel::CharacterScroller;
using _Vantrel::CoinManager;
using _Vantrel::SoundManager;
using engine::GameObject;
using engine::Input;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;
using Style = CharacterScroller::ScrollerStyle;

constexpr float kPi = std::numbers::pi_v<float>;

struct Offer {
    const char* name;
    int price;
    bool isFree;
};

class CharacterScrollerTest : public testsupport::EngineTest {
protected:
    CharacterScrollerTest() {
        // The carousel's layer, as the game's registration names it.
        engine::LayerMask::NameLayer(8, "CharacterSelectionUI");
        m_Tick = &engine.CreateAsset<engine::AudioClip>("tick", 0.1f);
        m_Unlock = &engine.CreateAsset<engine::AudioClip>("unlock", 0.9f);
        // Clip names are collected in playing order, so a test can check both which sounds came
        // and that no further ones did.
        m_Played = engine::AudioSource::played.Subscribe(
            [this](const engine::AudioPlay& play) { heard.push_back(play.clip->name()); });
    }

    /// A carousel scene over these characters with `coins` runner coins. The coin store, the
    /// character list and the sound service come with the first scene and stay; a later scene
    /// hands the kept list its own characters. `setUp` adjusts the carousel in the builder.
    void LoadCarousel(const std::vector<Offer>& offers, Style style = Style::Line, int coins = 0,
                      const std::function<void(CharacterScroller&)>& setUp = {}) {
        std::vector<engine::Ref<engine::Prefab>> templates;
        for (const Offer& offer : offers) {
            // The builder keeps its own copy of the offer: it runs when the carousel instantiates
            // the template, long after this loop variable is gone.
            templates.emplace_back(
                &engine.CreateAsset<engine::Prefab>(offer.name, [offer](GameObject& root) {
                    root.set_name(offer.name);
                    GameObject::Create("Body", &root.transform());
                    auto& character = root.AddComponent<Character>();
                    character.characterName = offer.name;
                    character.price = offer.price;
                    character.isFree = offer.isFree;
                }));
        }
        // The counter gives each load its own scene name, as some tests load several carousels in
        // a row.
        LoadScene("Select" + std::to_string(++m_Loads), [&] {
            // A kept list means the coin store and sound service are there too. Creating them
            // again would only add duplicates, so just the characters are replaced.
            if (CharacterManager* kept = CharacterManager::Instance()) {
                kept->characters = templates;
            } else {
                GameObject::Create("CoinManager").AddComponent<CoinManager>();
                GameObject::Create("CharacterManager").AddComponent<CharacterManager>().characters =
                    templates;
                auto& soundObject = GameObject::Create("SoundManager");
                auto& sound = soundObject.AddComponent<SoundManager>();
                sound.sfxSource = GameObject::Create("Effects", &soundObject.transform())
                                      .AddComponent<engine::AudioSource>();
                sound.tick.clip = m_Tick;
                sound.unlock.clip = m_Unlock;
            }
            GameObject& cameraObject = GameObject::Create("CarouselCamera");
            camera = &cameraObject.AddComponent<engine::Camera>();
            GameObject& root = GameObject::Create("Carousel");
            carousel = &root.AddComponent<CharacterScroller>();
            carousel->characterScrollerCamera = cameraObject;
            carousel->scrollerStyle = style;
            carousel->characterScrollerRadius = 10;
            auto button = [&root](const char* name) {
                return &GameObject::Create(name, &root.transform()).AddComponent<engine::Button>();
            };
            carousel->selectButon = button("Select");
            carousel->unlockButton = button("Unlock");
            carousel->lockButton = button("Locked");
            carousel->totalCoins =
                GameObject::Create("Coins", &root.transform()).AddComponent<engine::Text>();
            carousel->priceText =
                GameObject::Create("Price", &root.transform()).AddComponent<engine::Text>();
            carousel->priceImg =
                GameObject::Create("PriceImage", &root.transform()).AddComponent<engine::Image>();
            if (setUp)
                setUp(*carousel);
        });
        CoinManager& store = *CoinManager::Instance();
        // Adds the difference rather than the amount, because the kept store may still hold coins.
        // With 60 left and 500 wanted it adds 440; with 500 left and 0 wanted it adds -500.
        store.AddCoins(coins - store.Coins());
        Frames(1);
        // Sounds from loading are dropped, so tests compare only what their own actions played.
        heard.clear();
    }

    // Index in list order, which is also the order of the offers. It must lie within the list, as
    // nothing here checks it.
    GameObject& At(int i) { return *carousel->listCharacter[static_cast<std::size_t>(i)]; }
    std::string Centred() { return carousel->currentCharacter->name(); }
    float X(int i) { return At(i).transform().localPosition().x; }

    // The position is set before the button goes down, so the drag begins at x and not at a jump
    // from the pointer's former place.
    void Press(float x) {
        Input::SetMousePosition({x, 500, 0});
        Input::SetMouseButton(Input::kLeftButton, true);
        Frames(1);
    }
    /// Moves the held pointer by `dx` pixels a frame for `frames` frames.
    void DragBy(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            Input::SetMousePosition(Input::mousePosition() + Vector3{dx, 0, 0});
            Frames(1);
        }
    }
    void Release() {
        Input::SetMouseButton(Input::kLeftButton, false);
        Frames(1);
    }
    static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }

    // Reads the file itself rather than asking PlayerPrefs, so a value that was set but not yet
    // flushed does not count. A missing file gives an empty string.
    std::string PreferencesOnDisk() const {
        std::ifstream file(dataFolder.path() / "preferences.json");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    CharacterScroller* carousel = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> heard;

private:
    engine::AudioClip* m_Tick;
    engine::AudioClip* m_Unlock;
    // Declared after heard and so destroyed before it; the handler's target outlives the
    // subscription.
    engine::Subscription m_Played;
    int m_Loads = 0;
};

// One free character, then rising prices. The button tests rely on these numbers and on the
// positions: Kestrel at 1 costs 60, Owl at 3 costs 200.
const std::vector<Offer> kFive = {{"Swift", 0, true},
                                  {"Kestrel", 60, false},
                                  {"Heron", 150, false},
                                  {"Owl", 200, false},
                                  {"Crane", 300, false}};

// An index beyond either end lands on the nearest end: 7 in a list of five gives 4, the Crane, and
// -1 gives 0, the Swift. With nothing stored the first character is centred.
TEST_F(CharacterScrollerTest, CentresTheStoredCharacterClampedIntoTheList) {
    struct Case {
        int stored;  // -100: nothing stored
        const char* centred;
    };
    for (const Case c :
         {Case{-100, "Swift"}, Case{7, "Crane"}, Case{-1, "Swift"}, Case{2, "Heron"}}) {
        SCOPED_TRACE(c.stored);
        // The cases share one preference store, so the unset case has to remove the key instead of
        // relying on a fresh start.
        if (c.stored == -100)
            PlayerPrefs::DeleteKey(CharacterManager::CURRENT_CHARACTER_KEY);
        else
            PlayerPrefs::SetInt(CharacterManager::CURRENT_CHARACTER_KEY, c.stored);
        LoadCarousel(kFive);
        ASSERT_TRUE(carousel->currentCharacter);
        EXPECT_EQ(Centred(), c.centred);
    }
}

TEST_F(CharacterScrollerTest, LaysTheRowOutAroundTheCentredCharacter) {
    PlayerPrefs::SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 1);
    LoadCarousel(kFive);
    Frames(1);
    ASSERT_EQ(carousel->listCharacter.size(), 5u);
    EXPECT_TRUE(camera->orthographic);
    const int layer = engine::LayerMask::NameToLayer("CharacterSelectionUI");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i).GetComponent<Character>()->characterSequenceNumber, i);
        EXPECT_EQ(&At(i).transform().parent()->gameObject(), &carousel->gameObject());
        // Neighbours stand 3 units apart with the centred one at 0. With index 1 centred the row
        // runs -3, 0, 3, 6, 9.
        EXPECT_FLOAT_EQ(X(i), 3.0f * static_cast<float>(i - 1));
        EXPECT_EQ(At(i).layer(), layer);
        // The layer must reach the children as well as the root, or a body would stay on its old
        // layer.
        EXPECT_EQ(At(i).transform().GetChild(0).gameObject().layer(), layer);
    }
    EXPECT_EQ(Centred(), "Kestrel");
    EXPECT_FLOAT_EQ(At(1).transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(At(1).transform().localPosition().z, 2);
    EXPECT_FLOAT_EQ(At(0).transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(At(0).transform().localPosition().z, 0);
    EXPECT_EQ(carousel->lockColor.a, 0);
}

// The spin belongs to the centred character at rest. A drag stops it and turns the character back
// to its starting rotation instead of leaving it at an odd angle.
TEST_F(CharacterScrollerTest, CentredCharacterSpinsAndTurnsBackWhenDragged) {
    LoadCarousel(kFive);
    const float before = At(0).transform().rotation().eulerAngles().y;
    Frames(30);  // 1 s at 30 degrees a second
    const float turned = At(0).transform().rotation().eulerAngles().y - before;
    EXPECT_NEAR(turned, 30, 0.01);
    EXPECT_TRUE(carousel->isCurrentCharacterRotating);

    Press(1000);
    DragBy(-30, 1);
    EXPECT_FALSE(carousel->isCurrentCharacterRotating);
    Frames(10);  // 30 degrees back at 180 a second take 1/6 s
    // A quaternion and its negative are the same rotation, so the absolute value of w is compared
    // with 1.
    const engine::Quaternion rest = At(0).transform().rotation();
    EXPECT_NEAR(std::abs(rest.w), 1, 1e-5) << rest.eulerAngles().y;
}

TEST_F(CharacterScrollerTest, DragUnderTheThresholdMovesNothingAndDoesNotSnap) {
    LoadCarousel(kFive);
    Press(1000);
    DragBy(1, 4);  // 4 pixels from where the segment began
    Release();
    Frames(12);
    // At the row's scale of 0.025 units a pixel, 4 pixels would shift it by 0.1. Exact places show
    // that the small move was dropped altogether, not merely snapped back.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(X(i), 3.0f * static_cast<float>(i));
    EXPECT_FALSE(carousel->hasMoved);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Centred(), "Swift");
}

TEST_F(CharacterScrollerTest, RowSnapsToTheNearestCharacterWithATick) {
    LoadCarousel(kFive);
    Press(1000);
    // 30 pixels a frame at 30 frames a second: 900 px/s, 0.75 units a frame to the left.
    DragBy(-30, 5);
    // Five frames of 0.75 units move the row by 3.75. The Kestrel, at -0.75, is then nearer to the
    // centre than the Heron at 2.25 or the Swift at -3.75.
    EXPECT_NEAR(X(1), 3 - 3.75, 1e-4);
    Release();
    // The new centre and its tick come in the frame of the release, before the row has slid into
    // place.
    EXPECT_EQ(Centred(), "Kestrel");
    EXPECT_THAT(heard, ElementsAre("tick"));
    // 0.3 s is 9 frames of 1/30 s, so 10 leave one to spare.
    Frames(10);  // a snap takes 0.3 s
    EXPECT_NEAR(X(1), 0, 1e-4);
    EXPECT_NEAR(X(0), -3, 1e-4);
    EXPECT_NEAR(At(1).transform().localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(At(1).transform().localPosition().z, 2, 1e-4);
    EXPECT_NEAR(At(0).transform().localScale().x, 1, 1e-4);
    EXPECT_TRUE(carousel->isCurrentCharacterRotating);
    EXPECT_EQ(carousel->lastCurrentCharacter->name(), "Swift");
}

// The second drag has to take over from the running snap. If both kept moving the row, the
// characters could end off their places, so all five are checked.
TEST_F(CharacterScrollerTest, ADragDuringASnapEndsInOneSnapFromWhereTheRowStands) {
    LoadCarousel(kFive);
    Press(1000);
    DragBy(-30, 5);
    Release();
    Frames(1);  // the snap to the Kestrel is under way
    Press(1000);
    // The two frames move the row 3 units. The Heron stood between 2.25 and 3 during the snap, so
    // it ends between -0.75 and 0 and is nearest wherever the snap was interrupted.
    DragBy(-60, 2);  // 1.5 units a frame
    Release();
    Frames(12);
    EXPECT_EQ(Centred(), "Heron");
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(X(i), 3.0f * static_cast<float>(i - 2), 1e-4) << i;
}

TEST_F(CharacterScrollerTest, AFingerScrollsTheRowWithoutTheMouseEmulation) {
    LoadCarousel(kFive);
    // With the emulation off, a touch produces no mouse button or position, so the row can move
    // only if the carousel reads touches itself.
    Input::set_simulateMouseWithTouches(false);
    float x = 1000;
    Input::PressTouch(0, {x, 500});
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        x -= 30;
        Input::MoveTouch(0, {x, 500});
        Frames(1);
    }
    Input::ReleaseTouch(0);
    // The first of these frames handles the release, and the other ten cover the snap.
    Frames(11);
    EXPECT_EQ(Centred(), "Kestrel");
    EXPECT_NEAR(X(1), 0, 1e-4);
}

// At time scale 0 a frame has no scaled duration, so a drag speed found by dividing by it would be
// infinite or not a number and would spread into every position.
TEST_F(CharacterScrollerTest, DragAtTimeScaleZeroStaysFinite) {
    LoadCarousel(kFive);
    engine.set_timeScale(0);
    Press(1000);
    DragBy(-30, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::isfinite(X(i)));
        EXPECT_FLOAT_EQ(X(i), 3.0f * static_cast<float>(i));
    }
    EXPECT_TRUE(std::isfinite(carousel->currentAngle));
    engine.set_timeScale(1);
    DragBy(-30, 1);
    // Only the one frame after the clock resumes counts. The 90 pixels dragged while it stood
    // still, worth 2.25 units, are not made up.
    EXPECT_NEAR(X(1), 3 - 0.75, 1e-4);
}

// Places the circle at an exact angle before the release, since a drag in pixels could not hit
// values such as a precise half-way point.
class CircleSnapTest : public CharacterScrollerTest {
protected:
    /// Lets go of a drag that left the circle at `angle`.
    void ReleaseAt(float angle) {
        Press(1000);
        carousel->currentAngle = angle;
        // Release snaps only after a real move, and no pointer movement took place here, so the
        // flag is set by hand.
        carousel->hasMoved = true;
        Release();
    }
    /// Frames until the snap has settled and the spin started again; false when it does not
    /// within `limit` frames.
    bool Settle(int limit, double frameTime) {
        for (int i = 0; i < limit; ++i) {
            Frames(1, frameTime);
            // The spin resumes when the snap is over, which makes this flag the sign of a settled
            // circle whatever the frame time.
            if (carousel->isCurrentCharacterRotating)
                return true;
        }
        return false;
    }
};

TEST_F(CircleSnapTest, StandsTheCharactersOnTheCircle) {
    LoadCarousel(kFive, Style::Circle);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_NEAR(carousel->characterAngleSpace, 2 * kPi / 5, 1e-6);
    EXPECT_EQ(Centred(), "Swift");
    // The centred character stands at angle 0, which is the front of the circle at z = -radius.
    // Character i stands i times 2π / count further round.
    EXPECT_NEAR(At(0).transform().localPosition().z, -10, 1e-4);
    EXPECT_NEAR(At(0).transform().localPosition().x, 0, 1e-4);
    const float t = 2 * kPi / 5;
    EXPECT_NEAR(At(1).transform().localPosition().x, 10 * std::sin(t), 1e-4);
    EXPECT_NEAR(At(1).transform().localPosition().z, -10 * std::cos(t), 1e-4);
}

// The nearest index is angle divided by spacing, rounded, then wrapped into the list. For 3
// characters the spacing is about 2.094, so 6.0 gives 2.87, rounds to 3 and wraps to 0. For 5 it
// is about 1.257, so 2.0 gives 1.59 and picks 2.
TEST_F(CircleSnapTest, SnapsToTheNearestCharacterAtAnyFrameRateAndCount) {
    struct Case {
        int count;
        double fps;
        float angle;
        int centred;
    };
    for (const Case c : {
             Case{4, 30, 0.8f, 1},            // 0.8 / (π/2) ≈ 0.51
             Case{4, 30, kPi / 4, 0},         // exactly half-way rounds to even
             Case{4, 30, 3 * kPi / 4, 2},     // 1.5 rounds to even
             Case{3, 30, 0.3f, 0},            // three characters at 30 frames a second
             Case{3, 30, 1.5f, 1},            //
             Case{3, 30, 6.0f, 0},            // across the wrap: 2π is character 0 again
             Case{3, 60, 4.0f, 2},            //
             Case{8, 20, 2 * kPi - 0.2f, 0},  //
             Case{2, 144, 2.0f, 1},           //
             Case{5, 10, 2.0f, 2},            //
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.count << " characters at " << c.fps << " fps, from " << c.angle);
        std::vector<Offer> offers = kFive;
        // Cuts the five down for small counts and pads with free extras for eight.
        offers.resize(static_cast<std::size_t>(c.count), Offer{"Extra", 0, true});
        PlayerPrefs::DeleteKey(CharacterManager::CURRENT_CHARACTER_KEY);
        LoadCarousel(offers, Style::Circle);
        ReleaseAt(c.angle);
        ASSERT_TRUE(Settle(120, 1 / c.fps));
        // Compared by object and not by name, because the padded characters all share one name.
        EXPECT_EQ(carousel->currentCharacter.get(), &At(c.centred));
        const float space = 2 * kPi / static_cast<float>(c.count);
        const float target = space * static_cast<float>(c.centred);
        // The remainder measures the shortest way round, so an angle just under 2π counts as close
        // to character 0 and not as a full turn away.
        EXPECT_NEAR(std::remainder(carousel->currentAngle - target, 2 * kPi), 0, 0.0101);
        EXPECT_GE(carousel->currentAngle, 0);
        EXPECT_LE(carousel->currentAngle, 2 * kPi);
        const Vector3 front = At(c.centred).transform().localPosition();
        // An angle off by 0.01 on a radius of 10 shifts the character by about 0.1, hence this
        // tolerance.
        EXPECT_NEAR(front.x, 0, 0.11);
        EXPECT_NEAR(front.z, -10, 0.11);
        // One tick per release, even where the centre stays on character 0 as in the half-way
        // case.
        EXPECT_THAT(heard, ElementsAre("tick"));
    }
}

class CharacterButtonsTest : public CharacterScrollerTest {};

TEST_F(CharacterButtonsTest, ShowThePriceAndWhatTheCoinsAllow) {
    struct Case {
        int index;
        int coins;
        bool price, select, unlock, lock;
    };
    // Exactly one of the three buttons shows in each case. 59 coins against a price of 60 give the
    // lock, while 60 are just enough for the unlock button. A free character shows no price.
    for (const Case c :
         {Case{0, 0, false, true, false, false}, Case{1, 59, true, false, false, true},
          Case{1, 60, true, false, true, false}, Case{2, 500, true, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "character " << c.index << ", " << c.coins << " coins");
        PlayerPrefs::SetInt(CharacterManager::CURRENT_CHARACTER_KEY, c.index);
        LoadCarousel(kFive, Style::Line, c.coins);
        EXPECT_EQ(carousel->totalCoins->text(), std::to_string(c.coins));
        EXPECT_EQ(Shown(carousel->priceText.get()), c.price);
        EXPECT_EQ(Shown(carousel->priceImg.get()), c.price);
        if (c.price) {
            EXPECT_EQ(carousel->priceText->text(), std::to_string(kFive[c.index].price));
        }
        EXPECT_EQ(Shown(carousel->selectButon.get()), c.select);
        EXPECT_EQ(Shown(carousel->unlockButton.get()), c.unlock);
        EXPECT_EQ(Shown(carousel->lockButton.get()), c.lock);
    }
}

// One coin short of the price must change nothing: not the balance, the stored unlock, the sounds
// or the buttons.
TEST_F(CharacterButtonsTest, TooFewCoinsUnlockNothing) {
    PlayerPrefs::SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 3);  // Owl, 200
    LoadCarousel(kFive, Style::Line, 199);
    carousel->UnlockCharacter();
    Frames(1);
    EXPECT_EQ(CoinManager::Instance()->Coins(), 199);
    EXPECT_FALSE(PlayerPrefs::HasKey("OWL"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Shown(carousel->lockButton.get()));
    EXPECT_FALSE(Shown(carousel->selectButon.get()));
}

TEST_F(CharacterButtonsTest, UnlockingSpendsTheCoinsAndOffersTheSelection) {
    PlayerPrefs::SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 3);
    LoadCarousel(kFive, Style::Line, 200);
    carousel->UnlockCharacter();
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
    // Checked before the next frame, so the purchase has to be on disk when the call returns. The
    // key is the character's name in capitals.
    EXPECT_THAT(PreferencesOnDisk(), HasSubstr("\"OWL\":1"));
    EXPECT_THAT(heard, ElementsAre("unlock"));
    // The buttons and the coin text follow the new state on the next frame, not inside the call.
    Frames(1);
    EXPECT_TRUE(Shown(carousel->selectButon.get()));
    EXPECT_FALSE(Shown(carousel->unlockButton.get()));
    EXPECT_FALSE(Shown(carousel->lockButton.get()));
    EXPECT_EQ(carousel->totalCoins->text(), "0");

    // Bought once: unlocking again costs nothing.
    carousel->UnlockCharacter();
    EXPECT_EQ(CoinManager::Instance()->Coins(), 0);
}

// Scrolling alone stores nothing for the tests to see here; SelectCharacter is what tells the
// listeners, updates the list's index and writes it to disk.
TEST_F(CharacterButtonsTest, SelectingStoresTheChoiceAndTellsTheListeners) {
    LoadCarousel(kFive);
    Press(1000);
    DragBy(-30, 5);
    Release();
    Frames(10);
    std::vector<int> told;
    auto listening =
        CharacterScroller::ChangeCharacter.Subscribe([&](int index) { told.push_back(index); });
    carousel->SelectCharacter();
    EXPECT_THAT(told, ElementsAre(1));
    EXPECT_EQ(CharacterManager::Instance()->CurrentCharacterIndex(), 1);
    EXPECT_THAT(PreferencesOnDisk(), HasSubstr("\"QORVA_CURRENT_CHARACTER\":1"));
}

// The instance changes hands as soon as the newer carousel is created, while the older object
// lives until the frame ends. Both exist in between, so a reference to the older one still holds
// there.
TEST_F(CharacterScrollerTest, ANewCarouselTakesOverAndTheOlderGoesAtTheEndOfTheFrame) {
    LoadCarousel(kFive);
    Ref<CharacterScroller> older(*carousel);
    CharacterScroller* newer = &GameObject::Create("Carousel2").AddComponent<CharacterScroller>();
    EXPECT_EQ(CharacterScroller::Instance(), newer);
    EXPECT_TRUE(older);
    Frames(1);
    EXPECT_FALSE(older);
}

}  // namespace
