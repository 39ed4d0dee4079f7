/*
 * Shows the application's about box, either the built-in dialog or one that an outside library
 * exports as "Show". ShowAboutBox chooses by whether a library path is given. The built-in dialog
 * takes the OEM flag and server address from the running application when it is constructed.
 * OnInitDialog then starts from the template's own texts, lets the OEM settings replace them, and
 * only afterwards builds the link and the notice, so that order has to stay.
 */
#include "console/frame/hq_about_dlg.h"

#include <map>
#include <string_view>

#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin/controls/ds_sys_link_ctrl.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/resources/skin_store.h"

namespace {

constexpr int kTextAppName = 128;
constexpr int kTextVersion = 101;
constexpr int kTextBuild = 33505;
constexpr char kOemCaptionPrefix[] = "关于";
constexpr char kLinkBackColour[] = "COLOR_DIALOG_BACK_A";

// The application's name: the first line of its title text.
std::string AppName() {
    // Without a line break find gives npos and substr keeps the whole text: "Foo\nBar" gives
    // "Foo", and "Foo" stays "Foo".
    const std::string text = GetDataHost().LoadText(kTextAppName);
    return text.substr(0, text.find('\n'));
}

std::string WindowTextOf(HWND hwnd) {
    // The zeroed buffer makes a failed read come back as an empty string; text past 1023
    // characters is cut.
    char buffer[1024] = {};
    ::GetWindowText(hwnd, buffer, sizeof(buffer));
    return buffer;
}

// The outside about-box libraries loaded so far, by the name the setting gives. A handle is
// trusted only while no module has been unloaded since it was taken.
struct LoadedAboutLibrary {
    HMODULE module = nullptr;
    std::uint64_t unloads = 0;
};

HMODULE AboutLibrary(const std::string& name) {
    static std::map<std::string, LoadedAboutLibrary> loaded;
    auto it = loaded.find(name);
    // When the unload count has moved on, the name goes through LoadLibraryA again and its entry
    // is overwritten with the new handle and count.
    if (it != loaded.end() && it->second.unloads == tarvex::module_unloads())
        return it->second.module;
    HMODULE module = ::LoadLibraryA(name.c_str());
    // A failed load is not stored, so the next call for that name tries again.
    if (module == nullptr) return nullptr;
    loaded[name] = LoadedAboutLibrary{module, tarvex::module_unloads()};
    return module;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqAboutDlg, CDSDialog)
ON_COMMAND(CHqAboutDlg::kHelpInfoCommand, OnHelpInfo)
END_MESSAGE_MAP()

CHqAboutDlg::CHqAboutDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        m_bOem = app->m_bOem;
        m_strServer = app->GetServerAddress();
    }
}

CHqAboutDlg::~CHqAboutDlg() { delete m_pLink; }

void CHqAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLogoId, m_btnLogo);
    DDX_Control(pDX, kNoticeId, m_stNotice);
}

BOOL CHqAboutDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_btnLogo and m_stNotice; both are used
    // below and need their windows by then.
    CDSDialog::OnInitDialog();
    static const char* const kLogo[] = {"ICON_LOG", "ICON_LOG", "ICON_LOG", "ICON_LOG"};
    m_btnLogo.SetImageKeys(kLogo, 4, TRUE);

    CRect linkRect(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(kLinkId)) {
        m_strLinkAddress = WindowTextOf(placeholder->m_hWnd);
        placeholder->GetWindowRect(&linkRect);
        // GetWindowRect gives screen coordinates, while the link is created in the dialog's client
        // coordinates.
        ScreenToClient(&linkRect);
        placeholder->ShowWindow(SW_HIDE);
        // The link takes the id; the hidden template control gives it up.
        placeholder->SetDlgCtrlID(0);
    }

    // This comes after the placeholder's address was read and before the markup is built, because
    // ReadOemTexts may replace m_strLinkAddress.
    if (m_bOem) {
        const std::string caption = std::string(kOemCaptionPrefix) + AppName();
        SetWindowText(caption.c_str());
        SetTitleText(caption.c_str());
        ReadOemTexts();
    }

    m_pLink = new CDSSysLinkCtrl;
    if (m_pLink->Create("", linkRect, kLinkId, this)) {
        const std::string markup =
            "<a href='" + m_strLinkAddress + "'>" + m_strLinkAddress + "</a>";
        m_pLink->SetLinkText(markup.c_str());
        std::uint32_t back = 0;
        if (skin::GetSkinColor(kLinkBackColour, &back)) m_pLink->m_clrBack = back;
    } else {
        // The dialog goes on without a link. The pointer is cleared so that the destructor does
        // not delete the object a second time.
        delete m_pLink;
        m_pLink = nullptr;
    }

    if (!m_strNotice.empty()) m_stNotice.SetWindowText(m_strNotice.c_str());

    // The three texts are joined with nothing between them, so any spacing has to be in the texts
    // themselves.
    const std::string version =
        AppName() + GetDataHost().LoadText(kTextVersion) + GetDataHost().LoadText(kTextBuild);
    SetDlgItemText(kVersionId, version.c_str());
    return TRUE;
}

// A key that can't be opened leaves the template's address and the notice as they were. An address
// containing a quote or angle bracket is skipped, since it would break out of the href markup that
// OnInitDialog builds around it.
void CHqAboutDlg::ReadOemTexts() {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", m_strServer) != 1) return;
    if (ReopenSubKey(lease.Key(), "Config", 8) != 1) return;
    const std::string url = GetKeyPropertyString("oemurl", "", lease.Key());
    // The address is the server's: the link opens web addresses only.
    if (!url.empty() && CDSSysLinkCtrl::IsWebAddress(url) &&
        url.find_first_of("'<>") == std::string::npos)
        m_strLinkAddress = url;
    m_strNotice = GetKeyPropertyString("oemcpright", "", lease.Key());
}

void CHqAboutDlg::OnHelpInfo() { ::OutputDebugString("...........help info"); }

// Returns 2 after the built-in dialog, 1 after the library's Show has run, and 0 when the library
// or its export can't be found; 0 does not fall back to the built-in dialog.
int ShowAboutBox(CWnd* frame, const std::string& libraryPath) {
    if (frame != nullptr && frame->m_hWnd != nullptr && frame->IsIconic())
        frame->ShowWindow(SW_RESTORE);
    if (libraryPath.empty()) {
        CHqAboutDlg box(frame);
        box.DoModal();
        return 2;
    }
    HMODULE library = AboutLibrary(libraryPath);
    if (library == nullptr) return 0;
    FARPROC show = ::GetProcAddress(library, "Show");
    if (show == nullptr) return 0;
    // While Show runs, MFC looks for dialogs and strings in the library's resources. The earlier
    // handle is put back so that later lookups find the application's again.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(library);
    show();
    AfxSetResourceHandle(previous);
    return 1;
}
