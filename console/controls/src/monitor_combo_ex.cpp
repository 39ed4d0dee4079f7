/*
 * Runs a combo box whose drop-down is a popup window of its own, holding a tree of entities and,
 * in some variants, an OK button. The Create functions record their settings, build the popup
 * hidden and fill the tree through the callbacks in Source; ShowDropDown then places and shows it.
 * OnCommit hides the popup and sees to it that ApplySelection runs. That method turns the check
 * marks into the id, name and node lists, notifies another window and rewrites the text on the
 * combo's face. Tree items carry TreeData pointers, which all the readers here cast back.
 */
#include "console/controls/monitor_combo_ex.h"

#include <algorithm>
#include <list>
#include <utility>

#include "console/controls/combo_tree_class.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/controls/net_config_icons.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {

constexpr DWORD kTreeStyle = 0x103;
constexpr DWORD kCheckBit = DSTIS_SHOW_CHECK;

// Every item below `first` (its siblings too), each item before its children.
template <typename Visit>
void WalkItems(CDSTreeCtrl::Node* first, Visit&& visit) {
    // Siblings are walked in a loop and children by recursion. The item's links are read after the
    // visit, so a visitor must not delete the item it is given.
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        visit(item);
        WalkItems(item->pChild, visit);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMonitorComboEx, CDSComboBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_MESSAGE(CMonitorComboEx::kCommitMessage, OnCommit)
ON_MESSAGE(CMonitorComboEx::kChosenMessage, OnTreeChosen)
END_MESSAGE_MAP()

CMonitorComboEx::Source CMonitorComboEx::DocumentSource() {
    // The callbacks look the application up on each call instead of keeping a pointer, so a combo
    // made before the application exists still works later. Without an application they yield
    // null, and iconKey needs none.
    Source source;
    source.root = []() -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    };
    source.findNode = [](const std::string& id) -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        TreeData* node = nullptr;
        // A return value other than 0 counts as not found, whatever the lookup left in node, so
        // callers need to test just for null.
        if (app == nullptr || app->GetDataDocument().FindTreeData(id, node) != 0) return nullptr;
        return node;
    };
    source.findObject = [](const std::string& id) -> CCommObj* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    };
    source.iconKey = [](TreeData* node) {
        return std::string(GetEntityIconKey(node, false, false, false).GetString());
    };
    return source;
}

CMonitorComboEx::CMonitorComboEx() : CMonitorComboEx(DocumentSource()) {}

// A Source may be partly empty: the methods that use a callback test it first, and a missing one
// acts like a lookup that found nothing.
CMonitorComboEx::CMonitorComboEx(Source source) : m_source(std::move(source)) {}

