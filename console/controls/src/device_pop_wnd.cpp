#include "console/controls/device_pop_wnd.h"

#include <algorithm>
#include <list>
#include <map>

#include "console/controls/adopting_window_class.h"
#include "console/controls/tree_text_extent.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

constexpr DWORD kPopupExStyle = WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr DWORD kPopupTreeStyle = 0x103;

// The place of a state in the listing: 3, 2, 1, 0, then anything else.
int StateRank(int state) {
    switch (state) {
        case 3:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        case 0:
            return 3;
        default:
            return 4;
    }
}

// Every node below `node`, depth first in child order.
void AppendDescendants(const TreeData* node, std::vector<TreeData*>& out) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        out.push_back(child);
        AppendDescendants(child, out);
    }
}

RECT DesktopRect() {
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

CDevicePopWnd::~CDevicePopWnd() { Close(); }

void CDevicePopWnd::UseDocument(CHqDataDocoment* document, std::string server) {
    m_pDocument = document;
    m_strServer = std::move(server);
}

CHqDataDocoment& CDevicePopWnd::Document() {
    return m_pDocument != nullptr ? *m_pDocument : CHqBaseApp::GetInstance()->GetDataDocument();
}

std::string CDevicePopWnd::Server() {
    return m_pDocument != nullptr ? m_strServer : CHqBaseApp::GetInstance()->GetServerAddress();
}

bool CDevicePopWnd::RegisterPopupClass() {
    if (controls::RegisterAdoptingClass(
            kClassName, &DeviceStateFrameProc,
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOWFRAME + 1))))
        return true;
    GetDataHost().MessageBox("Error Registering Class\n", MB_OK);
    return false;
}

