#pragma once
// The runner's character carousel: the character templates laid out in a row or on a circle
// under the carousel, seen through its own camera. A horizontal drag scrolls it; on release it
// snaps to the nearest character with a tick, and the centred character spins slowly. The
// buttons unlock the centred character with runner coins or choose it for the run.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <vector>

namespace _Vantrel {

class CharacterScroller : public engine::Component {
public:
    enum class ScrollerStyle { Line = 0, Circle = 1 };

    static CharacterScroller* Instance() { return s_Instance.get(); }
    /// Raised with the chosen index when a character is selected.
    static inline engine::Event<int> ChangeCharacter;

    engine::Ref<engine::GameObject> characterScrollerCamera;
    /// Scale factors of a character away from and at the centre.
    float minScale = 1;
    float maxScale = 1.5f;
    /// Distance between neighbours in the row.
    float characterSpace = 3;
    /// How far the centred character comes forward (local +z) in the row.
    float moveForwardAmount = 2;
    /// Pixels of horizontal drag before the carousel moves.
    float swipeThresholdX = 5;
    float swipeThresholdY = 30;
    /// Degrees per second of the centred character's spin.
    float rotateSpeed = 30;
    /// Seconds for a snap.
    float snapTime = 0.3f;
    /// Degrees per second when a character turns back to its rest rotation.
    float resetRotateSpeed = 180;
    ScrollerStyle scrollerStyle = ScrollerStyle::Line;
    float characterScrollerRadius = 100;
    /// Drag speed to scroll speed.
    float scrollSpeedFactor = 0.25f;
    /// Set in the carousel's local space; world space from the first frame on.
    engine::Vector3 centerPoint;
    engine::Vector3 originalScale = engine::Vector3::one();
    /// Degrees.
    engine::Vector3 originalRotation;
    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceImg;
    engine::Ref<engine::Button> selectButon;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> lockButton;
    engine::Color lockColor{0, 0, 0, 1};
    /// The characters made from the templates, in index order.
    std::vector<engine::Ref<engine::GameObject>> listCharacter;
    engine::Ref<engine::GameObject> currentCharacter;
    /// The one centred before the last drag.
    engine::Ref<engine::GameObject> lastCurrentCharacter;
    engine::RoutineHandle rotateRoutine;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    /// Real times of the drag segment, so a drag has a speed whatever the time scale.
    float startTime = 0;
    float endTime = 0;
    bool isCurrentCharacterRotating = false;
    bool hasMoved = false;
    /// Radians between neighbours on the circle.
    float characterAngleSpace = 1;
    /// Radians, the circle's turn, kept in 0..2π.
    float currentAngle = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Bound to the unlock and select buttons.
    void UnlockCharacter();
    void SelectCharacter();

private:
    void MoveAndScale(engine::GameObject& character, engine::Vector3 move);
    void MoveAndScaleCircleVer(engine::GameObject& character, int i);
    void MoveAllCircleVer();
    engine::Vector3 CirclePosition(int i) const;
    /// Starts the snap to the nearest character, replacing a snap still under way.
    void Snap();
    engine::Routine SnapAndRotate(float d);
    engine::Routine SnapAndRotateCircleVer();
    /// Restarts the spin after a snap when it landed on another character or nothing spins.
    void SpinAfterSnap();
    void StartSpin();
    void StopSpin(bool reset);
    engine::Routine Spin(engine::Ref<engine::GameObject> character);
    engine::Routine TurnBack(engine::Ref<engine::GameObject> character);
    void PlayTick();
    void ShowPrice();
    void ShowButtons();
    class Character* CurrentCharacterComponent() const;

    static inline engine::Ref<CharacterScroller> s_Instance;
    /// `centerPoint` as scene data gave it, in the carousel's local space.
    engine::Vector3 m_LocalCenter;
    engine::RoutineHandle m_SnapRoutine;
    bool m_Ready = false;
    bool m_ToldNoCoinStore = false;
};

}  // namespace _Vantrel
