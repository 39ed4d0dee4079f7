#include "console/reports/devreport/dev_report_data_list_view.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/controls/clipboard_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_main_frame.h"
#include "console/reports/devreport/dev_rep_build_time_dlg.h"
#include "console/reports/devreport/dev_rep_build_wait_dlg.h"
#include "console/reports/devreport/dev_report_build_rules.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_mng_view.h"
#include "foundation/http/http_client.h"
#include "platform/win_app.h"

namespace {

constexpr DWORD kDevDataListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 9;
constexpr int kDevDataNoticeTimeout = 60;

std::string DevDataText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

IMPLEMENT_DYNAMIC(CDevReportDataListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CDevReportDataListView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CDevReportDataListView::kShowMessage, OnShow)
ON_MESSAGE(CDevReportDataListView::kUseCollectionMessage, OnUseCollection)
ON_MESSAGE(CDevReportDataListView::kHideWaitMessage, OnHideWait)
ON_MESSAGE(CDevReportDataListView::kBuildMessage, OnBuild)
ON_MESSAGE(CDevReportDataListView::kEditMessage, OnEdit)
ON_MESSAGE(CDevReportDataListView::kDeleteMessage, OnDelete)
ON_MESSAGE(CDevReportDataListView::kOpenMessage, OnOpen)
ON_MESSAGE(CDevReportDataListView::kDeleteReportsMessage, OnDeleteReports)
ON_MESSAGE(CDevReportDataListView::kMailMessage, OnMail)
ON_MESSAGE(CDevReportDataListView::kCopyMessage, OnCopy)
ON_MESSAGE(CDevReportDataListView::kAnswersMessage, OnAnswers)
END_MESSAGE_MAP()

std::vector<CDevReportDataListView::MenuEntry> CDevReportDataListView::ContextMenu(bool onRow) {
    if (!onRow) return {{kCmdBuild, 61317, "ICON_ADD"}};
    return {{kCmdOpen, 61318, "ICON_FIND"},
            {kCmdCopy, 61337, "ICON_COPY"},
            {kCmdDelete, 61319, "ICON_DELETE"}};
}

CDevReportDataListView::CDevReportDataListView()
    : m_chooseDay([this](vorn::TimeFace& day) {
          CDevRepBuildTimeDlg dialog(this);
          if (dialog.DoModal() != IDOK) return false;
          day = dialog.m_tmDate;
          return true;
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_collection([]() -> CDevReportData* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CDevReportData>(false)
                                : nullptr;
      }),
      m_withKey([](const std::function<bool(void*&)>& work) {
          CKeyHandleLease lease;
          if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1)
              return false;
          return work(lease.Key());
      }),
      m_deleteNotice([](int number, int item) {
          CDataHost& host = GetDataHost();
          const std::string url =
              dev_report_build::DeleteUrl(host.GetServerAddress(), host.GetWebPort(), number, item);
          CHttpRequest request;
          request.Client().m_nTimeout = kDevDataNoticeTimeout;
          const std::int32_t result = request.SendRequest(url);
          if (result != 1) std::printf("SendRequest(url) return : %d\n", result);
      }),
      m_trackMenu([this](const std::vector<MenuEntry>& entries) {
          POINT at{};
          ::GetCursorPos(&at);
          CCustomMenu menu;
          if (!menu.Create()) return;
          for (const MenuEntry& entry : entries)
              menu.AppendMenu(DevDataText(entry.text).c_str(), 0, entry.command, entry.icon);
          menu.TrackPopupMenu(2, at.x, at.y, this);
      }),
      m_setStatus([](const std::string& text) {
          if (auto* frame = dynamic_cast<CHqMainFrame*>(AfxGetMainWnd()))
              frame->SetStatusText(text.c_str());
      }),
      m_copyText([this](const std::string& text) { PutTextOnClipboard(m_hWnd, text); }) {
    m_buildOptions.openTries = CDevReportBuilder::ReadOpenTries(GetModuleFolder() + "config.ini");
}

CDevReportDataListView::~CDevReportDataListView() {
    if (m_hWnd != nullptr) DestroyWindow();
    // A page never shown as a window still ends its builds.
    if (m_builder != nullptr) m_builder->Stop();
}

std::unique_ptr<CHqCenterChildView> CDevReportDataListView::Make() {
    return std::make_unique<CDevReportDataListView>();
}

int CDevReportDataListView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kDevDataListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    for (int c = 0; c < 4; ++c)
        m_list.InsertColumn(c, DevDataText(kColumnTexts[c]).c_str(), 4, kColumnWidths[c]);
    return 0;
}

