#include "scenes/templates/preloaded_templates_template.hpp"

#include "scenes/templates/diamonds_cd_panel_template.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {

TemplateRef PreloadedTemplatesTemplate() {
    return MakeTemplate("PreloadedTemplates", [diamondCDPanel = DiamondsCDPanelTemplate()](GameObject& o) {
        o.AddComponent<PreloadedTemplates>().diamondCDPanel = diamondCDPanel;
    });
}

}  // namespace prism
