/*
 * Schedules the reminder under the product's name, once in Start and without a retry, so the
 * scheduler must exist by then.
 */
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"

#include "Scripts/MyScripts/Services/NotificationScheduler.h"

#include "engine/platform/Platform.h"

namespace _Vantrel {

void PremiumFeaturesManager::Start() {
    if (NotificationScheduler* scheduler = NotificationScheduler::Instance()) {
        scheduler->ScheduleNotifications(engine::Application::productName(), kComebackText,
                                         kComebackMinutes);
    }
}

}  // namespace _Vantrel