void CDevReportDataListView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), client.Height() - 30);
}

void CDevReportDataListView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CDevReportDataListView::OnDestroy() {
    // Every worker ends (its queue deleted) before the page and its answers go.
    if (m_builder != nullptr) m_builder->Stop();
    {
        std::lock_guard<std::mutex> hold(m_answersLock);
        m_answers.clear();
    }
    if (m_wait != nullptr && m_wait->m_hWnd != nullptr) m_wait->DestroyWindow();
    CHqCenterChildView::OnDestroy();
}

CDevReportData* CDevReportDataListView::Collection() {
    if (m_pData == nullptr) m_pData = m_collection();
    return m_pData;
}

DevReportDataItem* CDevReportDataListView::RowItem(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<DevReportDataItem*>(m_list.GetItemData(row));
}

std::string CDevReportDataListView::Location(const DevReportDataItem& item) const {
    CDataHost& host = GetDataHost();
    return dev_report_build::ReportLocation(host.GetServerAddress(), host.GetWebPort(),
                                            m_pCurrent != nullptr ? m_pCurrent->nId : -1,
                                            item.file);
}

LRESULT CDevReportDataListView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window) ? ::SendMessage(window, message, wParam, lParam)
                                                   : 0;
}

void CDevReportDataListView::SetFullCommandState() {
    static constexpr int kAll[] = {0, 1, 2, 3, 4};
    static constexpr int kMail[] = {1};
    EnableCommandBarItems(kBarKey, kAll, 5, 1);
    EnableCommandBarItems(kBarKey, kMail, 1, 0);
}

void CDevReportDataListView::SetBuildOnlyCommandState() {
    static constexpr int kBuild[] = {0};
    static constexpr int kOthers[] = {1, 2, 3, 4};
    EnableCommandBarItems(kBarKey, kBuild, 1, 1);
    EnableCommandBarItems(kBarKey, kOthers, 4, 0);
}

void CDevReportDataListView::FillRows(const DevReportDefinition& definition) {
    for (const auto& item : definition.items) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        if (row < 0) continue;
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(item.get()));
        const unsigned period = CDevReportMngView::PeriodText(item->type);
        const std::string texts[] = {period != 0 ? DevDataText(period) : std::string(),
                                     item->time_des, item->healthPercentage, Location(*item)};
        for (int c = 0; c < 4; ++c) {
            m_list.SetItemText(row, c, texts[c].c_str());
            m_list.SetCellSortValue(row, c, vorn::VariableData(texts[c].c_str()));
        }
    }
}

void CDevReportDataListView::Relist(DevReportDefinition* definition) {
    m_list.DeleteAllItems();
    CDevReportData* data = Collection();
    if (data == nullptr || !data->Holds(definition)) return;
    // Reads again only when the web service added reports since the last read.
    m_withKey([data, definition](void*& key) { return data->RefreshDataList(key, definition); });
    m_pCurrent = definition;
    FillRows(*definition);
    m_list.Invalidate(FALSE);
}

int CDevReportDataListView::ShowDefinitionData(DevReportDefinition* definition) {
    if (definition == nullptr) {
        m_notice(kNoDefinitionText, std::string(), 0);
        return -1;
    }
    if (definition->items.empty()) m_pCurrent = definition;
    if (!IsWindowVisible()) return 1;
    SetBuildOnlyCommandState();
    Relist(definition);
    m_list.Invalidate(FALSE);
    SetBuildOnlyCommandState();
    return 1;
}

LRESULT CDevReportDataListView::OnShow(WPARAM, LPARAM lParam) {
    return ShowDefinitionData(reinterpret_cast<DevReportDefinition*>(lParam));
}

LRESULT CDevReportDataListView::OnUseCollection(WPARAM, LPARAM lParam) {
    auto* data = reinterpret_cast<CDevReportData*>(lParam);
    if (data != m_pData) {
        // The rows and the current definition were the old collection's.
        m_list.DeleteAllItems();
        m_pCurrent = nullptr;
    }
    m_pData = data;
    return 0;
}

LRESULT CDevReportDataListView::OnHideWait(WPARAM, LPARAM) {
    if (m_wait != nullptr && m_wait->m_hWnd != nullptr) m_wait->ShowWindow(SW_HIDE);
    return 0;
}

