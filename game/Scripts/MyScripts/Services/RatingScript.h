#pragma once
// The launch counter: each start of its scene adds one to "GameOpened". Nothing reads it yet.

#include "engine/core/Component.h"

class RatingScript : public engine::Component {
public:
    static constexpr const char* kGameOpenedKey = "GameOpened";

    void Start() override;
};
