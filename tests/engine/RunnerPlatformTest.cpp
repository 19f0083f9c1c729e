// The platform pieces the runner stands on: material vectors and a renderer's own material,
// renderer bounds, trails, a camera rendered once into a picture, the primary pointer and
// objects found by tag.

#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Texture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Input;
using engine::Material;
using engine::Ref;
using engine::Renderer;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Adds nothing to the base fixture; it gives these tests their own suite name and
// PrimaryPointerTest something to build on.
class RunnerPlatformTest : public testsupport::EngineTest {};

TEST_F(RunnerPlatformTest, MaterialVectorsAndARenderersOwnCopy) {
    Material& shared = engine.CreateAsset<Material>("Tunnel");
    EXPECT_EQ(shared.GetVector("_OffSetV"), Vector4{}) << "an unset vector reads zero";
    shared.SetVector("_OffSetV", {1, 2, 0, 0});
    shared.color = {0.5f, 0.5f, 0.5f, 1};

    LoadScene("Scene", [&shared] {
        // Both renderers start from the same material, so B can later show that a copy made for A
        // stays with A.
        for (const char* name : {"A", "B"})
            GameObject::Create(name).AddComponent<Renderer>().sharedMaterials = {Ref(shared)};
    });
    Renderer& a = *GameObject::Find("A")->GetComponent<Renderer>();
    Renderer& b = *GameObject::Find("B")->GetComponent<Renderer>();

    // The first material() call makes the copy and puts it in A's slot. Code that still needs the
    // shared material has to read sharedMaterial() before this call, as afterwards both calls on A
    // give the copy.
    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(a.material(), own) << "made once";
    EXPECT_EQ(a.sharedMaterial(), own) << "the copy takes the slot";
    // The copy takes over the values set before it was made, which is why the vector and the color
    // are set on the shared material first.
    EXPECT_EQ(own->GetVector("_OffSetV"), (Vector4{1, 2, 0, 0}));
    EXPECT_EQ(own->color, shared.color);

    own->SetVector("_OffSetV", {-3, 5, 0, 0});
    EXPECT_EQ(shared.GetVector("_OffSetV"), (Vector4{1, 2, 0, 0}));
    EXPECT_EQ(b.sharedMaterial(), &shared) << "another renderer keeps the shared one";
}

// With an empty material list there is nothing to copy, so material() gives null instead of making
// a blank one, and callers have to check for it.
TEST_F(RunnerPlatformTest, ARendererWithoutMaterialHasNoOwnCopy) {
    LoadScene("Scene", [] { GameObject::Create("Bare").AddComponent<Renderer>(); });
    EXPECT_EQ(GameObject::Find("Bare")->GetComponent<Renderer>()->material(), nullptr);
}

TEST_F(RunnerPlatformTest, BoundsFollowTheObjectsPlaceAndScale) {
    LoadScene("Scene", [] {
        auto& parent = GameObject::Create("Parent");
        parent.transform().set_localScale({2, 1, 1});
        auto& body = GameObject::Create("Body", &parent.transform());
        // The parent's scale applies to the child's position as well: x is 1 * 2 = 2, while y and
        // z are multiplied by 1, which gives the center {2, 2, 3}.
        body.transform().set_localPosition({1, 2, 3});
        body.transform().set_localScale({0.5f, -3, 1});
        // The size is the local size times both scales, without sign: x is 1 * 0.5 * 2 = 1, y is
        // 0.5 * |-3| * 1 = 1.5, z is 2 * 1 * 1 = 2.
        body.AddComponent<Renderer>().localSize = {1, 0.5f, 2};
    });
    const engine::Bounds bounds = GameObject::Find("Body")->GetComponent<Renderer>()->bounds();
    EXPECT_EQ(bounds.center, (Vector3{2, 2, 3}));
    EXPECT_EQ(bounds.size, (Vector3{1, 1.5f, 2})) << "a mirrored axis still has a size";
}

