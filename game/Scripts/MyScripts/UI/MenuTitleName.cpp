/*
 * Fills up to three menu labels from the application's own data, once at start; each label is
 * optional.
 */
#include "Scripts/MyScripts/UI/MenuTitleName.h"

#include "engine/platform/Platform.h"

void MenuTitleName::Start() {
    if (gameNameTitleText)
        gameNameTitleText->set_text(engine::Application::productName());
    if (CompanyNameText)
        CompanyNameText->set_text(engine::Application::companyName());
    if (verstionNumberText)
        verstionNumberText->set_text("Version: " + engine::Application::version());
}