// The tree and button windows are children of the popup, so they go before it. If OnDestroy ran
// earlier, the handles are null by now and just the C++ objects are left to free.
CMonitorComboEx::~CMonitorComboEx() {
    if (m_pTree != nullptr && m_pTree->m_hWnd != nullptr) m_pTree->DestroyWindow();
    m_pTree.reset();
    if (m_pOkButton != nullptr && m_pOkButton->m_hWnd != nullptr) m_pOkButton->DestroyWindow();
    m_pOkButton.reset();
    if (m_hPopup != nullptr && ::IsWindow(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
}

std::string CMonitorComboEx::IconKeyOf(TreeData* node) const {
    return m_source.iconKey ? m_source.iconKey(node) : std::string();
}

bool CMonitorComboEx::IsPreset(const std::string& id) const {
    return std::find(m_listPresetIds.begin(), m_listPresetIds.end(), id) != m_listPresetIds.end();
}

// Builds the popup once per combo: a second call returns FALSE while m_hPopup is set, as does a
// call before the combo has a window. A button that cannot be created is tolerated, but a tree
// that cannot be created undoes the whole popup.
BOOL CMonitorComboEx::MakePopup(int width, int height, DWORD popupStyle, bool okButton,
                                bool okClips, DWORD treeBorder) {
    if (m_hWnd == nullptr || m_hPopup != nullptr) return FALSE;
    if (!RegisterComboTreeClass(controls::kComboTreeClass)) return FALSE;
    CRect combo;
    GetWindowRect(&combo);
    // GetWindowRect yields screen coordinates, which a popup window expects, so it lands directly
    // under the combo. The styles MakeVariant passes lack WS_VISIBLE, so nothing appears until
    // ShowDropDown.
    m_hPopup =
        ::CreateWindowEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                         controls::kComboTreeClass, "aaa", popupStyle, combo.left, combo.bottom,
                         width, height, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    if (m_hPopup == nullptr) return FALSE;
    CWnd* popup = CWnd::FromHandle(m_hPopup);
    RECT client;
    ::GetClientRect(m_hPopup, &client);
    int treeTop = 0;
    if (okButton) {
        m_pOkButton = std::make_unique<CDynEvtButton>(this);
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (okClips ? WS_CLIPSIBLINGS : 0);
        const std::string caption = GetDataHost().LoadText(kTextOk);
        // If this fails, treeTop stays 0 and the tree takes the whole client area. Otherwise the
        // tree starts below the button.
        if (!m_pOkButton->Create(caption.c_str(), style,
                                 CRect(0, 0, client.right, std::min<int>(kOkHeight, client.bottom)),
                                 popup, kOkButtonId))
            m_pOkButton.reset();
        else
            treeTop = kOkHeight;
    }
    m_pTree = std::make_unique<CMonitorTreeEx>();
    // Set before Create, because the tree's window already receives messages during that call.
    m_pTree->m_pOwnerCombo = this;
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | kTreeStyle | treeBorder;
    if (!m_pTree->Create(style,
                         CRect(0, treeTop, client.right, std::max<int>(treeTop, client.bottom)),
                         popup, kTreeId)) {
        // Everything made so far is taken down and m_hPopup cleared, so a later call passes the
        // guard at the top and can try again.
        m_pTree.reset();
        m_pOkButton.reset();
        ::DestroyWindow(m_hPopup);
        m_hPopup = nullptr;
        return FALSE;
    }
    m_pTree->m_bMultiSelect = 0;
    m_pTree->DeleteAllItems();
    return TRUE;
}

// Needed after the popup is resized, since its children do not follow by themselves.
// CreateSearchDropTree, for instance, creates the popup at kSearchHeight, while ShowDropDown opens
// it at kCompactHeight. The button keeps at most kOkHeight and the tree gets the rest, never a
// negative height.
void CMonitorComboEx::LayOutPopup() {
    if (m_hPopup == nullptr || m_pTree == nullptr) return;
    RECT client;
    ::GetClientRect(m_hPopup, &client);
    int treeTop = 0;
    if (m_pOkButton != nullptr && m_pOkButton->m_hWnd != nullptr) {
        treeTop = std::min<int>(kOkHeight, client.bottom);
        m_pOkButton->MoveWindow(0, 0, client.right, treeTop);
    }
    m_pTree->MoveWindow(0, treeTop, client.right, std::max<int>(0, client.bottom - treeTop));
}

// The last step of creation, run once the tree has its items. The node found here supplies the
// name that ApplySelection can show when m_bShowCurrentName is set; variants that pass false leave
// m_pCurrentNode as it was.
void CMonitorComboEx::FinishCreation(bool lookUpCurrent) {
    if (m_pTree == nullptr) return;
    m_pTree->RecalcLayout();
    m_pTree->BringWindowToTop();
    m_pTree->ShowWindow(SW_SHOW);
    m_pTree->SetFocus();
    if (lookUpCurrent && !m_strPresetCurrentId.IsEmpty() && m_source.findNode)
        m_pCurrentNode = m_source.findNode(m_strPresetCurrentId.GetString());
}

// This item has text but no TreeData behind it. Its null data pointer is what makes CheckItemById
// and ApplySelection pass over it.
CDSTreeCtrl::Node* CMonitorComboEx::InsertRootItem() {
    if (m_pTree == nullptr) return nullptr;
    const std::string text = GetDataHost().LoadText(kTextRoot);
    return m_pTree->InsertItem(text.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT, 0, text.c_str(), "",
                               0, 0, nullptr);
}

// Adds one item with the node as its data, using the current m_dwMask. Neither node nor m_pTree is
// tested here, so callers must have done that. Preset ids are ticked at insertion, which also
// restores them when the tree is refilled.
CDSTreeCtrl::Node* CMonitorComboEx::InsertNode(TreeData* node, CDSTreeCtrl::Node* parent,
                                               const char* imageKey) {
    const CString name = node->GetName();
    CDSTreeCtrl::Node* item = m_pTree->InsertItem(name.GetString(), parent, nullptr, m_dwMask, 0,
                                                  name.GetString(), imageKey, 0, 0, node);
    if (item != nullptr && (m_dwMask & kCheckBit) && IsPreset(node->GetId().GetString()))
        m_pTree->SetCheck(item, TRUE);
    return item;
}

// The starting node goes in whatever its type; m_nMinKind filters just what lies below it.
void CMonitorComboEx::Fill(TreeData* node, CDSTreeCtrl::Node* parent) {
    if (node == nullptr || m_pTree == nullptr) return;
    CDSTreeCtrl::Node* item = InsertNode(node, parent, IconKeyOf(node).c_str());
    if (item == nullptr) return;
    InsertChildren(node, item);
    m_pTree->Expand(item, 2);
}

void CMonitorComboEx::InsertChildren(TreeData* node, CDSTreeCtrl::Node* item) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        // A child under the minimum is dropped with its whole subtree, even if deeper nodes would
        // qualify. With m_nMinKind at 5, a child of type 4 hides a grandchild of type 6.
        if (child == nullptr || child->m_nType < m_nMinKind) continue;
        std::string key = IconKeyOf(child);
        if (m_bNetConfig) {
            const std::string id = child->GetId().GetString();
            // In this mode a device needs a communication object with net configuration enabled;
            // otherwise it and everything below it stay out. Nodes of other types skip the test.
            if (child->m_nType == TreeData::kKindDevice) {
                CCommObj* object = m_source.findObject ? m_source.findObject(id) : nullptr;
                if (object == nullptr || !object->IsNetConfigEnabled()) continue;
            }
            // A net configuration icon replaces the usual one when there is one for this id; an
            // empty answer keeps the entity's own key.
            const std::string netIcon = controls::LookUpNetConfigIcon(id);
            if (!netIcon.empty()) key = netIcon;
        }
        CDSTreeCtrl::Node* childItem = InsertNode(child, item, key.c_str());
        if (childItem != nullptr) InsertChildren(child, childItem);
    }
}

