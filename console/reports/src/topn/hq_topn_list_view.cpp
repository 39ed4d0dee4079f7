/*
 * Shows the ranking definitions as list rows and runs their adding, editing, deleting and opening.
 * The rows borrow their definitions through the item data, so a row must go before its definition
 * is freed. Toolbar commands, list notifications and messages from other views lead to the same
 * methods, which pass changes on to the tree and, for edits and removals, to the report page.
 * Dialogs, storage, logging and the permission check run through callable members set in the
 * constructor.
 */
#include "console/reports/topn/hq_topn_list_view.h"

#include <algorithm>
#include <cctype>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/reports/topn/topn_collection.h"
#include "console/reports/topn/topn_computation.h"
#include "console/reports/topn/topn_data.h"
#include "console/reports/topn/topn_dlg.h"
#include "datalane/datalane.h"

namespace {

constexpr DWORD kTopNRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x201;
// Heading text ids in column order; FillRow writes the same six columns by index 0 to 5, so both
// must change together.
constexpr unsigned kTopNColumns[] = {34922, 33692, 33965, 34769, 33226, 34589};
constexpr unsigned kTopNFirstRecordText = 33188;
constexpr unsigned kTopNAverageText = 33361;
constexpr unsigned kTopNLargestText = 33424;
constexpr unsigned kTopNSmallestText = 34452;
constexpr int kTopNAddLog = 71;
constexpr int kTopNEditLog = 72;

std::string TopNListText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

bool SameListNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The plug-in's "zqlabel" from the local tree file (rows added) or from the data server's tree
// of keys (a row refreshed after an edit); empty when the key or the property is missing.
std::string PluginLabel(const std::string& plugin, bool fromServer) {
    std::string label;
    if (fromServer) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenDatalaneKey(GetDataHost().GetServerAddress(), "PluginData", plugin, key, 8) == 1)
            ReadKeyPropertyString("zqlabel", key, label);
        CloseCTHandle(key);
        return label;
    }
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", plugin, 8) == 1)
        ReadTreePropertyString("zqlabel", label, key);
    ARB_CloseARBHandle(key);
    return label;
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqTopNListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqTopNListView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqTopNListView::kFillMessage, OnFill)
ON_MESSAGE(CHqTopNListView::kEditMessage, OnEdit)
ON_MESSAGE(CHqTopNListView::kRemoveMessage, OnRemove)
END_MESSAGE_MAP()

CHqTopNListView::CHqTopNListView()
    : m_runDialog([this](bool add, CTopNData*& definition) -> INT_PTR {
          // When adding, the pointer comes in null and on IDOK leaves as the definition the dialog
          // holds, which AddDefinition then owns. On another result the caller's pointer stays as
          // it was.
          CTopNDlg dialog;
          dialog.m_pParentWnd = this;
          dialog.m_bAdd = add ? 1 : 0;
          dialog.m_pDefinition = definition;
          const INT_PTR result = dialog.DoModal();
          if (result == IDOK) definition = dialog.m_pDefinition;
          return result;
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_canUseReports([] {
          // No application object or no current user counts as no permission.
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
          return user != nullptr && user->CanUseReports();
      }),
      m_store([](CTopNData& d) { return d.AddNew(GetDataHost().GetServerAddress()); }),
      m_save([](CTopNData& d) { return d.Save(GetDataHost().GetServerAddress()); }),
      m_log([](int type, const std::string& label) {
          if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) WriteOperateLog(*app, type, label);
      }) {}

CHqTopNListView::~CHqTopNListView() {
    // The window goes while m_list and the other members still exist; after this body they are
    // destroyed and virtual calls reach just the base class.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqTopNListView::Make() {
    return std::make_unique<CHqTopNListView>();
}

int CHqTopNListView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kTopNRowsStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    int c = 0;
    for (unsigned text : kTopNColumns) m_list.InsertColumn(c++, TopNListText(text).c_str(), 4, 100);
    return 0;
}

void CHqTopNListView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), client.Height());
}

void CHqTopNListView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// Turns a row index into the pointer AppendRow stored. An index outside the list, such as -1 for
// no selection, gives null, which EditDefinition and OpenReport take as nothing to do.
CTopNData* CHqTopNListView::RowDefinition(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CTopNData*>(m_list.GetItemData(row));
}

// Delivers a message to another view and waits until it is handled, so callers can rely on the
// order of their calls. If that view has no window, the message is dropped and the result is 0.
LRESULT CHqTopNListView::SendToView(int code, UINT message, WPARAM wParam, CTopNData* definition) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window)
               ? ::SendMessage(window, message, wParam, reinterpret_cast<LPARAM>(definition))
               : 0;
}

