#pragma once
// The data assets scenes share; created once per run by RegisterAll.

#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/MyScripts/Missions/EnemyLevel.h"
#include "Scripts/RuntimeCollection/Collectibles.h"

#include "Roster.h"
#include "RunnerCharacters.h"

#include "engine/core/Engine.h"
#include "engine/packages/DamageNumbers.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Graphics.h"

namespace scenes {

struct Assets {
    Core::Game::LevelList* levels;
    engine::AudioMixer* mixer;
    engine::animal::TextEvent* currencyChanged;
    engine::AudioClip* music;
    engine::AudioClip* rewarded;
    engine::AudioClip* gameOver;
    engine::AudioClip* coin;
    engine::AudioClip* tick;
    engine::AudioClip* unlock;
    engine::AudioClip* button;
    engine::Sprite* starAchieved;
    engine::Prefab* levelTile;
    engine::Prefab* lockedTile;
    engine::AudioClip* victory;
    engine::AudioClip* defeat;
    StarsRuntimeSet* stars;
    ThingRuntimeSet* things;
    engine::animal::StringVar* thingsText;
    engine::animal::StringVar* starsText;
    engine::animal::StringVar* timeText;
    engine::Prefab* debris;
    /// The floating number a hit shows where missions and Meadow Hold deal damage.
    engine::DamageNumber* damageNumbers;
    // The levels of the task mission's enemies.
    EnemyLevelAsset* rivalLevel;
    EnemyLevelAsset* bearLevel;
    // Menu pictures.
    engine::Sprite* tabPlain;
    engine::Sprite* tabHover;
    engine::Sprite* tabSelected;
    engine::Sprite* coinsPrize;
    engine::Sprite* gemsPrize;
    engine::Sprite* runnerGame;
    engine::Sprite* youTube;
    RosterAssets roster;
    RunnerCharacterAssets runnerCharacters;
};

Assets CreateAssets(engine::Engine& engine);

}  // namespace scenes
