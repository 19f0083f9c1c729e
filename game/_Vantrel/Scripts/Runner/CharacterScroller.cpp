/*
 * Shows the runner's characters as a carousel, in a line or on a circle, and lets the player drag,
 * buy and select them. Start places the copies and sets m_Ready, without which Update does
 * nothing. Update turns drags into movement; on release Snap picks currentCharacter and starts a
 * routine that glides it to the centre and spins it. In the circle style positions follow from
 * currentAngle, while in the line style each object's local position is the state.
 */
#include "_Vantrel/Scripts/Runner/CharacterScroller.h"

#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/rendering/Camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace _Vantrel {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Corrects by a single turn, so the input must lie within one turn of the range: 6.5 becomes about
// 0.217 and -0.5 about 5.783.
float Wrap(float angle) {
    if (angle > kTwoPi)
        angle -= kTwoPi;
    if (angle < 0)
        angle += kTwoPi;
    return angle;
}

/// `to` − `from` the short way round the circle, in −π..π.
float WrappedDifference(float from, float to) {
    // From 6.0 to 0.2 the plain difference is -5.8, but the remainder gives about 0.483, the short
    // way forward.
    return std::remainder(to - from, kTwoPi);
}

/// Rounds halves to even, as the snap does.
float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

float AngleBetween(Vector3 a, Vector3 b) {
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths <= 0)
        return 0;
    // Rounding can push the cosine just past 1, where acos would give NaN; the clamp prevents
    // that.
    return std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f));
}

Vector3 PointerPosition() {
    const engine::Vector2 position = engine::Input::primaryPointerPosition();
    return {position.x, position.y, 0};
}

// Switches the component's whole object; a null component is ignored, so a UI part may be left
// unset.
void SetShown(engine::Component* component, bool shown) {
    if (component)
        component->gameObject().SetActive(shown);
}

}  // namespace

void CharacterScroller::Awake() {
    if (CharacterScroller* older = s_Instance.get(); older && older != this)
        engine::Destroy(older->gameObject());
    s_Instance = engine::Ref<CharacterScroller>(*this);
}

// On the first enable nothing is centred yet and Start begins the spin. A later enable has to
// start it again, because disabling ended the routines.
void CharacterScroller::OnEnable() {
    if (currentCharacter)
        StartSpin();
}

