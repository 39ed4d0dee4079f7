// The topology editor's chart command bar ("TOOL_TOPOCHART_CLICKE"): the states and captions of
// its items follow the shown map's settings and the view's full-screen state.
#include <cstring>
#include <string>

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/topoly.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kCommandBarsView = 16;
constexpr int kItemChecked = 0x10;
// Captions: the background scaled by the boxes or not, direction heads on or off.
constexpr int kTextStretchedBackground = 34261;
constexpr int kTextTiledBackground = 33458;
constexpr int kTextHeadsShown = 34496;
constexpr int kTextHeadsHidden = 33719;

// Copies `text` into a caption field of 256 bytes, cut on a whole character.
void CopyBarText(char (&field)[256], const std::string& text) {
    std::size_t length = std::min(text.size(), sizeof field - 1);
    // Never end inside a multibyte character.
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The bar's items by command id, at its top level or in one of its sub-menus (0: the top).
class ChartBarItems {
public:
    explicit ChartBarItems(DSMenuItem* bar) : bar_(bar) {}
    void State(int command, int state, int menu = 0) {
        if (DSMenuItem* item = Find(command, menu)) item->nState = state;
    }
    void Caption(int command, const std::string& caption, int menu = 0) {
        DSMenuItem* item = Find(command, menu);
        if (item == nullptr) return;
        CopyBarText(item->szCaption, caption);
        CopyBarText(item->szTip, caption);
    }

private:
    DSMenuItem* Find(int command, int menu) const {
        DSMenuItem* parent = menu != 0 ? FindDSMenuSubItem(bar_, menu) : bar_;
        return parent != nullptr ? FindDSMenuSubItem(parent, command) : nullptr;
    }
    DSMenuItem* bar_;
};

}  // namespace

void CTopoFormView::UpdateChartMenu(const std::string& barName) {
    DSMenuItem* bar = barName == kChartBar ? FindCommandBar(kChartBar) : nullptr;
    if (bar != nullptr && m_pTopoly != nullptr) {
        const CTopoly& map = *m_pTopoly;
        ChartBarItems items(bar);
        if (map.m_nShowStyle == 1) {
            const bool traffic = map.m_nShowLineType == 5;
            const bool byTraffic = map.m_bLinePerChange != 0;
            items.State(415, 0);
            CDataHost& host = GetDataHost();
            items.Caption(417,
                          map.m_bBackScaleByBox ? host.LoadText(kTextStretchedBackground)
                                                : host.LoadText(kTextTiledBackground),
                          415);
            items.State(427, 0);
            items.Caption(428,
                          map.m_bShowLineOrg ? host.LoadText(kTextHeadsShown)
                                             : host.LoadText(kTextHeadsHidden),
                          427);
            for (int command : {482, 481}) items.State(command, traffic ? 0 : kItemChecked, 427);
            for (int command : {479, 480}) items.State(command, traffic ? kItemChecked : 0, 427);
            items.State(430, byTraffic ? kItemChecked : 0, 427);
            for (int command : {431, 432, 433})
                items.State(command, byTraffic ? 0 : kItemChecked, 427);
            items.State(256, map.m_bMainTopo ? kItemChecked : 0);
            for (int command : {429, 441, 440, 455}) items.State(command, 0);
        } else {
            for (int command : {256, 415, 427, 429, 441, 440, 455})
                items.State(command, kItemChecked);
        }
        items.State(412, 0);
        items.Caption(412, m_bFullScreen ? GetDataHost().LoadText(kTextLeaveFullScreen)
                                         : GetDataHost().LoadText(kTextFullScreen));
    }
    const HWND bars = GetViewWindow(kCommandBarsView);
    if (bars != nullptr && ::IsWindow(bars)) ::InvalidateRect(bars, nullptr, TRUE);
}