// Writes all six cells of a row. serverLabel picks where the plug-in label is read: the local tree
// file for new rows, the server after an edit.
void CHqTopNListView::FillRow(int row, const CTopNData& d, bool serverLabel) {
    const std::string good = TopNListText(CTopNData::kGoodRatioText);
    const std::string error = TopNListText(CTopNData::kErrorRatioText);
    m_list.SetItemText(row, 0, d.m_strLabel.c_str());
    std::string type;
    std::string param;
    if (d.m_strPluginName == CTopNData::kGoodRadio) {
        type = good;
    } else if (d.m_strPluginName == CTopNData::kErrorRadio) {
        type = error;
    } else {
        type = PluginLabel(d.m_strPluginName, serverLabel);
        // A ratio chosen within a plug-in is kept in m_strParam as the display text itself, so it
        // is compared with the loaded texts; other values are names looked up among the plug-in's
        // returns.
        if (d.m_strParam == good || d.m_strParam == error) {
            param = d.m_strParam;
        } else {
            std::list<std::unique_ptr<CReturn>> returns;
            CTopNComputation::ReadReturns(d.m_strPluginName, returns);
            for (const auto& definition : returns)
                if (SameListNoCase(definition->m_strName.GetString(), d.m_strParam)) {
                    const std::string label = CPluginLabelCache::TranslateName(
                        GetDataHost().GetPluginLabelCache(), definition->m_strLabel.GetString());
                    const std::string unit = definition->m_strUnit.GetString();
                    // A label Delay with unit ms shows as Delay(ms). If no name matches, the cell
                    // stays empty.
                    param = unit.empty() ? label : label + "(" + unit + ")";
                    break;
                }
        }
    }
    m_list.SetItemText(row, 1, type.c_str());
    m_list.SetItemText(row, 2, param.c_str());
    // A value other than 0 or 1 gives an empty cell. The temporary strings behind c_str() live
    // until the whole call ends, so the pointers hold for SetItemText.
    m_list.SetItemText(row, 3,
                       d.m_nCalType == 0   ? TopNListText(kTopNFirstRecordText).c_str()
                       : d.m_nCalType == 1 ? TopNListText(kTopNAverageText).c_str()
                                           : "");
    m_list.SetItemText(row, 4,
                       d.m_nSort == 0   ? TopNListText(kTopNLargestText).c_str()
                       : d.m_nSort == 1 ? TopNListText(kTopNSmallestText).c_str()
                                        : "");
    m_list.SetItemText(row, 5, std::to_string(d.m_nCount).c_str());
}

void CHqTopNListView::AppendRow(CTopNData& definition) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return;
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&definition));
    FillRow(row, definition, false);
}

LRESULT CHqTopNListView::OnFill(WPARAM, LPARAM lParam) {
    FillList(reinterpret_cast<CTopNCollection*>(lParam));
    return 0;
}

void CHqTopNListView::FillList(CTopNCollection* collection) {
    // A list with rows is left alone, so a repeated fill message adds no duplicates.
    if (m_list.GetItemCount() > 0) return;
    if (collection != nullptr) {
        void* key = nullptr;
        const bool described =
            ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) == 1;
        ARB_CloseARBHandle(key);
        // Without the local PluginData key no rows are added, and the menu state is left as it is.
        if (!described) return;
        for (auto& [number, definition] : collection->m_map) AppendRow(*definition);
        m_list.Invalidate(FALSE);
    }
    UpdateMenuState();
}

// Sets the toolbar for no selected row: edit and delete go off, and without the permission the
// first item goes off too. The last argument 0 switches off, as against 1 in ClickRow.
void CHqTopNListView::UpdateMenuState() {
    static constexpr int kEditAndDelete[] = {1, 2};
    static constexpr int kAll[] = {0, 1, 2};
    if (m_canUseReports())
        EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 0);
    else
        EnableCommandBarItems(kBarKey, kAll, 3, 0);
}

void CHqTopNListView::AddDefinition() {
    CTopNData* made = nullptr;
    if (m_runDialog(true, made) != IDOK || made == nullptr) return;
    // Takes ownership at once, so a failed store frees the new definition on return.
    std::unique_ptr<CTopNData> definition(made);
    if (!m_store(*definition)) {
        m_notice(TopNListText(kNotAddedText), std::string(), 0);
        return;
    }
    m_log(kTopNAddLog, definition->m_strLabel);
    CTopNData& kept = *definition;
    AppendRow(kept);
    // The tree takes the definition into its collection: it owns it from here.
    if (HWND tree = GetViewWindow(kReportTreeCode); tree != nullptr && ::IsWindow(tree)) {
        // Ownership is given up before the send: the tree may free the definition while handling
        // the message, and the unique_ptr must not free it again.
        definition.release();
        ::SendMessage(tree, kAddedMessage, 0, reinterpret_cast<LPARAM>(&kept));
    } else {
        // Nobody would own it: the row goes again with it.
        m_list.DeleteItem(m_list.GetItemCount() - 1);
    }
    m_list.Invalidate(FALSE);
}

LRESULT CHqTopNListView::OnEdit(WPARAM, LPARAM lParam) {
    EditDefinition(reinterpret_cast<CTopNData*>(lParam));
    return 0;
}

