#pragma once
// The title labels of a menu: the app's product name, its maker's name and "Version: " with
// the app's version. Labels that are not set are skipped.

#include "engine/core/Component.h"
#include "engine/ui/Graphics.h"

class MenuTitleName : public engine::Component {
public:
    engine::Ref<engine::Text> gameNameTitleText;
    engine::Ref<engine::Text> CompanyNameText;
    engine::Ref<engine::Text> verstionNumberText;

    void Start() override;
};
