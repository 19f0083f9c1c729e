/*
 * Answers what a player would see and could press by walking the objects of the loaded scenes
 * through ForEachObject, with nothing kept between calls. Private templates do the walking and
 * take the test as a callable, and the public functions mostly supply that test. A visitor cannot
 * end the walk, so the searches remember their find and skip the objects that follow. The finders
 * return null or a problem text on a miss, and the listing functions then supply the names for the
 * failure message. Returned pointers belong to the scene's objects, not to the caller.
 */
#include "Screen.h"

#include "Scenario.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace app {
namespace {

// Visits an object's own texts before its children's, depth first, which is what makes "first
// label" mean the topmost one. Hidden and empty texts are visited too, so the callers filter them.
template <class F>
void ForEachTextBelow(const engine::GameObject& object, F&& visit) {
    for (engine::Text* text : object.GetComponents<engine::Text>())
        visit(*text);
    const engine::Transform& t = object.transform();
    // The visitor is handed down as it is rather than forwarded, so one visitor and its captured
    // state serve the whole subtree.
    for (int i = 0; i < t.childCount(); ++i)
        ForEachTextBelow(t.GetChild(i).gameObject(), visit);
}

// The object name counts whatever the button shows, while a label counts only when it is shown and
// reads exactly the text.
bool Names(const engine::Button& button, std::string_view text) {
    return button.gameObject().name() == text || HasShownLabel(button.gameObject(), text);
}

/// The first button labelled or named `text` that passes `accept`.
template <class F>
engine::Button* FindButton(engine::Engine& engine, std::string_view text, F&& accept) {
    engine::Button* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (found)
            return;
        for (engine::Button* button : object.GetComponents<engine::Button>()) {
            // The cheaper test of the button's state comes first, since Names may walk the whole
            // subtree.
            if (accept(*button) && Names(*button, text)) {
                found = button;
                return;
            }
        }
    });
    return found;
}

// RunSet in Steps.cpp has one branch for each of these three kinds. A kind added here needs a
// branch there too, or the step would run a frame without setting anything.
bool IsSettable(const engine::Selectable& control) {
    return dynamic_cast<const engine::Slider*>(&control) ||
           dynamic_cast<const engine::Dropdown*>(&control) ||
           dynamic_cast<const engine::Toggle*>(&control);
}

/// The names `name` gives the shown, interactable selectables that pass `accept`, each once,
/// in scene order.
template <class Accept, class Name>
std::vector<std::string> SelectableNames(engine::Engine& engine, Accept&& accept, Name&& name) {
    std::vector<std::string> names;
    engine.ForEachObject([&](engine::GameObject& object) {
        for (engine::Selectable* selectable : object.GetComponents<engine::Selectable>()) {
            if (!engine::IsInteractive(*selectable) || !accept(*selectable))
                continue;
            std::string found = name(*selectable);
            // Ten shop rows with a "Buy" button each thus give one "Buy", at the place of the
            // first.
            if (std::find(names.begin(), names.end(), found) == names.end())
                names.push_back(std::move(found));
        }
    });
    return names;
}

/// The first collider (a trigger, when `trigger` is set) on the first object that passes
/// `accept` and has one.
template <class F>
engine::Collider* FindCollider(engine::Engine& engine, F&& accept, bool trigger) {
    // With `trigger` unset, a collider of either sort will do. An object that passes but has no
    // fitting collider leaves this null, so a later object can still match.
    engine::Collider* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (found || !object.alive() || !accept(object))
            return;
        for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            if (!trigger || collider->isTrigger) {
                found = collider;
                return;
            }
        }
    });
    return found;
}

}  // namespace

std::vector<std::string> ShownTexts(engine::Engine& engine) {
    std::vector<std::string> texts;
    engine.ForEachObject([&](engine::GameObject& object) {
        for (engine::Text* text : object.GetComponents<engine::Text>()) {
            if (!text->text().empty() && engine::IsShown(*text))
                texts.push_back(text->text());
        }
    });
    return texts;
}

bool HasShownLabel(const engine::GameObject& object, std::string_view text) {
    bool found = false;
    ForEachTextBelow(object, [&](const engine::Text& label) {
        // The walk goes on after a match, so the earlier result has to be carried along or the
        // next label would overwrite it.
        found = found || (label.text() == text && engine::IsShown(label));
    });
    return found;
}

engine::Button* FindClickableButton(engine::Engine& engine, std::string_view text) {
    return FindButton(engine, text,
                      [](const engine::Button& button) { return engine::IsInteractive(button); });
}

// A container matches through labels anywhere below it, so distance decides. Say Shop holds the
// rows Antler and Bow, each showing its name beside a "Buy" button. Asked for "Buy" in "Antler",
// Bow's button matches only at Shop, 2 steps up, because Shop also contains the Antler label.
// Antler's button matches at its own row, 1 step up, and wins.
engine::Button* FindClickableButtonIn(engine::Engine& engine, std::string_view text,
                                      std::string_view within) {
    engine::Button* nearest = nullptr;
    int nearestSteps = 0;
    engine.ForEachObject([&](engine::GameObject& object) {
        for (engine::Button* button : object.GetComponents<engine::Button>()) {
            if (!engine::IsInteractive(*button) || !Names(*button, text))
                continue;
            // Counting starts at the parent, so the button's own object name is not compared with
            // `within`.
            int steps = 1;
            for (const engine::Transform* up = object.transform().parent(); up;
                 up = up->parent(), ++steps) {
                // Stopping at an equal distance keeps the first button in scene order, and it
                // spares the label search on ancestors that could no longer win.
                if (nearest && steps >= nearestSteps)
                    break;
                if (up->gameObject().name() == within || HasShownLabel(up->gameObject(), within)) {
                    nearest = button;
                    nearestSteps = steps;
                    break;
                }
            }
        }
    });
    return nearest;
}

