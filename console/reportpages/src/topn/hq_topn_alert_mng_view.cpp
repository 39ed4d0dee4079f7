/*
 * Shows the alert definitions as a list and lets the user add, edit, delete and open them. The
 * document's collection owns the definitions; a list row holds just an id, through which the
 * definition is looked up again when needed. A change is stored through a leased key first and
 * shown in the list afterwards, and changes begun here are also sent to the reports tree. Dialogs
 * and sent messages can run other code, even close this view, so the methods keep the window
 * handle in a local and test it before touching members again.
 */
#include "console/reportpages/topn/hq_topn_alert_mng_view.h"

#include <utility>

#include "console/common/request_dialogs.h"
#include "console/common/requests/topn_alert_rset_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/pages/report/report_page_events.h"
#include "console/reports/topndevice/topn_alert_item.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(HqTopnAlertMngView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqTopnAlertMngView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqTopnAlertMngView::kAddCommand, OnCreateRequest)
ON_MESSAGE(HqTopnAlertMngView::kEditCommand, OnEditRequest)
ON_MESSAGE(HqTopnAlertMngView::kDeleteCommand, OnDeleteRequest)
ON_MESSAGE(HqTopnAlertMngView::kRefreshMessage, OnRefresh)
ON_NOTIFY(NM_CLICK, HqTopnAlertMngView::kListId, OnListClick)
ON_NOTIFY(NM_RCLICK, HqTopnAlertMngView::kListId, OnListRClick)
ON_NOTIFY(NM_DBLCLK, HqTopnAlertMngView::kListId, OnListDblClk)
END_MESSAGE_MAP()

namespace {

constexpr int kAlertListTitleHeader = 33621;
constexpr int kAlertListCalcHeader = 34769;
constexpr int kAlertListSortHeader = 33226;
constexpr int kAlertListCountHeader = 34768;
constexpr int kAlertListDevicesHeader = 61841;
constexpr int kAlertListLevel2Caption = 33279;
constexpr int kAlertListLevel3Caption = 33653;
constexpr int kAlertListBothCaption = 34128;
constexpr int kAlertListUnrankedCaption = 33770;
constexpr int kAlertListAscendingCaption = 34878;
constexpr int kAlertListDescendingCaption = 33868;
constexpr int kAlertListNotStored = 32944;
constexpr int kAlertListNotSaved = 34477;
constexpr int kAlertListDeleteQuestion = 34343;
constexpr int kAlertListDeleteCaption = 199;
constexpr const char* kAlertListKeyTable = "ZQ_INI";
// Groups nest only so deep in a monitored-object tree; a deeper chain is a loop.
constexpr int kAlertListMaxDepth = 64;

// The captions of a calculation and an order; empty for a value without one.
std::string CalcCaption(int calc) {
    // An unknown calculation gets an empty caption; its number is still stored as the cell's sort
    // value.
    CDataHost& host = GetDataHost();
    switch (calc) {
        case 0:
            return host.LoadText(kAlertListLevel2Caption);
        case 1:
            return host.LoadText(kAlertListLevel3Caption);
        case 2:
            return host.LoadText(kAlertListBothCaption);
        case 3:
            return host.LoadText(kAlertListUnrankedCaption);
        default:
            return std::string();
    }
}

std::string SortCaption(int sort) {
    CDataHost& host = GetDataHost();
    if (sort == 0) return host.LoadText(kAlertListAscendingCaption);
    if (sort == 1) return host.LoadText(kAlertListDescendingCaption);
    return std::string();
}

void SetAlertCell(CDSListCtrl& list, int row, int column, const std::string& text,
                  const vorn::VariableData& value) {
    list.SetItemText(row, column, text.c_str());
    // The sort value is kept apart from the text so that a count of 9 sorts before 10, which as
    // text would come first.
    list.SetCellSortValue(row, column, value);
}

// Runs `work` on a ZQ_INI key handle leased for the application's server; false without one.
template <typename Work>
bool WithDefinitionKey(Work work) {
    // The lease lasts until this function returns, so work must not keep the key. False can mean
    // either that no key was leased or that work itself failed.
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, kAlertListKeyTable, GetDataHost().GetServerAddress()) != 1)
        return false;
    return work(lease.Key());
}

}  // namespace

