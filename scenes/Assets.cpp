/*
 * Creates the data assets that the scenes share and returns their addresses in one struct: the
 * level list, sounds, pictures, tile prefabs, text variables and enemy figures. CreateAssets runs
 * straight through; the roster and the runner characters come from their own functions as nested
 * structs. Scene builders copy the struct, as RegisterBabyWolf does, so their copies point at the
 * same assets and a value changed through one is seen through the others.
 */
#include "Assets.h"
#include "SceneNames.h"

#include "engine/core/Engine.h"

namespace scenes {

engine::Prefab& CreateLevelTile(engine::Engine& engine);
engine::Prefab& CreateLockedTile(engine::Engine& engine);

Assets CreateAssets(engine::Engine& engine) {
    using Core::Game::LevelItem;
    // The braces null the pointers first, so a field that is added to the struct but not filled
    // below reads as null, not as garbage.
    Assets assets{};
    // Each entry ends in a scene name constant. RegisterBabyWolf and RegisterDefense register
    // their scenes under the same constants, which is what ties "BW1" and "TD1" to them.
    assets.levels = &engine.CreateAsset<Core::Game::LevelList>(
        "MissionLevels",
        std::vector<LevelItem>{
            {"L1", "Forest Trail", "Find your way through the forest.", kMission1Scene},
            {"L2", "River Crossing", "Cross the river before dark.", kMission2Scene},
            {"L3", "Mountain Pass", "Climb the pass to the den.", kMission3Scene},
            // The young animal's first level, also reached through the intro video.
            {"BW1", "First Steps", "A cub's first walk out of the den.", kBabyWolfScene},
            // The tower-defense level, reached from the mode page.
            {"TD1", "Meadow Hold", "Hold the meadow against three waves.", kDefenseScene},
        });
    assets.mixer = &engine.CreateAsset<engine::AudioMixer>("GameMixer");
    for (const char* parameter : {"MasterVolume", "SfxVolume", "MusicVolume"})
        assets.mixer->Expose(parameter);
    assets.currencyChanged = &engine.CreateAsset<engine::animal::TextEvent>("CurrencyChanged");
    assets.music = &engine.CreateAsset<engine::AudioClip>("forest-theme", 95.0f);
    assets.rewarded = &engine.CreateAsset<engine::AudioClip>("success-fanfare", 1.8f);
    assets.gameOver = &engine.CreateAsset<engine::AudioClip>("game-over", 2.2f);
    assets.coin = &engine.CreateAsset<engine::AudioClip>("coin-pickup", 0.3f);
    assets.tick = &engine.CreateAsset<engine::AudioClip>("tick", 0.1f);
    assets.unlock = &engine.CreateAsset<engine::AudioClip>("unlock", 0.9f);
    assets.button = &engine.CreateAsset<engine::AudioClip>("button-click", 0.15f);
    assets.starAchieved = &engine.CreateAsset<engine::Sprite>("StarAchieved");
    assets.damageNumbers = &engine.CreateAsset<engine::DamageNumber>("DamageNumbers");
    // Set on the one shared asset, so it holds for the missions' hits and, through
    // RegisterDefense, for Meadow Hold's too.
    assets.damageNumbers->asLoss = true;
    assets.levelTile = &CreateLevelTile(engine);
    assets.lockedTile = &CreateLockedTile(engine);
    assets.victory = &engine.CreateAsset<engine::AudioClip>("victory-jingle", 2.5f);
    assets.defeat = &engine.CreateAsset<engine::AudioClip>("defeat-jingle", 2.5f);
    assets.stars = &engine.CreateAsset<StarsRuntimeSet>("Stars");
    assets.things = &engine.CreateAsset<ThingRuntimeSet>("Things");
    assets.thingsText = &engine.CreateAsset<engine::animal::StringVar>("ThingsLeft");
    assets.starsText = &engine.CreateAsset<engine::animal::StringVar>("StarsLeft");
    assets.timeText = &engine.CreateAsset<engine::animal::StringVar>("TimeLeft");
    // The builder adds nothing, so this prefab is a bare object.
    assets.debris = &engine.CreateAsset<engine::Prefab>("Debris", [](engine::GameObject&) {});
    // The reference in `auto&` matters: without it the figures would go into a local copy and the
    // returned address would dangle. The bear's call, for example, gives level 5, health 150 and
    // damage 120.
    auto level = [&engine](const char* name, int number, int health, int damage) {
        auto& asset = engine.CreateAsset<EnemyLevelAsset>(name);
        asset.level = number;
        asset.health = health;
        asset.damage = damage;
        return &asset;
    };
    assets.rivalLevel = level("RivalWolfLevel", 2, 40, 25);
    assets.bearLevel = level("BearLevel", 5, 150, 120);
    assets.tabPlain = &engine.CreateAsset<engine::Sprite>("TabPlain");
    assets.tabHover = &engine.CreateAsset<engine::Sprite>("TabHover");
    assets.tabSelected = &engine.CreateAsset<engine::Sprite>("TabSelected");
    assets.coinsPrize = &engine.CreateAsset<engine::Sprite>("CoinsPrize");
    assets.gemsPrize = &engine.CreateAsset<engine::Sprite>("GemsPrize");
    assets.runnerGame = &engine.CreateAsset<engine::Sprite>("RunnerGame");
    assets.youTube = &engine.CreateAsset<engine::Sprite>("YouTube");
    assets.roster = CreateRosterAssets(engine);
    assets.runnerCharacters = CreateRunnerCharacterAssets(engine);
    return assets;
}

}  // namespace scenes