void CharacterScroller::Start() {
    lockColor.a = 0;
    CharacterManager* list = CharacterManager::Instance();
    if (!list) {
        engine::Log::Error(
            fmt::format("[Runner] {} needs the character list, which is missing", DebugName()));
        return;
    }
    const int n = static_cast<int>(list->characters.size());
    if (n == 0) {
        engine::Log::Error(fmt::format("[Runner] {} has no characters to show", DebugName()));
        return;
    }
    // The stored index may be out of range: with 4 characters a stored 7 becomes 3.
    const int idx = std::clamp(list->CurrentCharacterIndex(), 0, n - 1);

    // Saved before centerPoint is overwritten with its world position. Placement uses the local
    // centre, while Snap measures distances in the line style from the world one.
    m_LocalCenter = centerPoint;
    engine::Transform& self = transform();
    centerPoint =
        self.position() + self.rotation() * Vector3::Scale(self.lossyScale(), m_LocalCenter);

    if (GameObject* cameraObject = characterScrollerCamera.get()) {
        if (auto* camera = cameraObject->GetComponent<engine::Camera>())
            camera->orthographic = scrollerStyle == ScrollerStyle::Line;
    } else {
        engine::Log::Warning(fmt::format("[Runner] {} has no camera to set up", DebugName()));
    }

    // With 4 characters the spacing is π/2, and a stored index of 2 gives an angle of π, which
    // puts character 2 at the front.
    characterAngleSpace = kTwoPi / static_cast<float>(n);
    currentAngle = characterAngleSpace * static_cast<float>(idx);

    const int layer = engine::LayerMask::NameToLayer("CharacterSelectionUI");
    const engine::Quaternion rest = engine::Quaternion::Euler(originalRotation);
    for (int i = 0; i < n; ++i) {
        const engine::Prefab* prefab = list->characters[static_cast<std::size_t>(i)].get();
        if (!prefab) {
            engine::Log::Error(fmt::format("[Runner] Character template {} is missing", i));
            // Going on lets one pass log every missing template. The size check after the loop
            // then keeps the carousel from becoming ready, since list positions would no longer
            // match character indices.
            continue;
        }
        GameObject& character = engine::Instantiate(*prefab, centerPoint, rest);
        if (auto* info = character.GetComponent<Character>())
            info->characterSequenceNumber = i;
        listCharacter.emplace_back(character);
        engine::Transform& placed = character.transform();
        placed.set_localScale(originalScale);
        placed.SetParent(&self);
        if (scrollerStyle == ScrollerStyle::Line) {
            Vector3 position = placed.localPosition();
            // With a spacing of 3 and index 1 chosen, characters 0, 1 and 2 shift by -3, 0 and 3.
            position.x += characterSpace * static_cast<float>(i - idx);
            placed.set_localPosition(position);
        } else {
            placed.set_localPosition(CirclePosition(i));
        }
        character.set_layer(layer);
        if (placed.childCount() > 0)
            placed.GetChild(0).gameObject().set_layer(layer);
    }
    if (static_cast<int>(listCharacter.size()) != n)
        return;  // a missing template was logged; nothing to scroll

    currentCharacter = listCharacter[static_cast<std::size_t>(idx)];
    engine::Transform& centred = currentCharacter->transform();
    centred.set_localScale(originalScale * maxScale);
    if (scrollerStyle == ScrollerStyle::Line)
        centred.set_localPosition(centred.localPosition() + Vector3{0, 0, moveForwardAmount});
    // Null differs from the centred character, so Update refreshes the buttons every frame until a
    // release snaps back to the same character.
    lastCurrentCharacter = nullptr;
    m_Ready = true;
    StartSpin();
}

void CharacterScroller::Update() {
    if (!m_Ready)
        return;
    const int n = static_cast<int>(listCharacter.size());
    if (engine::Input::GetPrimaryPointerDown()) {
        startPos = PointerPosition();
        startTime = engine::Time::realtimeSinceStartup();
        hasMoved = false;
    } else if (engine::Input::GetPrimaryPointer()) {
        endPos = PointerPosition();
        endTime = engine::Time::realtimeSinceStartup();
        // Only the horizontal distance counts. Movement below the threshold leaves startPos alone,
        // so a slow drag adds up over several frames.
        const float dragged = std::abs(startPos.x - endPos.x);
        const float elapsed = endTime - startTime;
        // A segment that took no time has no speed yet: it goes on to the next frame.
        if (dragged >= swipeThresholdX && elapsed > 0) {
            hasMoved = true;
            // The spin stops at the first movement of a drag, so the turn back to rest starts
            // once, not every frame.
            if (isCurrentCharacterRotating)
                StopSpin(true);
            const float speed = dragged / elapsed;
            const Vector3 direction = endPos.x > startPos.x ? Vector3{1, 0, 0} : Vector3{-1, 0, 0};
            // Dragging 50 pixels in 0.1 seconds is a speed of 500; with a scroll factor of 1 and a
            // frame of 0.02 seconds the move is 500 / 10 * 0.02 = 1 unit.
            const Vector3 move =
                direction * (speed / 10) * scrollSpeedFactor * engine::Time::deltaTime();
            // Five units of move turn the circle by one slot. The sign is negative because a
            // smaller currentAngle carries the front characters to the right, along with the
            // pointer.
            currentAngle = Wrap(currentAngle + move.x * characterAngleSpace / -5);
            for (int i = 0; i < n; ++i) {
                if (GameObject* character = listCharacter[static_cast<std::size_t>(i)].get()) {
                    if (scrollerStyle == ScrollerStyle::Line)
                        MoveAndScale(*character, move);
                    else
                        MoveAndScaleCircleVer(*character, i);
                }
            }
            // The next segment starts here, so the speed follows the latest stretch and not the
            // whole drag.
            startPos = endPos;
            startTime = endTime;
        }
    }
    // A plain tap never sets hasMoved and so does not snap. The old character is noted before Snap
    // replaces it, because the button refresh and SpinAfterSnap compare the two.
    if (engine::Input::GetPrimaryPointerUp() && hasMoved) {
        lastCurrentCharacter = currentCharacter;
        Snap();
    }
    ShowPrice();
    if (currentCharacter.get() != lastCurrentCharacter.get())
        ShowButtons();
}