// The hooks start with the real dialogs, menu and document, and can be replaced. The collection
// and findNode hooks are tested before use and may be left unset; the other four are called
// directly and must be set.
HqTopnAlertMngView::HqTopnAlertMngView() {
    m_hooks.askDefinition = [this](TopNAlertRSetRequest& request) {
        // The window handle is read when the dialog opens, since no window exists yet during
        // construction.
        return RunDialog(m_hWnd, request);
    };
    m_hooks.askOk = [](const std::string& text, const std::string& caption) {
        return ShowNoticeBox(text, caption, 1) == 1;
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    m_hooks.popupMenu = [this](const char* key, POINT point) {
        PopupBarMenu(m_pMenu, this, key, point);
    };
    m_hooks.collection = []() -> CTopNAlertReprotData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CTopNAlertReprotData>()
                              : nullptr;
    };
    m_hooks.findNode = [](const std::string& id) -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().LookupTreeData(id.c_str()) : nullptr;
    };
}

HqTopnAlertMngView::~HqTopnAlertMngView() {
    // Destroying the window here, while the object is still whole, lets messages sent during
    // destruction find its members.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqTopnAlertMngView::Make() {
    return std::make_unique<HqTopnAlertMngView>();
}

int HqTopnAlertMngView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    // Returning -1 makes the window's creation fail, so the view does not come up without its
    // list.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kListStyle,
                       CRect(0, 0, 400, 600), this, kListId))
        return -1;
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(kTitleColumn, host.LoadText(kAlertListTitleHeader).c_str(), LVCFMT_LEFT,
                        100);
    m_list.InsertColumn(kCalcColumn, host.LoadText(kAlertListCalcHeader).c_str(), LVCFMT_LEFT, 90);
    m_list.InsertColumn(kSortColumn, host.LoadText(kAlertListSortHeader).c_str(), LVCFMT_LEFT, 90);
    m_list.InsertColumn(kCountColumn, host.LoadText(kAlertListCountHeader).c_str(), LVCFMT_LEFT,
                        90);
    m_list.InsertColumn(kDevicesColumn, host.LoadText(kAlertListDevicesHeader).c_str(), LVCFMT_LEFT,
                        90);
    for (int column = kTitleColumn; column <= kDevicesColumn; ++column)
        m_list.EnableColumnSort(column);
    // The size given at creation is provisional; this fits the list to the body area.
    RecalcTitleLayout();
    return 0;
}

void HqTopnAlertMngView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Until OnCreate has made the list there is no window to move, and the base layout is all that
    // runs.
    if (m_list.m_hWnd == nullptr) return;
    RECT body{};
    GetBodyRect(&body, FALSE);
    m_list.MoveWindow(body.left, body.top, body.right - body.left, body.bottom - body.top);
}

void HqTopnAlertMngView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// ---- Definitions and rows -----------------------------------------------------------------

TopNAlertItem* HqTopnAlertMngView::Member(const void* candidate) {
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    if (data == nullptr || candidate == nullptr) return nullptr;
    // Compares addresses without reading through the candidate, so a pointer that came with a
    // message and has since gone stale just gives null.
    for (const auto& item : data->Items())
        if (item.get() == candidate) return item.get();
    return nullptr;
}

TopNAlertItem* HqTopnAlertMngView::DefinitionOfRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    // The row's item data is the definition's id, so a definition deleted elsewhere is not found
    // and gives null instead of a dangling pointer.
    return data != nullptr ? data->Find(static_cast<int>(m_list.GetItemData(row))) : nullptr;
}

// Rows can be reordered by sorting any column, so a definition's row is searched by id each time
// and not remembered.
int HqTopnAlertMngView::RowOfDefinition(int id) {
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (static_cast<int>(m_list.GetItemData(row)) == id) return row;
    return -1;
}

int HqTopnAlertMngView::FirstSelectedRow() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) return row;
    return -1;
}

// Appends without clearing; OnRefresh empties the list first, or the rows would appear twice.
void HqTopnAlertMngView::FillList() {
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    if (data == nullptr) return;
    for (const auto& item : data->Items()) InsertDefinitionRow(*item);
}

void HqTopnAlertMngView::InsertDefinitionRow(const TopNAlertItem& definition) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), definition.title.c_str());
    if (row < 0) return;
    // The id must be set on the row before anything looks it up, as DefinitionOfRow and
    // RowOfDefinition know a row by this number alone.
    m_list.SetItemData(row, static_cast<LPARAM>(definition.nId));
    SetDefinitionCells(row, definition);
}

void HqTopnAlertMngView::UpdateDefinitionRow(const TopNAlertItem& definition) {
    const int row = RowOfDefinition(definition.nId);
    // A definition without a row is skipped; no row is added for it here.
    if (row >= 0) SetDefinitionCells(row, definition);
}

