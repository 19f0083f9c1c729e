#pragma once
// Asks the store for an in-app review after enough games or days. It counts the games the hub
// starts and, at a game over, asks when its rule allows. Long-lived: the first requester stays
// and is kept across scene loads; a later one is destroyed at the end of its frame.

#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Event.h"

namespace _Vantrel {

enum class GameState;

class RatingRequester : public Core::Utilities::PersistentSingleton<RatingRequester> {
public:
    enum class RequestMode { GameBased = 0, TimeBased = 1 };

    static constexpr const char* GAMES_PLAYED_PPK = "QORVA_GAMES_PLAYED";
    static constexpr const char* INSTALL_TIMESTAMP_PPK = "QORVA_INSTALL_TIMESTAMP";
    static constexpr const char* LAST_REQUEST_GAMES_PLAYED_PPK = "QORVA_LAST_REQUEST_GAMES_PLAYED";
    static constexpr const char* LAST_REQUEST_TIME_PPK = "QORVA_LAST_REQUEST_TIME";
    /// The games played at the last request before there was one.
    static constexpr int kNoRequestYet = -9999;

    static RatingRequester* Instance() { return instance(); }

    RequestMode requestMode = RequestMode::GameBased;
    int gamesPlayedAfterInstall = 2;
    int gamesPlayedBetweenRequests = 10;
    int daysAfterInstall = 14;
    int daysBetweenRequests = 14;

    /// Stores the install date on the first start ever.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool CanRequestNow() const;
    void RequestForRating();

private:
    void OnGameStateChanged(GameState now);
    /// Asks at once, then records the request after `delay` seconds of game time.
    engine::Routine RequestAfter(float delay);

    engine::Subscription m_GameStateChanged;
};

}  // namespace _Vantrel
