#pragma once
// A flying agent: where its path is cut off it flies straight on towards its destination,
// looking for the mesh below it every half second, and walks on from where it lands.

#include "Scripts/TowerDefense/Agents/Agent.h"

namespace TowerDefense::Agents {

class FlyingAgent : public Agent {
public:
    float m_WaitTime = 0.5f;

protected:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    void PushingThrough();

private:
    float m_CurrentWaitTime = 0;
};

}  // namespace TowerDefense::Agents
