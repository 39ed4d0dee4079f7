#include "console/administration/hq_my_view_win_dlg.h"

#include <cstdio>

#include "console/administration/logic_map_tree.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_groups.h"
#include "console/data/data_host.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(HqMyViewWinDlg, CDSDialog)
ON_MESSAGE(HqMyViewWinDlg::kLoadedMessage, OnLogicMapsLoaded)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kViewItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
// The mark of the chosen item: bit 4 of its state, the tree's check mark.
constexpr DWORD kViewItemMarked = DSTIS_CHECKED;

std::string ViewWinText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

CHqDataDocoment* ViewDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

}  // namespace

HqMyViewWinDlg::HqMyViewWinDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_manageViews([]() -> const std::list<ViewGroupData*>* {
          CHqDataDocoment* document = ViewDocument();
          if (document == nullptr) return nullptr;
          ManageViewList* views = document->GetManageViews(0);
          return views != nullptr && views->empty() ? document->GetManageViews(1) : views;
      }),
      m_monitorViews([]() -> const std::list<MonitorGroupData*>* {
          CHqDataDocoment* document = ViewDocument();
          if (document == nullptr) return nullptr;
          MonitorViewList* views = document->GetMonitorViews(0);
          return views != nullptr && views->empty() ? document->GetMonitorViews(1) : views;
      }),
      m_readLogicMaps([] { return ReadLogicMapTree(GetDataHost().GetServerAddress()); }) {}

HqMyViewWinDlg::~HqMyViewWinDlg() = default;

std::string HqMyViewWinDlg::ViewKey(const char* kind, int id) {
    char key[kMaxKey + 1];
    std::snprintf(key, sizeof key, "%s.View%d", kind, id);
    return key;
}

std::string HqMyViewWinDlg::LogicKey(const std::string& mapId) {
    return ("LogicTopo." + mapId).substr(0, kMaxKey);
}

const std::string* HqMyViewWinDlg::KeyOf(const CDSTreeCtrl::Node* item) const {
    return item != nullptr ? static_cast<const std::string*>(item->pData) : nullptr;
}

BOOL HqMyViewWinDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(IDOK, (m_bEdit ? ViewWinText(kSaveText) : ViewWinText(kAddText)).c_str());
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN | kTreeStyle,
                  kTreeRect, this, kTreeId);
    AddManageViews();
    AddMonitorViews();
    AddLogicMaps();
    MarkChosen();
    if (::IsWindow(m_tree.m_hWnd)) m_tree.RecalcLayout();
    return TRUE;
}

CDSTreeCtrl::Node* HqMyViewWinDlg::AddItem(CDSTreeCtrl::Node* parent, const std::string& text,
                                           const std::string* key, int image) {
    const std::string* kept = nullptr;
    if (key != nullptr) {
        m_keys.push_back(*key);
        kept = &m_keys.back();
    }
    return m_tree.InsertItem(text.c_str(), parent, nullptr, kViewItemShow, 0, text.c_str(), "",
                             image, 0, const_cast<std::string*>(kept));
}

void HqMyViewWinDlg::AddManageViews() {
    const std::string rootText = ViewWinText(kManageRootText);
    CDSTreeCtrl::Node* root =
        m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kViewItemShow, 0,
                          ViewWinText(kManageRootTip).c_str(), "", 1, 0, nullptr);
    if (root == nullptr) return;
    const std::string first = ViewKey("ManageView", -1);
    AddItem(root, ViewWinText(kManageFirstText), &first, 9);
    if (const std::list<ViewGroupData*>* groups = m_manageViews ? m_manageViews() : nullptr)
        for (const ViewGroupData* group : *groups)
            if (group != nullptr) {
                const std::string key = ViewKey("ManageView", group->zqId);
                AddItem(root, group->zqLable, &key, 9);
            }
    m_tree.Expand(root, 2);
}

