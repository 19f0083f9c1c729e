/*
 * Activates the splash object on trigger entry, first moving it to the other collider if that one
 * is on the water layer.
 */
#include "WaterSplash.h"

#include "engine/physics/Physics.h"

void WaterSplash::OnTriggerEnter(engine::Collider& other) {
    if (!SplashPar)
        return;
    if (other.gameObject().layer() == kWaterLayer)
        SplashPar->transform().set_position(other.transform().position());
    SplashPar->SetActive(true);
}