CDevReportBuilder& CDevReportDataListView::MakeBuilder() {
    if (m_builder != nullptr) return *m_builder;
    CDevReportBuilder::Options options = m_buildOptions;
    CDataHost& host = GetDataHost();
    if (options.server.empty()) options.server = host.GetServerAddress();
    if (options.webHost.empty()) {
        options.webHost = host.GetServerAddress();
        options.webPort = host.GetWebPort();
    }
    m_builder = std::make_unique<CDevReportBuilder>(std::move(options));
    // Workers only queue the answer and wake the page; the page handles it on its own thread.
    HWND self = m_hWnd;
    m_builder->onAnswer = [this, self](const dev_report_build::Answer& answer,
                                       DevReportDefinition* definition) {
        {
            std::lock_guard<std::mutex> hold(m_answersLock);
            m_answers.push_back(Answer{answer, definition});
        }
        ::PostMessage(self, kAnswersMessage, 0, 0);
    };
    return *m_builder;
}

int CDevReportDataListView::SendReportCommand(DevReportDefinition* definition,
                                              const std::string& command, const int* listId) {
    if (definition == nullptr) return 0;
    if (command == "delete") {
        m_deleteNotice(definition->nId, listId != nullptr ? *listId : -1);
        return 1;
    }
    if (command != "build") return 0;
    vorn::TimeFace day;
    HWND self = m_hWnd;
    if (!m_chooseDay(day) || !::IsWindow(self)) return 0;
    switch (MakeBuilder().Build(definition, day)) {
        case CDevReportBuilder::Start::kBusy:
            m_notice(DevDataText(kBusyText), std::string(), 0);
            return 0;
        case CDevReportBuilder::Start::kStarted:
            break;
        default:
            return 0;
    }
    if (m_wait == nullptr) m_wait = std::make_unique<CDevRepBuildWaitDlg>();
    if (m_wait->m_hWnd == nullptr && m_wait->CreateFor(this)) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
        m_wait->CenterWindow(frame);
    }
    if (m_wait->m_hWnd != nullptr) m_wait->ShowWindow(SW_SHOW);
    return 1;
}

LRESULT CDevReportDataListView::OnBuild(WPARAM wParam, LPARAM lParam) {
    auto* given = reinterpret_cast<DevReportDefinition*>(lParam);
    DevReportDefinition* definition =
        (wParam == kFromTree || wParam == kFromDefinitions) && given != nullptr ? given
                                                                                : m_pCurrent;
    if (definition == nullptr) {
        // Page 133 answers with its selected definition (wParam 133).
        if (wParam != kFromDefinitions) SendToView(kDefinitionsCode, kBuildMessage, 0, 0);
        return 0;
    }
    SendReportCommand(definition, "build", nullptr);
    return 1;
}

LRESULT CDevReportDataListView::OnEdit(WPARAM, LPARAM) {
    return SendToView(kDefinitionsCode, kEditMessage, kEditMessage,
                      reinterpret_cast<LPARAM>(m_pCurrent));
}

LRESULT CDevReportDataListView::OnDelete(WPARAM, LPARAM) {
    return SendToView(kDefinitionsCode, kDeleteMessage, kEditSelectedOf133,
                      reinterpret_cast<LPARAM>(m_pCurrent));
}

std::vector<int> CDevReportDataListView::SelectedRows() {
    std::vector<int> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) rows.push_back(row);
    return rows;
}

void CDevReportDataListView::FireReportPage(const std::string& title) {
    HWND self = m_hWnd;
    ToolBarData bar;
    bar.sourceCode = kReportTreeCode;
    bar.barKey = kReportBarKey;
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kReportTreeCode);
    if (!::IsWindow(self)) return;
    ShowPageData page;
    page.sourceCode = kReportTreeCode;
    page.pageCode = kReportPageCode;
    page.title = title.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, kReportTreeCode);
}

int CDevReportDataListView::OpenSelected() {
    const std::vector<int> rows = SelectedRows();
    DevReportDataItem* item = rows.empty() ? nullptr : RowItem(rows.front());
    if (item == nullptr || m_pCurrent == nullptr) return -1;
    HWND self = m_hWnd;
    FireReportPage(item->time_des);
    if (!::IsWindow(self)) return 0;
    // Sent, not posted: the item is only read while the message is handled.
    SendToView(kReportPageCode, kShowMessage, static_cast<WPARAM>(m_pCurrent->nId),
               reinterpret_cast<LPARAM>(item));
    return 0;
}

LRESULT CDevReportDataListView::OnOpen(WPARAM, LPARAM) { return OpenSelected(); }