// Chooses the character nearest the centre and starts the glide towards it. A snap still running
// is stopped first, or both would move the characters at once.
void CharacterScroller::Snap() {
    if (m_SnapRoutine)
        StopRoutine(m_SnapRoutine);
    const int n = static_cast<int>(listCharacter.size());
    if (scrollerStyle == ScrollerStyle::Line) {
        GameObject* nearest = nullptr;
        float nearestDistance = 0;
        for (const auto& ref : listCharacter) {
            GameObject* character = ref.get();
            if (!character)
                continue;
            const float distance =
                Vector3::Distance(character->transform().position(), centerPoint);
            if (!nearest || distance < nearestDistance) {
                nearest = character;
                nearestDistance = distance;
            }
        }
        if (!nearest)
            return;
        currentCharacter = nearest;
        // The shift is in local units and applies to all characters alike: a nearest one at x 1.2
        // with the centre at 0 gives -1.2.
        m_SnapRoutine =
            StartRoutine(SnapAndRotate(m_LocalCenter.x - nearest->transform().localPosition().x));
    } else {
        // Near a full turn the rounding reaches n, which is character 0 again: with 4 characters
        // an angle of 6.1 is 3.88 slots, rounds to 4 and becomes 0.
        int k = static_cast<int>(RoundHalfEven(currentAngle / characterAngleSpace));
        if (k > n - 1)
            k = 0;
        if (k < 0)
            k = n - 1;
        currentCharacter = listCharacter[static_cast<std::size_t>(k)];
        m_SnapRoutine = StartRoutine(SnapAndRotateCircleVer());
    }
}

Vector3 CharacterScroller::CirclePosition(int i) const {
    // An angle of 0 is the front, towards negative z. With the centre at the origin, a radius of
    // 5, 4 characters and currentAngle 0, character 0 sits at (0, 0, -5) and character 1 at (5, 0,
    // 0).
    const float t = characterAngleSpace * static_cast<float>(i) - currentAngle;
    const float r = characterScrollerRadius;
    return {m_LocalCenter.x + r * std::sin(t), m_LocalCenter.y, m_LocalCenter.z - r * std::cos(t)};
}

void CharacterScroller::MoveAndScale(GameObject& character, Vector3 move) {
    engine::Transform& placed = character.transform();
    Vector3 position = placed.localPosition() + move;
    const float d = std::abs(position.x - m_LocalCenter.x);
    const float half = characterSpace / 2;
    // A spacing of 0 takes the other branch, so the division by half never sees zero.
    if (d < half) {
        // The factor falls from 1 at the centre to 0 half a slot away. With a spacing of 4, scales
        // of 1 to 2 and a distance of 1, it is 0.5: the scale becomes 1.5 and the character stands
        // halfway forward.
        const float f = std::clamp(1 - d / half, 0.0f, 1.0f);
        placed.set_localScale(originalScale * (minScale + f * (maxScale - minScale)));
        position.z = m_LocalCenter.z + f * moveForwardAmount;
    } else {
        placed.set_localScale(originalScale * minScale);
        position.z = m_LocalCenter.z;
    }
    placed.set_localPosition(position);
}

void CharacterScroller::MoveAndScaleCircleVer(GameObject& character, int i) {
    engine::Transform& placed = character.transform();
    const Vector3 position = CirclePosition(i);
    placed.set_localPosition(position);
    // The angle away from the front has no side, so characters to the left and right of it scale
    // alike.
    const float a = AngleBetween({0, 0, -1}, position - m_LocalCenter);
    const float half = characterAngleSpace / 2;
    if (std::abs(a) < half) {
        const float f = std::clamp(1 - std::abs(a) / half, 0.0f, 1.0f);
        placed.set_localScale(originalScale * (minScale + f * (maxScale - minScale)));
    } else {
        placed.set_localScale(originalScale * minScale);
    }
}