// Runs the dialog on a definition, saves it and then brings the row, tree and report page up to
// date. Null, a cancelled dialog or a failed save ends it before the log entry and the refreshes.
void CHqTopNListView::EditDefinition(CTopNData* definition) {
    if (definition == nullptr) return;
    CTopNData* edited = definition;
    if (m_runDialog(false, edited) != IDOK) return;
    if (!m_save(*definition)) {
        m_notice(TopNListText(kNotSavedText), std::string(), 0);
        return;
    }
    m_log(kTopNEditLog, definition->m_strLabel);
    // Rows are matched by id, so the pointer received need not be the one the row holds.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (CTopNData* shown = RowDefinition(row);
            shown != nullptr && shown->m_nId == definition->m_nId) {
            FillRow(row, *definition, true);
            break;
        }
    SendToView(kReportTreeCode, kEditMessage, 0, definition);
    SendToView(kReportPageCode, kShowMessage, 0, definition);
    m_list.Invalidate(FALSE);
}

void CHqTopNListView::DeleteSelected() {
    if (m_notice(TopNListText(kDeleteQuestion), TopNListText(kDeleteCaption), 1) != 1) return;
    HWND self = m_hWnd;
    // Working from the last row up keeps the indexes still to be visited right: with rows 1 and 3
    // selected, 3 goes first and 1 stays 1.
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CTopNData* definition = RowDefinition(row);
        // The row goes before the messages, so it can't be left pointing at a definition the tree
        // has freed.
        m_list.DeleteItem(row);
        // The report page lets go of it before the tree frees it.
        SendToView(kReportPageCode, kRemoveMessage, 0, definition);
        SendToView(kReportTreeCode, kRemoveMessage, 0, definition);
        // Handling these messages can destroy the page; the handle saved in self allows the test
        // without touching a member of a view that may be gone.
        if (!::IsWindow(self)) return;
    }
    m_list.Invalidate(FALSE);
    UpdateMenuState();
    m_nSelected = -1;
}

LRESULT CHqTopNListView::OnRemove(WPARAM, LPARAM lParam) {
    RemoveDefinitionRow(reinterpret_cast<CTopNData*>(lParam));
    return 0;
}

// Drops the row for the definition a message names. The row goes before the two sends, so the same
// request coming back during them no longer finds it.
void CHqTopNListView::RemoveDefinitionRow(CTopNData* definition) {
    if (definition == nullptr) return;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CTopNData* shown = RowDefinition(row);
        if (shown == nullptr || shown->m_nId != definition->m_nId) continue;
        m_list.DeleteItem(row);
        SendToView(kReportPageCode, kRemoveMessage, 0, definition);
        SendToView(kReportTreeCode, kRemoveMessage, 0, definition);
        return;
    }
}

void CHqTopNListView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kPageCode;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
}

void CHqTopNListView::ClickRow(int row) {
    // A click on empty space reports item -1; it clears the selection and switches edit and delete
    // off.
    m_nSelected = row >= 0 && row < m_list.GetItemCount() ? row : -1;
    if (m_nSelected < 0) UpdateMenuState();
    if (m_nSelected >= 0 && m_canUseReports()) {
        static constexpr int kEditAndDelete[] = {1, 2};
        EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 1);
    }
    ShowBar(kBarKey);
}

// Opens the report page before sending it the definition, since SendToView drops messages for a
// view without a window. The events may end this view, hence the tests on the saved handle.
void CHqTopNListView::OpenReport(int row) {
    CTopNData* definition = RowDefinition(row);
    if (definition == nullptr) return;
    HWND self = m_hWnd;
    ShowBar(kReportBarKey);
    if (!::IsWindow(self)) return;
    ShowPageData page;
    page.sourceCode = kReportTreeCode;
    page.pageCode = kReportPageCode;
    page.title = definition->m_strLabel.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kPageCode);
    if (!::IsWindow(self)) return;
    SendToView(kReportPageCode, kShowMessage, 0, definition);
    // Posted rather than sent, so the tree selects the definition from its message queue instead
    // of inside this call.
    if (HWND tree = GetViewWindow(kReportTreeCode))
        ::PostMessage(tree, kSelectMessage, 1, reinterpret_cast<LPARAM>(definition));
}

BOOL CHqTopNListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdAdd:
            AddDefinition();
            return TRUE;
        case kCmdEdit:
            EditDefinition(RowDefinition(m_nSelected));
            return TRUE;
        case kCmdDelete:
            DeleteSelected();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CHqTopNListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    // For the click codes below the list control sends NMITEMACTIVATE, which begins with the same
    // fields as NMLISTVIEW, so iItem can be read through this type.
    const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
    switch (header->code) {
        case NM_CLICK:
            ClickRow(item->iItem);
            break;
        case NM_RCLICK: {
            POSITION position = m_list.GetFirstSelectedItemPosition();
            const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
            if (row < 0) {
                UpdateMenuState();
            } else if (m_canUseReports()) {
                static constexpr int kEditAndDelete[] = {1, 2};
                EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 1);
            }
            POINT at{};
            ::GetCursorPos(&at);
            CCustomMenu menu;
            if (menu.Create()) {
                menu.LoadMenu(kBarKey);
                menu.TrackPopupMenu(2, at.x, at.y, this);
            }
            break;
        }
        case NM_DBLCLK:
            OpenReport(item->iItem);
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