// Returns whether a monitor whose plugin name equals m_strMonitorType was inserted somewhere below
// item. The caller uses the answer to prune empty branches. m_nMinKind plays no part here.
bool CMonitorComboEx::InsertChildrenOfType(TreeData* node, CDSTreeCtrl::Node* item) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    bool any = false;
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType == TreeData::kKindMonitor) {
            CCommObj* object =
                m_source.findObject ? m_source.findObject(child->GetId().GetString()) : nullptr;
            std::string plugin;
            // A monitor without an object, without a readable plugin name or with another name is
            // left out. The comparison is exact, so case matters.
            if (object == nullptr || !object->GetPluginName(plugin) || plugin != m_strMonitorType)
                continue;
            if (InsertNode(child, item, IconKeyOf(child).c_str()) != nullptr) any = true;
            continue;
        }
        // The branch has to exist before its children can hang under it, so it is inserted first
        // and deleted again if nothing matched. Say type "x" is wanted: a device with monitors "x"
        // and "y" stays with "x" alone, while one with just "y" is removed, and so is its group if
        // that held nothing else.
        CDSTreeCtrl::Node* childItem = InsertNode(child, item, IconKeyOf(child).c_str());
        if (childItem == nullptr) continue;
        if (InsertChildrenOfType(child, childItem))
            any = true;
        else
            m_pTree->DeleteItem(childItem);
    }
    return any;
}

