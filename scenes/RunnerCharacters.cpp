/*
 * Turns a fixed table of crafts into one material and one prefab each, then puts those prefabs
 * into a character list for the scene being built. The prefabs are passed on as pointers in table
 * order, so an index means the same craft in the list and in the tunnel. The assets have to be
 * created before a list can be built from them.
 */
#include "RunnerCharacters.h"

#include "Runner.h"

#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterManager.h"

#include "engine/rendering/Renderer.h"
#include "engine/ui/Color.h"

#include <string>

namespace scenes {
namespace {

struct CraftData {
    const char* name;
    int price;
    bool isFree;
    engine::Color color;
};

// The saved choice is a row number, so moving rows changes what it means: 1 is Kestrel here.
constexpr CraftData kCrafts[] = {
    {"Swift", 0, true, {0.95f, 0.75f, 0.2f, 1}},
    {"Kestrel", 60, false, {0.85f, 0.3f, 0.2f, 1}},
    {"Heron", 150, false, {0.35f, 0.6f, 0.95f, 1}},
};

}  // namespace

RunnerCharacterAssets CreateRunnerCharacterAssets(engine::Engine& engine) {
    RunnerCharacterAssets assets;
    for (const CraftData& craft : kCrafts) {
        auto& material =
            engine.CreateAsset<engine::Material>(std::string(craft.name) + "CraftMaterial");
        material.color = craft.color;
        engine::Material* paint = &material;
        // The builder copies the table row and the material pointer, so it needs nothing from the
        // loop later.
        assets.characters.push_back(&engine.CreateAsset<engine::Prefab>(
            std::string(craft.name) + "Craft", [craft, paint](engine::GameObject& root) {
                root.set_name(craft.name);
                // The body comes first: the craft's size and the carousel's layer read it.
                auto& body = engine::GameObject::Create("Body", &root.transform());
                body.AddComponent<engine::Renderer>().sharedMaterials = {paint};
                auto& character = root.AddComponent<_Vantrel::Character>();
                character.characterName = craft.name;
                character.price = craft.price;
                character.isFree = craft.isFree;
                character.charColor = craft.color;
                AddCraftParts(root);
            }));
    }
    return assets;
}

void BuildCharacterList(const RunnerCharacterAssets& assets) {
    auto& list =
        engine::GameObject::Create("CharacterManager").AddComponent<_Vantrel::CharacterManager>();
    for (engine::Prefab* character : assets.characters)
        list.characters.emplace_back(character);
}

}  // namespace scenes
