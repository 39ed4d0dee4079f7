// Feeds arbitrary values to what the console reads from config.ini at start-up and at its close,
// and to the my-view page's pane order: DisHomePage of section Page (the home page at start-up),
// SvWnd of section Client (the exit dialog's "keep the window layout" box) and a view's stored
// WindowList text. The first byte holds the OEM flag; the rest splits at its first two 0 bytes
// into the three texts. Whatever the file holds, each flag reads as 0 or 1, only the value 1
// sets it, an OEM console never opens the home page, the values the guide page and the exit
// dialog write read back as written, and the page's pane order is a permutation of the 25 panes
// (the stored order itself when it is one, else 0-24).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/core/window_layout.h"
#include "console/core/window_list.h"
#include "console/frame/home_page_start.h"
#include "console/frame/hq_app_exit_dlg.h"
#include "console/frame/hq_center_multi_child_view.h"
#include "platform/profile.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kScreenHeight = 800;

// A profile value keeps to one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool oem = (data[0] & 1) != 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string parts[3];
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = i < 2 ? rest.find('\0', from) : std::string::npos;
        parts[i] = rest.substr(std::min(from, rest.size()),
                               cut == std::string::npos ? std::string::npos : cut - from);
        if (cut == std::string::npos) {
            from = rest.size();
        } else {
            from = cut + 1;
        }
    }

    static tarvex_test::TempFolder folder("frame-config-fuzz",
                                          tarvex_test::TempPlace::kPreferMemory);
    const std::string ini =
        folder.Write("config.ini", "[Page]\nDisHomePage=" + OneLine(parts[0]) +
                                       "\n[Client]\nSvWnd=" + OneLine(parts[1]) + "\n");

    // The home page at start-up.
    WindowLayout layout;
    LoadWindowLayout(ini, kScreenHeight, layout);
    if (layout.showHomePage != 0 && layout.showHomePage != 1) std::abort();
    const bool stored = GetPrivateProfileIntA("Page", "DisHomePage", 1, ini.c_str()) == 1;
    if ((layout.showHomePage == 1) != stored) std::abort();
    int flag = layout.showHomePage;
    const bool open = ShouldOpenHomePage(flag, oem);
    if (open != (stored && !oem)) std::abort();
    if (oem && flag != 0) std::abort();

    // The exit dialog's box.
    const int keep = HqAppExitDlg::ReadSaveWindowOption(ini);
    if (keep != 0 && keep != 1) std::abort();
    if ((keep == 1) != (GetPrivateProfileIntA("Client", "SvWnd", 0, ini.c_str()) == 1))
        std::abort();

    // What the guide page's box and the exit dialog write reads back as written.
    WritePrivateProfileStringA("Page", "DisHomePage", open ? "0" : "1", ini.c_str());
    HqAppExitDlg::WriteSaveWindowOption(ini, keep == 0);
    WindowLayout again;
    LoadWindowLayout(ini, kScreenHeight, again);
    if (again.showHomePage != (open ? 0 : 1)) std::abort();
    if (HqAppExitDlg::ReadSaveWindowOption(ini) != (keep == 0 ? 1 : 0)) std::abort();

    // The stored pane order, as the my-view page takes it.
    WindowSlots slots = IdentityWindowSlots();
    ParseMyViewWindowList(parts[2], slots);
    HqCenterMultiChildView page;
    page.SetPaneOrder(slots);
    const WindowSlots& order = page.GetPaneOrder();
    if (!IsPaneOrder(order)) std::abort();
    if (order != (IsPaneOrder(slots) ? slots : IdentityWindowSlots())) std::abort();
    return 0;
}