void CharacterScroller::MoveAllCircleVer() {
    for (std::size_t i = 0; i < listCharacter.size(); ++i) {
        if (GameObject* character = listCharacter[i].get())
            MoveAndScaleCircleVer(*character, static_cast<int>(i));
    }
}

// Moves the line by d at an even pace over snapTime. With d at -2, a snapTime of 0.5 and frames of
// 0.1 seconds, each step is -0.4; the clamp to what is left makes the last step land on the
// target.
engine::Routine CharacterScroller::SnapAndRotate(float d) {
    const float abs = std::abs(d);
    const float sign = d < 0 ? -1.0f : 1.0f;
    float moved = 0;
    PlayTick();
    while (std::abs(moved) < abs) {
        const float left = abs - std::abs(moved);
        // A snap time of 0 or less snaps at once.
        const float step =
            snapTime > 0
                ? std::clamp(sign * abs / snapTime * engine::Time::deltaTime(), -left, left)
                : sign * left;
        for (const auto& ref : listCharacter) {
            if (GameObject* character = ref.get())
                MoveAndScale(*character, {step, 0, 0});
        }
        moved += step;
        co_await engine::NextFrame{};
    }
    SpinAfterSnap();
}

engine::Routine CharacterScroller::SnapAndRotateCircleVer() {
    // Uses the same rounding as Snap, so the target is the slot of currentCharacter. It may be a
    // full turn, which WrappedDifference treats as 0.
    const float next = characterAngleSpace * RoundHalfEven(currentAngle / characterAngleSpace);
    PlayTick();
    // The difference is taken the short way round, and a step never passes the target, so the
    // snap settles whatever the frame time and the number of characters.
    float left = WrappedDifference(currentAngle, next);
    while (std::abs(left) > 0.01f) {
        // The step is a share of what is left, so the snap slows down as it nears the slot. With
        // 0.5 left, a frame of 0.02, a snapTime of 0.5 and 4 characters it is about 0.314.
        float step = engine::Time::deltaTime() * left / snapTime * 10 * characterAngleSpace;
        // The negated test also catches NaN, which a snapTime and a frame time of 0 would give,
        // and an infinite step; in both cases the snap finishes at once.
        if (!(std::abs(step) <= std::abs(left)))
            step = left;
        currentAngle = Wrap(currentAngle + step);
        MoveAllCircleVer();
        co_await engine::NextFrame{};
        left = WrappedDifference(currentAngle, next);
    }
    SpinAfterSnap();
}

void CharacterScroller::SpinAfterSnap() {
    // A spin that is still running on the same character goes on undisturbed; otherwise it starts
    // afresh, without the turn back to rest.
    if (currentCharacter.get() != lastCurrentCharacter.get() || !isCurrentCharacterRotating) {
        StopSpin(false);
        StartSpin();
    }
}

void CharacterScroller::StartSpin() {
    if (rotateRoutine)
        StopRoutine(rotateRoutine);
    rotateRoutine = StartRoutine(Spin(currentCharacter));
    isCurrentCharacterRotating = true;
}

// With reset, the character also turns back to its rest rotation in a routine of its own.
void CharacterScroller::StopSpin(bool reset) {
    if (rotateRoutine)
        StopRoutine(rotateRoutine);
    rotateRoutine = {};
    isCurrentCharacterRotating = false;
    if (reset && currentCharacter)
        StartRoutine(TurnBack(currentCharacter));
}

// Holds its own reference, so a change of currentCharacter does not redirect a running spin. It
// ends by itself once the character is destroyed.
engine::Routine CharacterScroller::Spin(engine::Ref<GameObject> character) {
    while (GameObject* spinning = character.get()) {
        engine::Transform& placed = spinning->transform();
        placed.set_localRotation(
            placed.localRotation() *
            engine::Quaternion::AngleAxis(rotateSpeed * engine::Time::deltaTime(), Vector3::up()));
        co_await engine::NextFrame{};
    }
}

