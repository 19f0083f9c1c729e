/*
 * Counts games and decides at each game over whether to ask for a review. State changes from the
 * GameManager drive it: entering Playing raises the stored count, and entering GameOver tests the
 * rule for the chosen mode. Counts and dates live in the preference store, so the rules span
 * launches.
 */
#include "_Vantrel/Scripts/Services/RatingRequester.h"

#include "Scripts/MyScripts/Services/Reviews.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/platform/Preferences.h"

#include <climits>
#include <cstdint>

namespace _Vantrel {
namespace {

// Stands for "no date stored". In the time rule it also makes a request that was never made look
// decades old, so that wait counts as over.
engine::DateTime UnixEpoch() {
    return *engine::DateTime::FromParts(1970, 1, 1);
}

}  // namespace

void RatingRequester::Start() {
    const engine::DateTime notSet = UnixEpoch();
    // GetTime also returns the default for an unreadable date, so a damaged install date is
    // replaced by the current time.
    if (Utilities::GetTime(INSTALL_TIMESTAMP_PPK, notSet) == notSet)
        Utilities::StoreTime(INSTALL_TIMESTAMP_PPK, engine::DateTime::Now());
}

void RatingRequester::OnEnable() {
    // A newcomer waiting for its destruction must not count the same game again.
    if (instance() != this)
        return;
    m_GameStateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState now, GameState /*old*/) { OnGameStateChanged(now); });
}

void RatingRequester::OnDisable() {
    m_GameStateChanged.Reset();
}

void RatingRequester::OnGameStateChanged(GameState now) {
    if (now == GameState::GameOver) {
        if (CanRequestNow())
            StartRoutine(RequestAfter(3));
    } else if (now == GameState::Playing) {
        const int played = engine::PlayerPrefs::GetInt(GAMES_PLAYED_PPK, 0);
        // Stops at INT_MAX instead of overflowing.
        engine::PlayerPrefs::SetInt(GAMES_PLAYED_PPK, played < INT_MAX ? played + 1 : played);
    }
}

bool RatingRequester::CanRequestNow() const {
    switch (requestMode) {
        case RequestMode::GameBased: {
            const std::int64_t played = engine::PlayerPrefs::GetInt(GAMES_PLAYED_PPK, 0);
            if (played < gamesPlayedAfterInstall)
                return false;
            // Widened to 64 bits because subtracting -9999 from a very large count would overflow
            // an int. With the defaults, the first request can come at 2 games, since 2 + 9999 is
            // at least 10; if 2 is recorded, the next comes at 12.
            const std::int64_t atLastRequest =
                engine::PlayerPrefs::GetInt(LAST_REQUEST_GAMES_PLAYED_PPK, kNoRequestYet);
            return played - atLastRequest >= gamesPlayedBetweenRequests;
        }
        case RequestMode::TimeBased: {
            const engine::DateTime now = engine::DateTime::Now();
            // With no install date the default is now, which gives 0 days.
            const int sinceInstall = (now - Utilities::GetTime(INSTALL_TIMESTAMP_PPK, now)).Days();
            if (sinceInstall < daysAfterInstall)
                return false;
            const int sinceRequest =
                (now - Utilities::GetTime(LAST_REQUEST_TIME_PPK, UnixEpoch())).Days();
            return sinceRequest >= daysBetweenRequests;
        }
    }
    // Both modes return above, so only a value outside the enum gets here.
    return true;
}

void RatingRequester::RequestForRating() {
    Reviews::RequestGooglePlayReview();
}

engine::Routine RatingRequester::RequestAfter(float delay) {
    // Counted as made whether or not the store showed anything, or there was no entry point.
    Reviews::RequestGooglePlayReview();
    co_await engine::Seconds(delay);
    // The count is read after the wait, so a game started meanwhile is included in the record.
    if (requestMode == RequestMode::GameBased) {
        engine::PlayerPrefs::SetInt(LAST_REQUEST_GAMES_PLAYED_PPK,
                                    engine::PlayerPrefs::GetInt(GAMES_PLAYED_PPK, 0));
    } else if (requestMode == RequestMode::TimeBased) {
        Utilities::StoreTime(LAST_REQUEST_TIME_PPK, engine::DateTime::Now());
    }
}

}  // namespace _Vantrel
