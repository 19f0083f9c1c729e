// The runner's character selection: the crafts on a carousel in a row ("RunnerSelect") or on a
// circle ("RunnerSelectCircle"), seen through the carousel's own camera, with the runner coins,
// the centred craft's price and the unlock, select and play buttons. Play leads to "Runner".

#include "Assets.h"
#include "RunnerCharacters.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

namespace scenes {
namespace {

using _Vantrel::CharacterScroller;
using engine::GameObject;
using Style = CharacterScroller::ScrollerStyle;

void BuildRunnerSelect(const Assets& assets, Style style) {
    BuildCharacterList(assets.runnerCharacters);
    GameObject::Create("CoinManager").AddComponent<_Vantrel::CoinManager>();

    // The row's centred craft comes forward along +z, toward the camera; the circle's front
    // craft stands on its -z side.
    GameObject& cameraObject = GameObject::Create("CarouselCamera");
    cameraObject.set_tag("MainCamera");
    if (style == Style::Line) {
        cameraObject.transform().set_position({0, 1, 10});
        cameraObject.transform().set_rotation(engine::Quaternion::Euler({0, 180, 0}));
    } else {
        cameraObject.transform().set_position({0, 1, -10});
    }
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 3;

    GameObject& carouselObject = GameObject::Create("Carousel");
    auto& carousel = carouselObject.AddComponent<CharacterScroller>();
    carousel.characterScrollerCamera = cameraObject;
    carousel.scrollerStyle = style;
    if (style == Style::Circle) {
        carousel.characterScrollerRadius = 6;
        carousel.centerPoint = {0, 0, 6};
    }

    GameObject& menu = GameObject::Create("RunnerSelectMenu");
    menu.AddComponent<engine::Canvas>();
    engine::Transform& ui = menu.transform();
    MakeText(ui, "Title", "Choose a Craft");
    carousel.totalCoins = MakeText(ui, "Coins", "");
    carousel.priceText = MakeText(ui, "Price", "");
    carousel.priceImg = GameObject::Create("PriceCoin", &ui).AddComponent<engine::Image>();
    carousel.unlockButton = MakeButton(ui, "Unlock", carousel, &CharacterScroller::UnlockCharacter);
    carousel.lockButton = MakeButton(ui, "Locked", nullptr);
    carousel.selectButon = MakeButton(ui, "Select", carousel, &CharacterScroller::SelectCharacter);
    MakeButton(ui, "Play", [] { engine::SceneManager::LoadScene(kRunnerScene); });
    const char* other = style == Style::Line ? kRunnerSelectCircleScene : kRunnerSelectScene;
    MakeButton(ui, style == Style::Line ? "Circle View" : "Row View",
               [other] { engine::SceneManager::LoadScene(other); });
    MakeButton(ui, "Back", [] { engine::SceneManager::LoadScene(kMainMenuScene); });
}

}  // namespace

void RegisterRunnerSelect(engine::Engine& engine, const Assets& assets) {
    engine.RegisterScene(kRunnerSelectScene, [assets] { BuildRunnerSelect(assets, Style::Line); });
    engine.RegisterScene(kRunnerSelectCircleScene,
                         [assets] { BuildRunnerSelect(assets, Style::Circle); });
}

}  // namespace scenes