void CDevicePopWnd::Close() {
    if (m_pTree != nullptr) m_pTree->m_bClosing = true;
    if (m_pTree != nullptr && m_pTree->m_hWnd != nullptr) m_pTree->DestroyWindow();
    m_pTree.reset();
    if (m_hPopup != nullptr && ::IsWindow(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
}

void CDevicePopWnd::RefreshDevice(const std::string& id) {
    if (m_refresh)
        m_refresh(id);
    else
        Document().FetchDynamicData(id, FALSE);
}

HWND CDevicePopWnd::CreatePopup(CWnd* owner, const char* title, DWORD style, int x, int y) {
    Close();
    HWND popup = ::CreateWindowEx(kPopupExStyle, kClassName, title, style, x, y, 0, 0,
                                  owner != nullptr ? owner->m_hWnd : nullptr, nullptr,
                                  AfxGetInstanceHandle(), nullptr);
    if (popup != nullptr) ::ShowWindow(popup, SW_SHOW);
    m_hPopup = popup;
    return popup;
}

bool CDevicePopWnd::CreateTree(DWORD style, int top) {
    m_pTree = std::make_unique<CDeviceStateTree>();
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_hPopup, &client);
    client.top = top;
    client.bottom = std::max(client.bottom, client.top);
    if (!m_pTree->Create(style | kPopupTreeStyle, client, CWnd::FromHandle(m_hPopup), kTreeId)) {
        m_pTree.reset();
        return false;
    }
    m_pTree->m_pOwner = this;
    m_pTree->DeleteAllItems();
    return true;
}

void CDevicePopWnd::ShowTree() {
    m_pTree->RecalcLayout();
    ::BringWindowToTop(m_pTree->m_hWnd);
    m_pTree->ShowWindow(SW_SHOW);
    m_pTree->SetFocus();
}

void CDevicePopWnd::ShowForObject(CWnd* owner, const std::list<std::string>& ids, int x, int y) {
    m_x = x;
    m_y = y;
    if (!RegisterPopupClass()) return;
    if (CreatePopup(owner, "aaa", WS_POPUP | WS_THICKFRAME, x, y) == nullptr) return;
    if (!CreateTree(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0)) return;
    const std::string rootText = GetDataHost().LoadText(kTextRoot);
    CDSTreeCtrl::Node* top =
        m_pTree->InsertItem(rootText.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT, 0,
                            rootText.c_str(), "", 0, 0, nullptr);
    for (TreeData* device : CollectDevices(ids)) RefreshDevice(device->GetId().GetString());
    std::vector<TreeData*> listed;
    for (const std::string& id : ids) {
        TreeData* node = nullptr;
        if (Document().FindTreeData(id, node) == 0 && node != nullptr) listed.push_back(node);
    }
    SortByState(listed);
    AddStateItems(top);
    if (m_pTree == nullptr || m_pTree->m_hWnd == nullptr) return;
    m_pTree->Expand(top, 2);
    m_pTree->m_cxItem = 30;
    ShowTree();
}

void CDevicePopWnd::ShowSizable(CWnd* ownerView, TreeData* node, int x, int y) {
    m_x = x + 1;
    m_y = y + 1;
    if (node == nullptr || !RegisterPopupClass()) return;
    if (CreatePopup(ownerView, "", WS_POPUP | WS_THICKFRAME, x, y) == nullptr) return;
    if (!CreateTree(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 3)) return;
    m_listing.clear();
    const CString name = node->GetName();
    const CString icon = GetEntityIconKey(Document(), Server(), node, false, false, false);
    CDSTreeCtrl::Node* item =
        m_pTree->InsertItem(name.GetString(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                            0, name.GetString(), icon.GetString(), 0, 0, node);
    std::vector<TreeData*> below;
    AppendDescendants(node, below);
    SortByState(below);
    RefreshDevice(node->GetId().GetString());
    AddStateItems(item);
    if (m_pTree == nullptr || m_pTree->m_hWnd == nullptr) return;
    m_pTree->Expand(item, 2);
    ShowTree();
}

std::vector<TreeData*> CDevicePopWnd::CollectDevices(const std::list<std::string>& ids) {
    std::map<std::string, TreeData*> devices;
    for (const std::string& id : ids) {
        TreeData* node = nullptr;
        if (Document().FindTreeData(id, node) != 0 || node == nullptr) continue;
        TreeData* device = node->m_nType == TreeData::kKindMonitor  ? node->m_pParent
                           : node->m_nType == TreeData::kKindDevice ? node
                                                                    : nullptr;
        if (device != nullptr) devices.emplace(device->GetId().GetString(), device);
    }
    std::vector<TreeData*> out;
    for (const auto& [id, device] : devices) out.push_back(device);
    return out;
}

void CDevicePopWnd::SortByState(const std::vector<TreeData*>& nodes) {
    std::fill(std::begin(m_nStateCounts), std::end(m_nStateCounts), 0);
    m_listing = nodes;
    std::stable_sort(m_listing.begin(), m_listing.end(), [](const TreeData* a, const TreeData* b) {
        return StateRank(a->m_nState) < StateRank(b->m_nState);
    });
    for (const TreeData* node : m_listing) ++m_nStateCounts[StateRank(node->m_nState)];
}

RECT CDevicePopWnd::PlacePopup(int x, int y, int textWidth, int currentLeft, const RECT& desktop) {
    const int width = std::min(textWidth, kMaxTextWidth);
    const bool below = y + kHeight <= desktop.bottom;
    const int top = below ? y : y - kHeight;
    if (kMargin + width <= kSmallWidth) {
        const int left = x + kSmallWidth > desktop.right ? x - kSmallWidth : x;
        return RECT{left, top, left + kSmallWidth, top + kHeight};
    }
    const int wide = std::min(kMargin + width, kMaxWidth);
    const int left = x + wide > desktop.right ? x - wide : currentLeft;
    return RECT{left, top, left + wide, top + kHeight};
}

void CDevicePopWnd::AddStateItems(CDSTreeCtrl::Node* parent) {
    if (m_pTree == nullptr) return;
    CDSTreeCtrl::Node* previous = nullptr;
    TreeData* lastDevice = nullptr;
    bool anyDeviceFound = false;
    CString longest;
    for (TreeData* node : m_listing) {
        CCommObj* object = nullptr;
        if (Document().FindCommObj(node->GetId().GetString(), object) != 0) continue;
        TreeData* device = node->m_nType == TreeData::kKindMonitor  ? node->m_pParent
                           : node->m_nType == TreeData::kKindDevice ? node
                                                                    : lastDevice;
        lastDevice = device;
        CCommObj* deviceObject = nullptr;
        const bool deviceFound =
            device != nullptr &&
            Document().FindCommObj(device->GetId().GetString(), deviceObject) == 0;
        // Without a known device so far the listing stops here and the window keeps its size.
        if (!deviceFound && !anyDeviceFound) return;
        anyDeviceFound = anyDeviceFound || deviceFound;
        const CString name = node->GetName();
        const CString icon = GetEntityIconKey(Document(), Server(), node, false, false, false);
        previous = m_pTree->InsertItem(name.GetString(), parent, previous,
                                       DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, name.GetString(),
                                       icon.GetString(), 0, 0, node);
        m_pTree->InsertItem(CDeviceStateTree::kLoadingText, previous, nullptr,
                            DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, "", icon.GetString(), 0, 0,
                            nullptr);
        if (name.GetLength() > longest.GetLength()) longest = name;
    }
    const int width = std::min(TreeTextExtent(longest.GetString(), kMeasuredBytes).cx,
                               static_cast<int>(kMaxTextWidth));
    RECT current{0, 0, 0, 0};
    ::GetWindowRect(m_hPopup, &current);
    const RECT place = PlacePopup(m_x, m_y, width, current.left, DesktopRect());
    ::SetWindowPos(m_hPopup, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pTree->m_cxItem = width;
}
