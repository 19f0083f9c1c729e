#pragma once
// An alignment asset that may harm the alignments listed as its opponents.

#include "Scripts/Core/Health/IAlignmentProvider.h"

#include "engine/core/Object.h"

#include <vector>

namespace Core::Health {

class SimpleAlignment : public engine::Asset, public IAlignmentProvider {
public:
    using engine::Asset::Asset;

    std::vector<engine::Ref<SimpleAlignment>> opponents;

    /// True for a target without alignment; for a SimpleAlignment, whether it is an opponent;
    /// false for any other kind of alignment.
    bool CanHarm(IAlignmentProvider* other) override;
};

}  // namespace Core::Health