void HqTopnAlertMngView::SetDefinitionCells(int row, const TopNAlertItem& definition) {
    SetAlertCell(m_list, row, kTitleColumn, definition.title,
                 vorn::VariableData(definition.title.c_str()));
    // Calculation and order show a caption but sort by their number, so the order of rows does not
    // depend on the language of the texts.
    SetAlertCell(m_list, row, kCalcColumn, CalcCaption(definition.calc),
                 vorn::VariableData(definition.calc));
    SetAlertCell(m_list, row, kSortColumn, SortCaption(definition.sort),
                 vorn::VariableData(definition.sort));
    SetAlertCell(m_list, row, kCountColumn, std::to_string(definition.count),
                 vorn::VariableData(definition.count));
    const int devices = CountDefinitionDevices(definition);
    SetAlertCell(m_list, row, kDevicesColumn, std::to_string(devices), vorn::VariableData(devices));
}

// Adds up the devices under each listed id. An id whose node is not found counts as 0.
int HqTopnAlertMngView::CountDefinitionDevices(const TopNAlertItem& definition) {
    int devices = 0;
    for (const std::string& id : definition.deivce)
        devices += CountDevices(m_hooks.findNode ? m_hooks.findNode(id) : nullptr, 0);
    return devices;
}

// A device counts 1, a group the sum of its children, other kinds 0: a group with two devices and
// a subgroup holding one gives 3. The depth limit ends the recursion if the nodes form a loop.
int HqTopnAlertMngView::CountDevices(TreeData* node, int depth) {
    if (node == nullptr || depth > kAlertListMaxDepth) return 0;
    if (node->m_nType == TreeData::kKindDevice) return 1;
    if (node->m_nType != TreeData::kKindGroup && node->m_nType != TreeData::kKindTopGroup) return 0;
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    int devices = 0;
    for (TreeData* child : children) devices += CountDevices(child, depth + 1);
    return devices;
}

void HqTopnAlertMngView::UpdateCommandStates() {
    static constexpr int kAdd[] = {0};
    static constexpr int kRowItems[] = {1, 2};
    // A selected row enables items 1 and 2; without one they are disabled, and item 0 is enabled
    // so that adding stays possible on an empty list.
    if (m_list.GetItemCount() > 0 && FirstSelectedRow() >= 0) {
        EnableCommandBarItems(kListBar, kRowItems, 2, TRUE);
    } else {
        EnableCommandBarItems(kListBar, kAdd, 1, TRUE);
        EnableCommandBarItems(kListBar, kRowItems, 2, FALSE);
    }
}

// The change is 0 for an added definition, 1 for an edited one and -1 for a deleted one.
// SendMessage returns after the tree has handled it, so the definition need only exist during the
// call.
void HqTopnAlertMngView::TellTree(WPARAM change, const TopNAlertItem* definition) {
    if (HWND tree = GetViewWindow(kReportsTreeCode))
        ::SendMessage(tree, kListChangedMessage, change, reinterpret_cast<LPARAM>(definition));
}

// ---- Add, edit, delete --------------------------------------------------------------------

TopNAlertItem* HqTopnAlertMngView::CreateDefinition() {
    TopNAlertRSetRequest request;
    request.edit = 0;
    // A cancelled dialog returns null without a notice, whereas a failed store below shows one.
    if (m_hooks.askDefinition(request) != IDOK) return nullptr;
    auto definition = std::make_unique<TopNAlertItem>();
    definition->title = request.title;
    definition->calc = request.calc;
    definition->sort = request.sort;
    definition->count = request.count;
    definition->deivce = request.objectIds;
    // The plain pointer is taken now because AddNew takes over the unique_ptr; it is returned only
    // when storing succeeded and the collection owns the definition.
    TopNAlertItem* made = definition.get();
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    // AddNew takes the definition only once it is stored; otherwise it is freed here.
    if (data == nullptr ||
        !WithDefinitionKey([&](void*& key) { return data->AddNew(definition, key); })) {
        m_hooks.notice(GetDataHost().LoadText(kAlertListNotStored));
        return nullptr;
    }
    return made;
}