TEST_F(RunnerPlatformTest, TheMainCameraRendersOnceIntoAnRgbPictureOfTheScreen) {
    engine::Screen::SetResolution(64, 32);
    LoadScene("Scene", [] {
        auto& object = GameObject::Create("Main Camera");
        object.set_tag("MainCamera");
        object.AddComponent<Camera>().backgroundColor = {1, 0, 0.5f, 1};
    });
    Camera& camera = *Camera::main();
    // A temporary target counts in temporaryCount() until it is handed back, so each GetTemporary
    // needs its ReleaseTemporary. The size matches the screen set above and the picture below.
    RenderTexture* target = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    camera.targetTexture = target;
    camera.Render();
    // The camera holds a plain pointer, so it is detached before the target is released; otherwise
    // it would go on pointing at a target that was handed back.
    camera.targetTexture = nullptr;
    EXPECT_EQ(camera.renderCount, 1);

    Texture2D picture(64, 32, TextureFormat::RGB24, false);
    // ReadPixels takes its source from the active target, not from an argument, so the target is
    // made active first and cleared again before its release.
    RenderTexture::set_active(target);
    picture.ReadPixels(0, 0, 64, 32, 0, 0);
    picture.Apply();
    RenderTexture::set_active(nullptr);
    RenderTexture::ReleaseTemporary(target);

    EXPECT_EQ(RenderTexture::temporaryCount(), 0);
    EXPECT_EQ(picture.width(), 64);
    EXPECT_EQ(picture.height(), 32);
    EXPECT_EQ(picture.format(), TextureFormat::RGB24);
    // RGB24 keeps three bytes for a pixel and drops alpha: 64 * 32 * 3 = 6144 bytes.
    ASSERT_EQ(picture.pixels().size(), 64u * 32u * 3u);
    // Nothing but the camera is in the scene, so the first pixel is the background color as bytes:
    // 1 becomes 255, 0 stays 0, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(picture.pixels()[0], 255);
    EXPECT_EQ(picture.pixels()[1], 0);
    EXPECT_EQ(picture.pixels()[2], 128);
    EXPECT_EQ(picture.applyCount, 1);
}

TEST_F(RunnerPlatformTest, ReadsStayInsideBothPictures) {
    RenderTexture* small = RenderTexture::GetTemporary(2, 2, 24);
    // White makes a wrongly copied pixel visible, as the picture's own bytes are expected to be 0.
    small->Fill({1, 1, 1, 1});
    Texture2D picture(4, 4, TextureFormat::RGB24, false);
    picture.ReadPixels(0, 0, 4, 4, 0, 0);
    EXPECT_EQ(picture.pixels()[0], 0) << "nothing is read without an active target";

    RenderTexture::set_active(small);
    // The 8 by 8 block is larger than the 2 by 2 source and the 4 by 4 picture, and starts outside
    // the source, so each side needs its own clipping. Clipping only one of them would read or
    // write out of range.
    picture.ReadPixels(-1, 0, 8, 8, 3, 0);
    // Released while still active on purpose: the release itself has to clear the active target,
    // or a later read would use one that was handed back.
    RenderTexture::ReleaseTemporary(small);
    EXPECT_EQ(RenderTexture::active(), nullptr) << "a released target is no longer active";

    // Source column 0 lands at x 4, past the picture's edge; source column -1 at x 3 is outside
    // the source. So nothing changed.
    for (std::uint8_t byte : picture.pixels())
        EXPECT_EQ(byte, 0);
}

