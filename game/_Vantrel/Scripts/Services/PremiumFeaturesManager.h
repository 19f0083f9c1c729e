#pragma once
// The come-back reminder: each launch schedules a notification 12 hours ahead (earlier ones
// stay scheduled). Long-lived: the first stays and is kept across scene loads; a later one is
// destroyed at the end of its frame.

#include "Scripts/Core/Utilities/Singleton.h"

namespace _Vantrel {

class PremiumFeaturesManager : public Core::Utilities::PersistentSingleton<PremiumFeaturesManager> {
public:
    static constexpr const char* kComebackText = "Comeback your wolf is waiting for you.";
    static constexpr int kComebackMinutes = 720;

    static PremiumFeaturesManager* Instance() { return instance(); }

    /// Read by the screenshot holder.
    bool enablePremiumFeatures = true;

    /// Schedules the reminder, when there is a notification scheduler.
    void Start() override;
};

}  // namespace _Vantrel