bool HqTopnAlertMngView::EditDefinition(TopNAlertItem* definition) {
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    // Membership is checked before any field is read, as the pointer may be out of date.
    if (data == nullptr || Member(definition) == nullptr) return false;
    TopNAlertRSetRequest request;
    request.edit = 1;
    request.title = definition->title;
    request.calc = definition->calc;
    request.sort = definition->sort;
    request.count = definition->count;
    request.objectIds = definition->deivce;
    // The id is copied because the definition may be freed while the dialog is open; afterwards
    // the id is looked up and the result compared with the pointer, without reading through it.
    const int id = definition->nId;
    HWND self = m_hWnd;
    if (m_hooks.askDefinition(request) != IDOK) return false;
    // The dialog pumped messages: the definition may have gone meanwhile.
    if (!::IsWindow(self) || data->Find(id) != definition) return false;
    // A full copy taken before the fields change, so a failed save can put all of them back.
    TopNAlertItem before = *definition;
    definition->title = request.title;
    definition->calc = request.calc;
    definition->sort = request.sort;
    definition->count = request.count;
    definition->deivce = request.objectIds;
    if (!WithDefinitionKey([&](void*& key) { return data->Save(definition, key); })) {
        // What the server keeps stays what the console shows.
        *definition = std::move(before);
        m_hooks.notice(GetDataHost().LoadText(kAlertListNotSaved));
        return false;
    }
    return true;
}

// Deletes one definition and its row for a caller that holds a pointer; it sends the tree nothing.
// With ask false the question is skipped.
bool HqTopnAlertMngView::DeleteDefinition(TopNAlertItem* definition, bool ask) {
    if (Member(definition) == nullptr) return false;
    const int id = definition->nId;
    if (ask && !m_hooks.askOk(GetDataHost().LoadText(kAlertListDeleteQuestion),
                              GetDataHost().LoadText(kAlertListDeleteCaption)))
        return false;
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    // The question may have let other messages in, so the definition is looked up once more before
    // it is deleted.
    if (data == nullptr || data->Find(id) != definition) return false;
    // Declared outside the lambda so that the definition lives on until this function returns;
    // null means it was not deleted and its row stays.
    std::unique_ptr<TopNAlertItem> taken;
    WithDefinitionKey([&](void*& key) {
        taken = data->Delete(definition, key);
        return taken != nullptr;
    });
    if (taken == nullptr) return false;
    if (const int row = RowOfDefinition(id); row >= 0) m_list.DeleteItem(row);
    m_list.Redraw();
    return true;
}

void HqTopnAlertMngView::AddDefinition() {
    HWND self = m_hWnd;
    TopNAlertItem* definition = CreateDefinition();
    // The window is tested before the list is used, because the view may have been closed during
    // the dialog.
    if (definition == nullptr || !::IsWindow(self)) return;
    InsertDefinitionRow(*definition);
    m_list.Redraw();
    TellTree(0, definition);
}

// Edits the first selected row that has a definition and stops there, also when the user cancels
// or the save fails.
void HqTopnAlertMngView::EditSelected() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        TopNAlertItem* definition = DefinitionOfRow(row);
        if (definition == nullptr) continue;
        HWND self = m_hWnd;
        if (!EditDefinition(definition) || !::IsWindow(self)) return;
        UpdateDefinitionRow(*definition);
        m_list.Redraw();
        TellTree(1, definition);
        return;
    }
}

// Asks once for the whole selection, then deletes the rows one by one. A definition that cannot be
// deleted keeps its row, and the loop goes on with the next.
void HqTopnAlertMngView::DeleteSelected() {
    if (FirstSelectedRow() < 0) return;
    if (!m_hooks.askOk(GetDataHost().LoadText(kAlertListDeleteQuestion),
                       GetDataHost().LoadText(kAlertListDeleteCaption)))
        return;
    HWND self = m_hWnd;
    CTopNAlertReprotData* data = m_hooks.collection ? m_hooks.collection() : nullptr;
    // Going from the last row up, a deleted row shifts only rows already visited: after row 4
    // goes, rows 0 to 3 keep their numbers.
    for (int row = m_list.GetItemCount() - 1; row >= 0 && data != nullptr; --row) {
        // Telling the tree can change this list as well, so a row number that now lies past the
        // end is passed over.
        if (row >= m_list.GetItemCount()) continue;
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        TopNAlertItem* definition = DefinitionOfRow(row);
        if (definition == nullptr) continue;
        std::unique_ptr<TopNAlertItem> taken;
        WithDefinitionKey([&](void*& key) {
            taken = data->Delete(definition, key);
            return taken != nullptr;
        });
        if (taken == nullptr) continue;
        m_list.DeleteItem(row);
        m_list.Redraw();
        // The tree drops its item while the definition still exists; it is freed after.
        TellTree(static_cast<WPARAM>(-1), taken.get());
        taken.reset();
        // Leaves at once if the window went away while the tree handled the message; the loop and
        // the update below would use the list.
        if (!::IsWindow(self)) return;
    }
    UpdateCommandStates();
}

