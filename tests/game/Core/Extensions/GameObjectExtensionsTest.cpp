/*
 * Checks that setting a layer recursively reaches an object and its descendants at any depth, and
 * touches nothing above or beside it. The objects are created through the engine, so the tests run
 * on the engine fixture.
 */
#include "Scripts/Core/Extensions/GameObjectExtensions.h"

#include "support/EngineTest.h"

namespace {
using Core::Extensions::GameObjectExtensions;
using engine::GameObject;
using testsupport::EngineTest;

using GameObjectExtensionsTest = EngineTest;

TEST_F(GameObjectExtensionsTest, SetsTheLayerOfTheWholeTreeBelowTheObjectOnly) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& tower = GameObject::Create("Tower", &holder.transform());
    GameObject& sibling = GameObject::Create("Sibling", &holder.transform());
    GameObject& base = GameObject::Create("Base", &tower.transform());
    GameObject& turret = GameObject::Create("Turret", &tower.transform());
    GameObject& barrel = GameObject::Create("Barrel", &turret.transform());
    GameObject& muzzle = GameObject::Create("Muzzle", &barrel.transform());
    GameObject& sight = GameObject::Create("Sight", &turret.transform());
    // An inactive object in the tree shows that the walk does not skip it.
    sight.SetActive(false);
    GameObject& stranger = GameObject::Create("Stranger");

    GameObjectExtensions::SetLayerRecursively(tower, 9);

    // The tree under the tower is three levels deep, down to the muzzle, so a walk that stopped at
    // direct children would fail here.
    for (GameObject* o : {&tower, &base, &turret, &barrel, &muzzle, &sight})
        EXPECT_EQ(o->layer(), 9) << o->name();
    // The parent, a sibling and an unrelated root keep layer 0, which they have had since
    // creation.
    for (GameObject* o : {&holder, &sibling, &stranger})
        EXPECT_EQ(o->layer(), 0) << o->name();
}

TEST_F(GameObjectExtensionsTest, ObjectWithoutChildrenGetsTheLayer) {
    GameObject& lone = GameObject::Create("Lone");
    GameObjectExtensions::SetLayerRecursively(lone, 20);
    EXPECT_EQ(lone.layer(), 20);
}

}  // namespace