// Adds items without clearing old ones, so a refill must call DeleteAllItems first. A non-empty
// m_strMonitorType selects the filtered fill, which is why each Create function sets or clears it.
// The filtered fill keeps the document's root even when no monitor matches.
void CMonitorComboEx::FillTree() {
    if (m_pTree == nullptr) return;
    TreeData* root = m_source.root ? m_source.root() : nullptr;
    CDSTreeCtrl::Node* parent = m_bRootItem ? InsertRootItem() : nullptr;
    if (!m_strMonitorType.empty()) {
        if (root == nullptr) return;
        CDSTreeCtrl::Node* rootItem = InsertNode(root, parent, IconKeyOf(root).c_str());
        if (rootItem != nullptr) InsertChildrenOfType(root, rootItem);
        return;
    }
    Fill(root, parent);
    if (parent != nullptr) m_pTree->Expand(parent, 2);
}

BOOL CMonitorComboEx::MakeVariant(const Variant& variant, int rootItem, int minKind, DWORD mask) {
    // These three are stored before anything is inserted because FillTree and InsertNode read
    // them. They also stay for the refill in ShowDropDown.
    m_bRootItem = rootItem;
    m_nMinKind = minKind;
    m_dwMask = mask;
    CRect combo;
    GetWindowRect(&combo);
    const int width = variant.compact ? kCompactWidth : combo.Width();
    const int height = variant.compact ? kSearchHeight : kDropHeight;
    // The border goes either to the popup or to the tree inside it, never to both.
    const DWORD popupStyle = WS_POPUP | (variant.treeBorder ? 0 : WS_BORDER);
    if (!MakePopup(width, height, popupStyle, variant.ok, !variant.compact,
                   variant.treeBorder ? WS_BORDER : 0))
        return FALSE;
    if (variant.fill)
        FillTree();
    else
        InsertRootItem();
    FinishCreation(variant.lookUpCurrent);
    return TRUE;
}

BOOL CMonitorComboEx::CreateCheckDropTree(int rootItem, int minKind, DWORD mask) {
    m_strMonitorType.clear();
    // The current node's name is shown on the face just for this combination: groups as the
    // minimum, both low mask bits set and no check boxes. A mask of 1 or 2 fails the middle test.
    if (minKind == TreeData::kKindGroup && (mask & 3) == 3 && !(mask & kCheckBit))
        m_bShowCurrentName = 1;
    return MakeVariant(Variant{}, rootItem, minKind, mask);
}

BOOL CMonitorComboEx::CreateStatisDropTree(const char* monitorType, int rootItem, DWORD mask) {
    // A null type becomes an empty string, and FillTree then inserts everything from the minimum
    // kind up instead of filtering by plugin.
    m_strMonitorType = monitorType != nullptr ? monitorType : "";
    m_bCompact = 1;
    return MakeVariant(Variant{}, rootItem, TreeData::kKindMonitor, mask);
}

BOOL CMonitorComboEx::CreateNetJobDropTree() {
    // Has to be set before MakeVariant, since InsertChildren consults it while the tree is being
    // filled.
    m_bNetConfig = 1;
    m_strMonitorType.clear();
    return MakeVariant(Variant{}, 0, TreeData::kKindDevice, 7);
}

BOOL CMonitorComboEx::CreateSearchDropTree(DWORD mask, int minKind) {
    // m_bCompact sets the size and the refresh check each time the list opens, whereas
    // variant.compact sets the size at creation.
    m_bCompact = 1;
    m_strMonitorType.clear();
    Variant variant;
    variant.compact = true;
    return MakeVariant(variant, 0, minKind, mask);
}