void HqMyViewWinDlg::AddMonitorViews() {
    const std::string rootText = ViewWinText(kMonitorRootText);
    CDSTreeCtrl::Node* root = m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kViewItemShow,
                                                0, rootText.c_str(), "", 1, 0, nullptr);
    if (root == nullptr) return;
    const std::string first = ViewKey("MonitorView", -1);
    AddItem(root, ViewWinText(kMonitorFirstText), &first, 9);
    if (const std::list<MonitorGroupData*>* groups = m_monitorViews ? m_monitorViews() : nullptr)
        for (const MonitorGroupData* group : *groups)
            if (group != nullptr) {
                const std::string key = ViewKey("MonitorView", group->zqId);
                AddItem(root, group->zqLable, &key, 9);
            }
    m_tree.Expand(root, 2);
}

void HqMyViewWinDlg::AddLogicMaps() {
    const std::string rootText = ViewWinText(kLogicRootText);
    CDSTreeCtrl::Node* root = m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kViewItemShow,
                                                0, rootText.c_str(), "", 1, 0, nullptr);
    if (root == nullptr) return;
    if (GetLogicMapTree() == nullptr && m_readLogicMaps) {
        // The worker reads the maps and hands them over by a sent message; the dialog's thread
        // answers it (and everything else) while it waits.
        m_bLoaded = false;
        const HWND self = m_hWnd;
        std::thread loader([this, self] {
            std::unique_ptr<LogicMapTree> tree = m_readLogicMaps();
            ::SendMessage(self, kLoadedMessage, 0, reinterpret_cast<LPARAM>(tree.release()));
        });
        MSG message;
        while (!m_bLoaded) {
            if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessage(&message);
            } else if (!m_bLoaded) {
                ::WaitMessage();
            }
        }
        loader.join();
    }
    if (const LogicMapTree* tree = GetLogicMapTree()) AddLogicMapNodes(tree->root, root);
    m_tree.Expand(root, 2);
}

LRESULT HqMyViewWinDlg::OnLogicMapsLoaded(WPARAM, LPARAM lParam) {
    std::unique_ptr<LogicMapTree> tree(reinterpret_cast<LogicMapTree*>(lParam));
    if (tree != nullptr && GetLogicMapTree() == nullptr) SetLogicMapTree(std::move(tree));
    m_bLoaded = true;
    // A sent message is answered inside the wait, which goes on until something is posted.
    PostMessage(WM_NULL, 0, 0);
    return 0;
}

void HqMyViewWinDlg::AddLogicMapNodes(const CLogicTopoTree& node, CDSTreeCtrl::Node* parent) {
    for (const auto& child : node.m_children) {
        if (child == nullptr || child->m_pMap == nullptr) continue;
        const std::string key = LogicKey(child->m_pMap->m_strId);
        CDSTreeCtrl::Node* item = AddItem(parent, child->m_pMap->m_strLabel, &key, 9);
        if (item != nullptr) AddLogicMapNodes(*child, item);
    }
}

void HqMyViewWinDlg::MarkChosen() {
    for (CDSTreeCtrl::Node* root = m_tree.GetRootItem(); root != nullptr; root = root->pNext) {
        std::list<CDSTreeCtrl::Node*> pending{root};
        while (!pending.empty()) {
            CDSTreeCtrl::Node* item = pending.front();
            pending.pop_front();
            const std::string* key = KeyOf(item);
            if (key != nullptr && *key == m_strKey) {
                item->dwState |= kViewItemMarked;
                m_pMarked = item;
            }
            for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
                pending.push_back(child);
        }
    }
}

BOOL HqMyViewWinDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTreeId &&
        (header->code == DSTN_CHECKCLICK || header->code == DSTN_SELCHANGED)) {
        CDSTreeCtrl::Node* chosen = m_tree.GetSelectedItem();
        if (chosen != nullptr) {
            if (m_pMarked != nullptr && m_pMarked != chosen) m_pMarked->dwState &= ~kViewItemMarked;
            chosen->dwState |= kViewItemMarked;
            m_pMarked = chosen;
            if (const std::string* key = KeyOf(chosen)) m_strKey = *key;
            m_tree.Invalidate();
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}