// Shows the reports bar, then the report page, and only then looks up the page's window, which may
// not exist before. The window is tested after each step because switching pages can close this
// view.
void HqTopnAlertMngView::OpenReport(int row) {
    TopNAlertItem* definition = DefinitionOfRow(row);
    if (definition == nullptr) return;
    // Title and address are taken now, since the definition may be gone once the pages have
    // changed; from here on the address is passed along but not read.
    const std::string title = definition->title;
    const LPARAM shown = reinterpret_cast<LPARAM>(definition);
    HWND self = m_hWnd;
    ShowReportsBar(m_hWnd, kReportBar);
    if (!::IsWindow(self)) return;
    ShowReportsPage(m_hWnd, kReportPageCode, title);
    if (!::IsWindow(self)) return;
    // The receivers look the definition up in the collection before they use it.
    if (HWND report = GetViewWindow(kReportPageCode))
        ::PostMessage(report, kRefreshMessage, 0, shown);
    if (HWND tree = GetViewWindow(kReportsTreeCode)) ::PostMessage(tree, kSelectMessage, 2, shown);
}

// ---- Commands and messages ----------------------------------------------------------------

BOOL HqTopnAlertMngView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menu commands carry 0 in the high word; accelerators carry 1 and go straight to the base
    // class.
    if (HIWORD(wParam) == 0) {
        switch (LOWORD(wParam)) {
            case kAddCommand:
                AddDefinition();
                break;
            case kEditCommand:
                EditSelected();
                break;
            case kDeleteCommand:
                DeleteSelected();
                break;
            default:
                break;
        }
    }
    // Handled commands reach the base class as well, so its answer is what the sender gets.
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

// Creates a definition for another window and answers with its address, or 0 if none was made or
// this view closed. The sender learns of it through the answer, so the tree is not told separately
// as in AddDefinition.
LRESULT HqTopnAlertMngView::OnCreateRequest(WPARAM, LPARAM) {
    HWND self = m_hWnd;
    TopNAlertItem* definition = CreateDefinition();
    if (definition == nullptr || !::IsWindow(self)) return 0;
    InsertDefinitionRow(*definition);
    m_list.Redraw();
    return reinterpret_cast<LRESULT>(definition);
}

LRESULT HqTopnAlertMngView::OnEditRequest(WPARAM, LPARAM lParam) {
    // The address comes from outside, so Member must confirm it before EditDefinition reads it; an
    // unknown one answers 0.
    TopNAlertItem* definition = Member(reinterpret_cast<const void*>(lParam));
    HWND self = m_hWnd;
    if (definition == nullptr || !EditDefinition(definition) || !::IsWindow(self)) return 0;
    UpdateDefinitionRow(*definition);
    m_list.Redraw();
    return 1;
}

LRESULT HqTopnAlertMngView::OnDeleteRequest(WPARAM, LPARAM lParam) {
    TopNAlertItem* definition = Member(reinterpret_cast<const void*>(lParam));
    // Answers 1 only when the definition was really deleted; a refusal, an unknown address or a
    // failed delete answers 0.
    return definition != nullptr && DeleteDefinition(definition, true) ? 1 : 0;
}

LRESULT HqTopnAlertMngView::OnRefresh(WPARAM, LPARAM) {
    // A hidden view ignores the refresh and keeps its old rows until a refresh arrives while it is
    // visible.
    if (!IsWindowVisible()) return 0;
    m_list.DeleteAllItems();
    FillList();
    m_list.Redraw();
    // Deleting the items also drops the selection, so the edit and delete items have to be set
    // again.
    UpdateCommandStates();
    return 0;
}

void HqTopnAlertMngView::OnListClick(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    UpdateCommandStates();
}

void HqTopnAlertMngView::OnListRClick(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    // The states are set before the menu opens, so that it matches the current selection.
    UpdateCommandStates();
    const DWORD position = ::GetMessagePos();
    // The casts to short keep the sign of screen coordinates, which are negative on a monitor left
    // of or above the main one: 65436 becomes -100.
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    m_hooks.popupMenu(kListBar, point);
}

void HqTopnAlertMngView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    // A double click beside the rows gives item -1, which DefinitionOfRow turns into null, so
    // nothing opens.
    if (record != nullptr) OpenReport(record->iItem);
}