BOOL CMonitorComboEx::CreateDropTree() {
    m_strMonitorType.clear();
    SetText(m_strInitialText.GetString());
    Variant variant;
    variant.ok = false;
    variant.treeBorder = true;
    variant.lookUpCurrent = false;
    return MakeVariant(variant, 0, TreeData::kKindMonitor, 3);
}

BOOL CMonitorComboEx::CreateViewDropTree() {
    m_strMonitorType.clear();
    Variant variant;
    variant.ok = false;
    variant.treeBorder = true;
    variant.lookUpCurrent = false;
    return MakeVariant(variant, 0, TreeData::kKindDevice, 7);
}

BOOL CMonitorComboEx::CreateLineDropTree() {
    m_strMonitorType.clear();
    Variant variant;
    // The tree starts with the root item alone; InsertObjectItem adds entries under it later. The
    // minimum kind and mask are handed back unchanged.
    variant.fill = false;
    variant.lookUpCurrent = false;
    return MakeVariant(variant, 1, m_nMinKind, m_dwMask);
}

// Adds the node and its direct children, but no deeper levels, below the tree's first item. No
// filter by kind applies.
void CMonitorComboEx::InsertObjectItem(TreeData* node) {
    if (m_pTree == nullptr || node == nullptr) return;
    CDSTreeCtrl::Node* top = m_pTree->GetRootItem();
    const DWORD kept = m_dwMask;
    // InsertNode takes its mask from the member, so the value is swapped for these inserts and put
    // back at the end. An early return between the two would leave later inserts with the wrong
    // mask.
    m_dwMask = 7;
    CDSTreeCtrl::Node* item = InsertNode(node, top, IconKeyOf(node).c_str());
    if (item != nullptr) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children)
            if (child != nullptr) InsertNode(child, item, IconKeyOf(child).c_str());
        m_pTree->Expand(item, 2);
    }
    m_dwMask = kept;
}

// Brings the tree back to the state CreateLineDropTree leaves it in, ready for new
// InsertObjectItem calls.
void CMonitorComboEx::ResetDropTree() {
    if (m_pTree == nullptr) return;
    m_pTree->DeleteAllItems();
    InsertRootItem();
}

void CMonitorComboEx::CheckItemById(const char* id, BOOL on) {
    if (m_pTree == nullptr || id == nullptr) return;
    // Matches are gathered first and ticked afterwards, so nothing SetCheck does to the items can
    // disturb the walk. An id that occurs several times is ticked in every place.
    std::vector<CDSTreeCtrl::Node*> matches;
    WalkItems(m_pTree->GetRootItem(), [&](CDSTreeCtrl::Node* item) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && node->GetId() == id) matches.push_back(item);
    });
    for (CDSTreeCtrl::Node* item : matches) m_pTree->SetCheck(item, on);
}

// Entry 0 of the combo's own list serves as the text on its face, so the old entry is removed
// before the new one goes in and is selected.
void CMonitorComboEx::ShowFirst(const CString& text) {
    if (GetCount() > 0) DeleteString(0);
    if (InsertString(0, text.GetString())) PositionDropDown();
    SetCurSel(0);
}

