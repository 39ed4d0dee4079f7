#include "console/frame/custom_menu_bar_popup.h"

#include "console/core/core_data_host.h"

namespace {

// The core's skin host, with the menu bar's pop-ups added.
class CFrameSkinHost : public CCoreSkinHost {
public:
    skin::bars::DSMenuBarPopup* CreateMenuBarPopup() override { return new CCustomMenuBarPopup; }
};

}  // namespace

void UseCustomMenuInMenuBar() {
    static CFrameSkinHost host;
    skin::SetSkinHost(&host);
}
