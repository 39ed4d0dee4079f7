#include "console/frame/custom_menu_bar_popup.h"

#include "console/core/core_data_host.h"

namespace {

skin::bars::DSMenuBarPopup* MakeCustomMenuBarPopup() { return new CCustomMenuBarPopup; }

}  // namespace

void UseCustomMenuInMenuBar() { SetMenuBarPopupFactory(&MakeCustomMenuBarPopup); }