engine::Routine CharacterScroller::TurnBack(engine::Ref<GameObject> character) {
    if (!character)
        co_return;
    Vector3 start = character->transform().rotation().eulerAngles();
    const Vector3 end = originalRotation;
    // The spin only turns about the up axis; a rounding error that reads as 359.99 degrees on
    // another axis must not turn the character head over heels.
    start.x = end.x + std::remainder(start.x - end.x, 360.0f);
    start.z = end.z + std::remainder(start.z - end.z, 360.0f);
    // The turn about the up axis alone sets the duration: from 90 back to 0 at a speed of 180
    // takes 0.5 seconds.
    const float time = resetRotateSpeed > 0 ? std::abs(end.y - start.y) / resetRotateSpeed : 0;
    // The last step lands on the rest rotation.
    float elapsed = 0;
    while (elapsed < time) {
        // Looked up again each frame, because the character may be destroyed during the wait.
        GameObject* turning = character.get();
        if (!turning)
            co_return;
        elapsed += engine::Time::deltaTime();
        turning->transform().set_rotation(engine::Quaternion::Euler(
            start + (end - start) * std::clamp(elapsed / time, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
}

void CharacterScroller::PlayTick() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(sound->tick);
    else
        engine::Log::Warning(
            "[Runner] The carousel's tick needs the sound service, which is missing");
}

Character* CharacterScroller::CurrentCharacterComponent() const {
    GameObject* centred = currentCharacter.get();
    return centred ? centred->GetComponent<Character>() : nullptr;
}

void CharacterScroller::ShowPrice() {
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        if (!m_ToldNoCoinStore)
            engine::Log::Error(fmt::format(
                "[Runner] {} needs the runner coin store, which is missing", DebugName()));
        // ShowPrice runs every frame, so this flag keeps the error to a single log entry.
        m_ToldNoCoinStore = true;
        return;
    }
    if (totalCoins)
        totalCoins->set_text(std::to_string(coins->Coins()));
    Character* character = CurrentCharacterComponent();
    if (!character)
        return;
    // Only free characters hide the price; one that has been bought still shows it.
    SetShown(priceText.get(), !character->isFree);
    SetShown(priceImg.get(), !character->isFree);
    if (!character->isFree && priceText)
        priceText->set_text(std::to_string(character->price));
}

// Leaves one of three buttons showing: select when unlocked, unlock when the coins reach the
// price, lock otherwise. At a price of 100, 100 coins show unlock and 99 show lock.
void CharacterScroller::ShowButtons() {
    Character* character = CurrentCharacterComponent();
    CoinManager* coins = CoinManager::Instance();
    if (!character || !coins)
        return;
    if (character->IsUnlocked()) {
        SetShown(unlockButton.get(), false);
        SetShown(lockButton.get(), false);
        SetShown(selectButon.get(), true);
        return;
    }
    SetShown(selectButon.get(), false);
    const bool affordable = coins->Coins() >= character->price;
    SetShown(unlockButton.get(), affordable);
    SetShown(lockButton.get(), !affordable);
}

void CharacterScroller::UnlockCharacter() {
    Character* character = CurrentCharacterComponent();
    if (!character || !character->Unlock())
        return;
    // Switched here directly, because Update may not be refreshing the buttons for this character
    // any more.
    SetShown(unlockButton.get(), false);
    SetShown(selectButon.get(), true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(sound->unlock);
}

void CharacterScroller::SelectCharacter() {
    Character* character = CurrentCharacterComponent();
    CharacterManager* list = CharacterManager::Instance();
    if (!character || !list) {
        engine::Log::Error("[Runner] Nothing to select: no centred character or no character list");
        return;
    }
    // Stored before the event is raised, so a listener that reads the list finds the new choice.
    // CameraController answers the event by waiting for the hub's craft again.
    list->set_CurrentCharacterIndex(character->characterSequenceNumber);
    ChangeCharacter.Raise(list->CurrentCharacterIndex());
}

}  // namespace _Vantrel
