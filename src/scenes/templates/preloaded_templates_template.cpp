/*
 * Builds the object through which other code reaches two panel templates. Both are made once, when
 * the function is called, and captured, so objects built from the result hold the same pair.
 */
#include "scenes/templates/preloaded_templates_template.hpp"

#include "scenes/templates/diamonds_cd_panel_template.hpp"
#include "scenes/templates/game_control_panel_template.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {

TemplateRef PreloadedTemplatesTemplate() {
    return MakeTemplate("PreloadedTemplates", [diamondCDPanel = DiamondsCDPanelTemplate(),
                                               controlDemoPanel = GameControlPanelTemplate()](GameObject& o) {
        auto& templates = o.AddComponent<PreloadedTemplates>();
        templates.diamondCDPanel = diamondCDPanel;
        templates.controlDemoPanel = controlDemoPanel;
    });
}

}  // namespace prism