void CMonitorComboEx::ApplySelection() {
    // The lists are rebuilt from scratch and cleared before the tree is tested, so without a tree
    // window they end up empty instead of keeping an older selection.
    m_listMonitorIds.clear();
    m_listMonitorNames.clear();
    m_listMonitorNodes.clear();
    m_listDeviceIds.clear();
    m_listDeviceNodes.clear();
    m_listTopNodes.clear();
    if (m_pTree == nullptr || m_pTree->m_hWnd == nullptr) return;
    // The handle is copied because the window notified below may destroy this combo while handling
    // the message. After that no member may be touched, and just the copy can be tested.
    const HWND self = m_hWnd;
    SetText(GetDataHost().LoadText(kTextNothing).c_str());
    CDSTreeCtrl::Node* top = m_pTree->GetRootItem();
    // Children before their parent, depth first.
    std::function<void(CDSTreeCtrl::Node*)> collect = [&](CDSTreeCtrl::Node* first) {
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
            collect(item->pChild);
            auto* node = static_cast<TreeData*>(item->pData);
            // The children were collected just above, so a ticked monitor counts even when its
            // device is not ticked.
            if (node == nullptr || !(item->dwState & DSTIS_CHECKED)) continue;
            if (node->m_nType == TreeData::kKindMonitor) {
                m_listMonitorNames.push_back(node->GetName());
                m_listMonitorIds.push_back(node->GetId());
                m_listMonitorNodes.push_back(node);
            } else if (node->m_nType >= TreeData::kKindDevice) {
                m_listDeviceIds.push_back(node->GetId());
                m_listDeviceNodes.push_back(node);
            }
        }
    };
    // Starts below the first item, which therefore never enters the monitor or device lists.
    if (top != nullptr) collect(top->pChild);
    // Finds the uppermost ticked nodes and does not look below them. With a device and its two
    // monitors all ticked, m_listTopNodes receives the device alone, while the other lists receive
    // the device and both monitors.
    std::function<void(CDSTreeCtrl::Node*)> highest = [&](CDSTreeCtrl::Node* first) {
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
            auto* node = static_cast<TreeData*>(item->pData);
            if (node == nullptr) continue;
            if (item->dwState & DSTIS_CHECKED)
                m_listTopNodes.push_back(node);
            else
                highest(item->pChild);
        }
    };
    if (top != nullptr && (top->dwState & DSTIS_CHECKED) && top->pData != nullptr)
        m_listTopNodes.push_back(static_cast<TreeData*>(top->pData));
    else if (top != nullptr)
        highest(top->pChild);

    if (m_pNotifyWnd != nullptr && m_pNotifyWnd->GetSafeHwnd() != nullptr) {
        // Sent when the lists are complete but before the face changes. SendMessage waits, so the
        // receiver can read the lists during the call.
        m_pNotifyWnd->SendMessage(kAppliedMessage, 0, 0);
        if (!::IsWindow(self)) return;
    }
    const bool collected =
        !m_listMonitorIds.empty() || !m_listDeviceIds.empty() || !m_listDeviceNodes.empty();
    if (collected || (m_bShowCurrentName && m_pCurrentNode != nullptr)) {
        ShowFirst(m_bShowCurrentName && m_pCurrentNode != nullptr
                      ? m_pCurrentNode->GetName()
                      : CString(GetDataHost().LoadText(kTextSeveral).c_str()));
        return;
    }
    // OnCommit fills this path when the chosen node is of the minimum kind and empties it for
    // other kinds, so it counts just when nothing was ticked.
    if (m_pTree != nullptr && !m_pTree->m_strPath.IsEmpty()) {
        ShowFirst(m_pTree->m_strPath);
        return;
    }
    // Nothing chosen: the preset text once (when no ids were preset), else the request to
    // choose, which step one showed already; the face never keeps an earlier summary.
    CString shown(GetDataHost().LoadText(kTextNothing).c_str());
    if (m_listPresetIds.empty() && !m_strPresetText.IsEmpty()) {
        shown = m_strPresetText;
        m_strPresetText.Empty();
    } else if (!m_strInitialText.IsEmpty()) {
        shown = m_strInitialText;
    }
    ShowFirst(shown);
}