TEST_F(RunnerPlatformTest, ARenderIntoAReleasedTargetDrawsNothing) {
    LoadScene("Scene", [] {
        auto& object = GameObject::Create("Main Camera");
        object.set_tag("MainCamera");
        object.AddComponent<Camera>();
    });
    RenderTexture* target = RenderTexture::GetTemporary(4, 4, 24);
    // The release comes first, so the camera is given a pointer to a target that is no longer in
    // use. Render has to notice this before it draws.
    RenderTexture::ReleaseTemporary(target);
    Camera::main()->targetTexture = target;
    Camera::main()->Render();
    // The count goes up even though nothing is drawn: it tells how often Render was called, not
    // how many pictures were made.
    EXPECT_EQ(Camera::main()->renderCount, 1);
}

/// The primary pointer in one frame.
struct Pointer {
    // `held` lasts as long as the press, `down` is true only in the frame where it begins, and
    // `up` only in the frame where it ends.
    bool held, down, up;
    Vector2 position;
    // Comparing all fields lets a test check a whole run of frames with one EXPECT_EQ on vectors.
    friend bool operator==(const Pointer&, const Pointer&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print readable values when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Pointer& p) {
    return os << "{held " << p.held << ", down " << p.down << ", up " << p.up << ", at "
              << p.position.x << "," << p.position.y << "}";
}

class PrimaryPointerTest : public RunnerPlatformTest {
protected:
    // Runs one frame and then reads, so input set before the call shows in the result. `down` and
    // `up` hold for one frame, so each call gives a new step of the press.
    Pointer Read() {
        Frames(1);
        return {Input::GetPrimaryPointer(), Input::GetPrimaryPointerDown(),
                Input::GetPrimaryPointerUp(), Input::primaryPointerPosition()};
    }
};

TEST_F(PrimaryPointerTest, FollowsTheMouseWithoutFingers) {
    Input::SetMousePosition({10, 20, 0});
    Input::SetMouseButton(0, true);
    std::vector<Pointer> frames{Read()};
    Input::SetMousePosition({15, 20, 0});
    frames.push_back(Read());
    // In the frame of the release `held` is already false while `up` is true, and the position
    // stays where the mouse was.
    Input::SetMouseButton(0, false);
    frames.push_back(Read());
    EXPECT_EQ(frames, (std::vector<Pointer>{{true, true, false, {10, 20}},
                                            {true, false, false, {15, 20}},
                                            {false, false, true, {15, 20}}}));
}

TEST_F(PrimaryPointerTest, FollowsTheFirstFingerEvenWhenTouchesDoNotDriveTheMouse) {
    Input::set_simulateMouseWithTouches(false);
    // With touches not driving the mouse, it stays parked far from the fingers, so a pointer that
    // fell back to the mouse would show up as 500, 500.
    Input::SetMousePosition({500, 500, 0});
    // Finger 3 is the first one down, so the primary pointer can't simply look for finger 0.
    Input::PressTouch(3, {10, 20});
    std::vector<Pointer> frames{Read()};
    Input::PressTouch(4, {900, 900});
    Input::MoveTouch(3, {30, 20});
    frames.push_back(Read());
    // Finger 4 is still down, but the pointer doesn't pass to it in this frame: the release is
    // reported at the last place of finger 3, 30, 20.
    Input::ReleaseTouch(3);
    frames.push_back(Read());
    EXPECT_EQ(frames, (std::vector<Pointer>{{true, true, false, {10, 20}},
                                            {true, false, false, {30, 20}},
                                            {false, false, true, {30, 20}}}));
}

TEST_F(RunnerPlatformTest, FindsActiveObjectsByTag) {
    LoadScene("Scene", [] {
        // The hidden object is made first, so a search that took the first match without looking
        // at its active state would return it instead of "Shown".
        GameObject::Create("Hidden").set_tag("ParticleSystem");
        GameObject::Find("Hidden")->SetActive(false);
        GameObject::Create("Shown").set_tag("ParticleSystem");
    });
    ASSERT_NE(GameObject::FindWithTag("ParticleSystem"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("ParticleSystem")->name(), "Shown");
    EXPECT_EQ(GameObject::FindWithTag("Gold"), nullptr);
}

}  // namespace