// RunClick asks this only after finding nothing clickable, to tell a disabled button from a
// missing one.
engine::Button* FindBlockedButton(engine::Engine& engine, std::string_view text) {
    return FindButton(engine, text, [](const engine::Button& button) {
        return engine::IsShown(button) && !engine::IsInteractive(button);
    });
}

engine::Selectable* FindSettableControl(engine::Engine& engine, std::string_view name) {
    engine::Selectable* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (found || !object.alive() || object.name() != name)
            return;
        for (engine::Selectable* control : object.GetComponents<engine::Selectable>()) {
            // A namesake without a usable control does not end the search, so a later object of
            // the same name can serve.
            if (IsSettable(*control) && engine::IsInteractive(*control)) {
                found = control;
                return;
            }
        }
    });
    return found;
}

std::vector<std::string> ClickableButtonLabels(engine::Engine& engine) {
    return SelectableNames(
        engine, [](const engine::Selectable& s) { return dynamic_cast<const engine::Button*>(&s); },
        [](const engine::Selectable& button) {
            std::string label;
            ForEachTextBelow(button.gameObject(), [&](const engine::Text& text) {
                if (label.empty() && !text.text().empty() && engine::IsShown(text))
                    label = text.text();
            });
            // Both results are texts that Names accepts, so a listed entry can be used in a click
            // step as it stands.
            return label.empty() ? button.gameObject().name() : label;
        });
}

std::vector<std::string> SettableControlNames(engine::Engine& engine) {
    // Object names are listed rather than labels, because FindSettableControl matches nothing
    // else.
    return SelectableNames(engine, IsSettable, [](const engine::Selectable& control) {
        return control.gameObject().name();
    });
}

std::vector<std::string> InteractiveObjectNames(engine::Engine& engine) {
    return SelectableNames(
        engine,
        [](const engine::Selectable& s) {
            return dynamic_cast<const engine::Button*>(&s) || IsSettable(s);
        },
        [](const engine::Selectable& selectable) { return selectable.gameObject().name(); });
}

std::vector<std::string> TriggerNames(engine::Engine& engine) {
    std::vector<std::string> names;
    engine.ForEachObject([&](engine::GameObject& object) {
        if (!object.alive() || std::find(names.begin(), names.end(), object.name()) != names.end())
            return;
        for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            if (collider->isTrigger) {
                names.push_back(object.name());
                // Leaving at the first trigger keeps an object with several from being listed
                // twice, as the duplicate check above runs once per object.
                return;
            }
        }
    });
    return names;
}

engine::Collider* FindTrigger(engine::Engine& engine, std::string_view name) {
    return FindCollider(
        engine, [name](const engine::GameObject& object) { return object.name() == name; }, true);
}

engine::Collider* FindPlayerCollider(engine::Engine& engine) {
    return FindCollider(
        engine, [](const engine::GameObject& object) { return object.tag() == "Player"; }, false);
}

// Namesakes are tried in scene order until one yields a point. An earlier one that failed leaves
// its problem behind even then, so success is told by `point`, not by an empty `problem`.
ScreenPoint FindScreenPoint(engine::Engine& engine, std::string_view name) {
    ScreenPoint found;
    auto offScreen = [&](const std::string& why) {
        found.problem = fmt::format("'{}' {}", Excerpt(name), why);
    };
    engine.ForEachObject([&](engine::GameObject& object) {
        if (found.point || !object.alive() || object.name() != name)
            return;
        if (!object.activeInHierarchy())
            return offScreen("is not active");
        engine::Vector2 at;
        if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
            if (!engine::IsShown(*rect))
                return offScreen("is not shown (its canvas is off)");
            at = rect->screenCenter();
        } else {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera)
                return offScreen("has no screen rectangle and there is no main camera");
            const engine::Vector3 p = camera->WorldToScreenPoint(object.transform().position());
            // The depth test is written as a negated comparison so that a NaN depth is refused as
            // well.
            if (!(p.z >= camera->nearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y))
                return offScreen("is not in front of the main camera");
            at = {p.x, p.y};
        }
        const int width = engine::Screen::width();
        const int height = engine::Screen::height();
        // The far edges are exclusive: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is
        // off. NaN coordinates fail here too.
        if (!(at.x >= 0 && at.x < width && at.y >= 0 && at.y < height)) {
            return offScreen(fmt::format("is off the {}x{} screen, at ({:.0f}, {:.0f})", width,
                                         height, at.x, at.y));
        }
        found.point = at;
    });
    // Each living namesake visited sets either a point or a problem, so having neither means that
    // no such object exists.
    if (!found.point && found.problem.empty()) {
        found.problem = fmt::format("no object is named '{}' (shown buttons and controls: {})",
                                    Excerpt(name), NameList(InteractiveObjectNames(engine)));
    }
    return found;
}

std::string DescribeScreen(engine::Engine& engine) {
    const std::vector<std::string> texts = ShownTexts(engine);
    std::string shown;
    for (const std::string& text : texts)
        shown += fmt::format("{}'{}'", shown.empty() ? "" : " | ", text);
    return fmt::format("scene '{}' shows: {}", engine.activeScene().name(),
                       shown.empty() ? "no text" : shown);
}

}  // namespace app