void CMonitorComboEx::ShowDropDown() {
    CRect combo;
    GetWindowRect(&combo);
    const int width = m_bCompact ? kCompactWidth : combo.Width();
    const int height = m_bCompact ? kCompactHeight : kDropHeight;
    // The first node below the top item stands for the whole tree: if its state is 0 or 6, or its
    // icon no longer matches the one inserted, all items are rebuilt. Ticks the user made are lost
    // then, while preset ids are ticked again by InsertNode.
    if (m_bCompact && m_pTree != nullptr) {
        CDSTreeCtrl::Node* top = m_pTree->GetRootItem();
        CDSTreeCtrl::Node* first = top != nullptr ? top->pChild : nullptr;
        auto* node = first != nullptr ? static_cast<TreeData*>(first->pData) : nullptr;
        if (node != nullptr &&
            (node->m_nState == 0 || node->m_nState == 6 || IconKeyOf(node) != first->szImageKey)) {
            m_pTree->DeleteAllItems();
            FillTree();
            m_pTree->RecalcLayout();
            m_pTree->SetFocus();
        }
    }
    if (m_pTree != nullptr && m_hPopup != nullptr) {
        ::SetWindowPos(m_hPopup, HWND_TOPMOST, combo.left, combo.bottom, width, height,
                       SWP_SHOWWINDOW);
        LayOutPopup();
        m_pTree->SetFocus();
        return;
    }
    // Reached while there is no popup yet. The tree is built on this first opening with the stored
    // settings; later openings take the branch above.
    if (m_bCreateOnOpen && CreateCheckDropTree(m_bRootItem, m_nMinKind, m_dwMask) &&
        m_hPopup != nullptr) {
        ::SetWindowPos(m_hPopup, HWND_TOPMOST, combo.left, combo.bottom, width, height,
                       SWP_SHOWWINDOW);
        LayOutPopup();
        m_pTree->SetFocus();
    }
}

BOOL CMonitorComboEx::PreTranslateMessage(MSG* msg) {
    // Returning TRUE keeps the press from being dispatched, so the base class does not open its
    // own list. The release still gets through and opens the popup.
    if (msg->message == WM_LBUTTONDOWN && msg->hwnd == m_hWnd) return TRUE;
    return CDSComboBox::PreTranslateMessage(msg);
}

// A press only takes the focus: the combo opens on the release.
void CMonitorComboEx::OnLButtonDown(UINT, CPoint) {
    if (::GetFocus() != m_hWnd) SetFocus();
}

void CMonitorComboEx::OnLButtonUp(UINT, CPoint) { ShowDropDown(); }

LRESULT CMonitorComboEx::OnCommit(WPARAM, LPARAM) {
    const HWND self = m_hWnd;
    if (m_pTree != nullptr && m_pTree->m_pChosenNode != nullptr) {
        TreeData* node = m_pTree->m_pChosenNode;
        m_pTree->m_strPath =
            node->m_nType == m_nMinKind ? CMonitorTreeEx::GetItemPath(node) : CString();
        // The parent receives a pointer into this local string, valid just until SendMessage
        // returns, so it must copy the id if it wants to keep it.
        const CString id = node->GetId();
        if (CWnd* parent = GetParent())
            parent->SendMessage(kChosenMessage, 0, reinterpret_cast<LPARAM>(id.GetString()));
        // The parent may have destroyed the combo while handling the message; the same is checked
        // again after the popup is hidden.
        if (!::IsWindow(self)) return 0;
    }
    if (m_hPopup != nullptr) ::ShowWindow(m_hPopup, SW_HIDE);
    if (!::IsWindow(self) || m_pTree == nullptr) return 0;
    // The tree giving up the focus applies the selection; a tree without it applies it here.
    if (::GetFocus() == m_pTree->m_hWnd)
        SetFocus();
    else
        ApplySelection();
    return 0;
}

// A double click in the tree chose its node: the combo's parent hears of it as of OK.
LRESULT CMonitorComboEx::OnTreeChosen(WPARAM wParam, LPARAM lParam) {
    if (CWnd* parent = GetParent()) return parent->SendMessage(kChosenMessage, wParam, lParam);
    return 0;
}

// Destroys the windows while the tree and button objects live on until the destructor. The popup
// belongs to this combo, so it goes before the base class finishes its own teardown.
void CMonitorComboEx::OnDestroy() {
    if (m_pTree != nullptr && m_pTree->m_hWnd != nullptr) m_pTree->DestroyWindow();
    if (m_pOkButton != nullptr && m_pOkButton->m_hWnd != nullptr) m_pOkButton->DestroyWindow();
    if (m_hPopup != nullptr && ::IsWindow(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
    CDSComboBox::OnDestroy();
}
