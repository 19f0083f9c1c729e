#pragma once
// What would be on screen: the shown text labels and the buttons they name. The scenario runner
// reads it to click and to check, and a failure report shows it.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Selectable;
class Collider;
class Engine;
class GameObject;
}  // namespace engine

namespace app {

/// The texts of the shown labels of the loaded scenes, in scene order; empty ones are left out.
std::vector<std::string> ShownTexts(engine::Engine& engine);

/// True when a shown label on the object or below it reads exactly `text`.
bool HasShownLabel(const engine::GameObject& object, std::string_view text);

/// The first shown, interactable button of the loaded scenes whose label or object name is
/// `text`, or nullptr.
engine::Button* FindClickableButton(engine::Engine& engine, std::string_view text);

/// Of the shown, interactable buttons labelled or named `text`, the one nearest below an
/// object named `within` or showing a label that reads `within` (the fewest steps up from the
/// button to such an object; the first in scene order of those as near), or nullptr. Tells
/// buttons that share a label apart, such as a shop's rows of "Buy".
engine::Button* FindClickableButtonIn(engine::Engine& engine, std::string_view text,
                                      std::string_view within);

/// The first shown button labelled or named `text` that does not take clicks, or nullptr.
engine::Button* FindBlockedButton(engine::Engine& engine, std::string_view text);

/// The first shown, interactable slider, dropdown or toggle on an object named `name`, or
/// nullptr.
engine::Selectable* FindSettableControl(engine::Engine& engine, std::string_view name);

/// What a failed step can offer instead, each name once, in scene order: the shown,
/// interactable buttons by label (the first shown text below one, else its object's name),
/// the shown, interactable sliders, dropdowns and toggles by object name, those and the buttons
/// by object name (what `tap` can aim at), and the objects with a trigger collider.
std::vector<std::string> ClickableButtonLabels(engine::Engine& engine);
std::vector<std::string> SettableControlNames(engine::Engine& engine);
std::vector<std::string> InteractiveObjectNames(engine::Engine& engine);
std::vector<std::string> TriggerNames(engine::Engine& engine);

/// The trigger collider of the first object of the loaded scenes named `name` that has one,
/// shown or not, or nullptr.
engine::Collider* FindTrigger(engine::Engine& engine, std::string_view name);

/// The collider of the first object of the loaded scenes tagged "Player" that has one, or
/// nullptr.
engine::Collider* FindPlayerCollider(engine::Engine& engine);

/// Where an object shows on the screen, or why it does not.
struct ScreenPoint {
    std::optional<engine::Vector2> point;
    std::string problem;
};

/// The screen point of the first object of the loaded scenes named `name` that is on screen:
/// the centre of its rectangle for a UI object (one with a RectTransform) that is shown, else
/// its position through the main camera, when in front of it. Without one, the problem names
/// what kept the last such object off the screen, or, when no object has the name, the shown
/// buttons and controls.
ScreenPoint FindScreenPoint(engine::Engine& engine, std::string_view name);

/// The active scene and every shown text: "scene 'MainMenu' shows: 'Play' | 'Options'".
std::string DescribeScreen(engine::Engine& engine);

}  // namespace app