void CDevReportDataListView::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    if (m_notice(DevDataText(kDeleteQuestion), std::string(), 1) != 1) return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        DevReportDataItem* item = RowItem(*it);
        CDevReportData* data = m_pData;
        if (item == nullptr || data == nullptr || m_pCurrent == nullptr) continue;
        std::unique_ptr<DevReportDataItem> taken;
        m_withKey([&](void*& key) {
            taken = data->DeleteDataItem(key, item, m_pCurrent);
            if (taken != nullptr) SendReportCommand(m_pCurrent, "delete", &taken->nId);
            return taken != nullptr;
        });
        if (taken == nullptr) continue;
        m_list.DeleteItem(*it);
        m_list.Invalidate(FALSE);
    }
    SetFullCommandState();
}

LRESULT CDevReportDataListView::OnDeleteReports(WPARAM, LPARAM) {
    DeleteSelected();
    return 1;
}

void CDevReportDataListView::CopyAddresses() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    std::string text;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (DevReportDataItem* item = RowItem(*it)) text += Location(*item) + '\n';
    m_copyText(text);
}

LRESULT CDevReportDataListView::OnCopy(WPARAM, LPARAM) {
    CopyAddresses();
    return 0;
}

LRESULT CDevReportDataListView::OnMail(WPARAM, LPARAM) {
    const std::vector<int> rows = SelectedRows();
    DevReportDataItem* item = rows.empty() ? nullptr : RowItem(rows.front());
    return SendToView(kReportPageCode, kMailMessage,
                      static_cast<WPARAM>(m_pCurrent != nullptr ? m_pCurrent->nId : -1),
                      reinterpret_cast<LPARAM>(item));
}

LRESULT CDevReportDataListView::OnAnswers(WPARAM, LPARAM) {
    std::vector<Answer> answers;
    {
        std::lock_guard<std::mutex> hold(m_answersLock);
        answers.swap(m_answers);
    }
    HWND self = m_hWnd;
    for (const Answer& answer : answers) {
        if (!::IsWindow(self)) return 0;
        HandleAnswer(answer);
    }
    return 0;
}

void CDevReportDataListView::HandleAnswer(const Answer& answer) {
    HWND self = m_hWnd;
    auto item = std::make_unique<DevReportDataItem>();
    item->file = answer.answer.file;
    DevReportDefinition* definition = answer.definition;
    const bool visible = IsWindowVisible() != FALSE;
    if (visible) {
        // Page 133 reads the reports again and frees the old items: no row may keep one. The
        // rows are made again at once, as the report page about to come up hides this one and
        // the posted 0x7ED then finds it hidden.
        const bool listed = definition != nullptr && definition == m_pCurrent;
        if (listed) m_list.DeleteAllItems();
        SendToView(kDefinitionsCode, kRefreshMessage, 0, reinterpret_cast<LPARAM>(definition));
        if (!::IsWindow(self)) return;
        if (listed) Relist(definition);
        if (HWND list = GetViewWindow(kDefinitionsCode))
            ::PostMessage(list, kShowMessage, 0, reinterpret_cast<LPARAM>(definition));
        ::PostMessage(self, kShowMessage, 0, reinterpret_cast<LPARAM>(definition));
        FireReportPage(answer.answer.title);
        if (!::IsWindow(self)) return;
    } else {
        m_setStatus(DevDataText(kBuiltText));
    }
    if (m_wait != nullptr && m_wait->m_hWnd != nullptr)
        ::PostMessage(self, kHideWaitMessage, 0, reinterpret_cast<LPARAM>(m_wait.get()));
    SendToView(kReportPageCode, kShowMessage, static_cast<WPARAM>(answer.answer.definition),
               reinterpret_cast<LPARAM>(item.get()));
}

BOOL CDevReportDataListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdBuild:
            OnBuild(0, 0);
            break;
        case kCmdOpen:
            OpenSelected();
            break;
        case kCmdDelete:
            DeleteSelected();
            break;
        case kCmdMail:
            OnMail(0, 0);
            CopyAddresses();
            break;
        case kCmdCopy:
            CopyAddresses();
            break;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL CDevReportDataListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    HWND self = m_hWnd;
    const auto showBar = [this] {
        ToolBarData bar;
        bar.sourceCode = kReportTreeCode;
        bar.barKey = kBarKey;
        FireViewEvent(&bar, kViewEventToolBar, m_hWnd, kReportTreeCode);
    };
    switch (header->code) {
        case NM_CLICK:
            showBar();
            if (::IsWindow(self)) SetFullCommandState();
            break;
        case NM_DBLCLK:
            OpenSelected();
            break;
        case NM_RCLICK:
            showBar();
            if (!::IsWindow(self)) break;
            SetFullCommandState();
            m_trackMenu(ContextMenu(!SelectedRows().empty()));
            break;
        case 6:
            SetFullCommandState();
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
