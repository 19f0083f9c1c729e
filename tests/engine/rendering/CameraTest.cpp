// Cameras between the world and the screen, and the screen's size.

#include "support/EngineTest.h"
#include "support/Near.h"

#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using engine::Camera;
using engine::GameObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Ray;
using engine::Screen;
using engine::Vector3;

using testsupport::ExpectNear;

// Checks how cameras map between world and screen points, which camera counts as the main one, and
// how the screen takes a new size. The fixture builds a camera on its own object and hands back a
// reference, so a test can still change its lens or its object before measuring. The two suites
// derived from it run one body for both kinds of projection, as chosen by their case. Tests that
// expect exact pixels set the resolution first, because the aspect and the pixel centre come from
// it.
class CameraTest : public testsupport::EngineTest {
protected:
    /// A camera at `position` looking at `target`.
    Camera& MakeCamera(Vector3 position, Vector3 target, bool orthographic) {
        GameObject& object = GameObject::Create("Camera");
        object.transform().set_position(position);
        // The offset from camera to target gives the view direction, so the two points must
        // differ; equal points leave nothing to look along.
        object.transform().set_rotation(Quaternion::LookRotation(target - position));
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return camera;
    }
};

// The name also becomes the suffix of the test's name, so it must be unique in the suite and hold
// no spaces.
struct ViewCase {
    const char* name;
    bool orthographic;
    Vector3 world;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraRoundTrip : public CameraTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(CameraRoundTrip, AWorldPointComesBackFromItsScreenPoint) {
    const ViewCase& c = GetParam();
    Camera& camera = MakeCamera({0, 10, -10}, {0, 0, 0}, c.orthographic);
    // The z of a screen point is the depth ahead of the camera. The way back needs it, since x and
    // y alone only fix a line.
    const Vector3 screen = camera.WorldToScreenPoint(c.world);
    ExpectNear(camera.ScreenToWorldPoint(screen), c.world);
    // The ray through that screen point passes through the world point.
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vector3 toPoint = c.world - ray.origin;
    // The cross product's length grows with the distance from the ray's line, so zero means the
    // point lies on it. That also holds behind the origin, which the dot product below rules out.
    EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).magnitude(), 0, 1e-3f);
    EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, CameraRoundTrip,
                         testing::Values(ViewCase{"PerspectiveLookPoint", false, {0, 0, 0}},
                                         ViewCase{"PerspectiveAside", false, {3, 1, 2}},
                                         ViewCase{"PerspectiveNearCorner", false, {-4, 2, -6}},
                                         ViewCase{"OrthographicLookPoint", true, {0, 0, 0}},
                                         ViewCase{"OrthographicAside", true, {3, 1, 2}},
                                         ViewCase{"OrthographicNearCorner", true, {-4, 2, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, PerspectiveScreenPointsFollowTheAngleOfView) {
    Screen::SetResolution(200, 100);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1}, false);
    camera.fieldOfView = 90;  // a unit to each side at a distance of 1, times the aspect (2)
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {100, 50, 5});
    // At depth 1 the half width is 2, so x = 1 lies halfway from the centre to the right edge: 100
    // + 0.5 * 100 = 150.
    ExpectNear(camera.WorldToScreenPoint({1, 0, 1}), {150, 50, 1});
    ExpectNear(camera.WorldToScreenPoint({0, 1, 2}), {100, 75, 2});
    // At depth 2 the view reaches 4 to the side and 2 up or down, so this is the lower left
    // corner, where pixels count from.
    ExpectNear(camera.WorldToScreenPoint({-4, -2, 2}), {0, 0, 2});
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
    const Ray corner = camera.ScreenPointToRay({200, 100, 0});
    ExpectNear(corner.direction, Vector3{2, 1, 1}.normalized());
}

TEST_F(CameraTest, OrthographicScreenPointsFollowTheViewSize) {
    Screen::SetResolution(200, 100);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1}, true);
    camera.orthographicSize = 5;  // 10 units high, 20 wide
    // Depth does not scale the result here: 5 of a half width of 10 gives 100 + 50 = 150, whatever
    // z is.
    ExpectNear(camera.WorldToScreenPoint({5, 0, 3}), {150, 50, 3});
    ExpectNear(camera.WorldToScreenPoint({-10, 5, 7}), {0, 100, 7});
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 4}), {-10, -5, 4});
}

struct CentreCase {
    const char* name;
    bool orthographic;
};

void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraCentreRay : public CameraTest, public testing::WithParamInterface<CentreCase> {};

TEST_P(CameraCentreRay, StartsOnTheNearPlaneAndLooksAhead) {
    // The target is 10 units away, so forward is (0, -0.8, 0.6) and the ray should start at (2,
    // 7.6, -5.7).
    Camera& camera = MakeCamera({2, 8, -6}, {2, 0, 0}, GetParam().orthographic);
    camera.nearClipPlane = 0.5f;
    const Vector3 forward = camera.transform().forward();
    const Ray ray = camera.ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f, 0});
    ExpectNear(ray.origin, Vector3{2, 8, -6} + forward * 0.5f);
    ExpectNear(ray.direction, forward);
    // It meets the floor where the camera looks.
    const auto hit = engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray);
    // Must be fatal, as the next line dereferences the result.
    ASSERT_TRUE(hit);
    ExpectNear(ray.GetPoint(*hit), {2, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Views, CameraCentreRay,
                         testing::Values(CentreCase{"Perspective", false},
                                         CentreCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, TheScreenIsLandscapeUntilSetAndRefusesNoRoom) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetResolution(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    Screen::SetResolution(0, 600);
    // A refused size leaves the earlier one in place, so the width is still 1080 and not 0.
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A screen of 0x600 pixels"));
}

// The first two cameras each miss one condition, and both are made before the right one, so
// picking simply the first camera, or the first tagged one, would fail.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    Camera& untagged = MakeCamera({}, {0, 0, 1}, false);
    Camera& off = MakeCamera({}, {0, 0, 1}, false);
    off.gameObject().set_tag("MainCamera");
    off.set_enabled(false);
    Camera& main = MakeCamera({}, {0, 0, 1}, false);
    main.gameObject().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    // Switching off the object counts as much as disabling the component. No candidate is left
    // then, and the answer is null rather than the untagged camera.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

}  // namespace
