#include "console/notification/hq_template_page.h"

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/message_templates.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/notification/template_requests.h"
#include "platform/common_controls.h"

namespace {

// Report view, owner-drawn rows, the selection always shown; several rows at once.
constexpr DWORD kTemplateListStyle =
    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;
constexpr int kTemplateEditDelete[] = {1, 2};
constexpr int kTemplateNameText = 34186;
constexpr int kTemplateTitleText = 33723;
constexpr int kTemplateContentText = 34010;

std::string TemplateServer() { return GetDataHost().GetServerAddress(); }

int TemplateWebPort() { return GetDataHost().GetWebPort(); }

}  // namespace

IMPLEMENT_DYNAMIC(HqTemplatePage, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqTemplatePage, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqTemplatePage::kRefreshMessage, OnRefresh)
ON_MESSAGE(HqTemplatePage::kSettingsChangedMessage, OnSettingsChanged)
ON_MESSAGE(HqTemplatePage::kBarCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

HqTemplatePage::HqTemplatePage(int kind, const char* barKey)
    : m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_popupMenu([this](POINT at) {
          CCustomMenu menu;
          if (!menu.Create()) return;
          menu.LoadMenu(m_pBarKey);
          menu.TrackPopupMenu(0, at.x, at.y, this);
      }),
      m_nKind(kind),
      m_pBarKey(barKey) {}

HqTemplatePage::~HqTemplatePage() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqTemplatePage::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kTemplateListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(0, host.LoadText(kTemplateNameText).c_str(), LVCFMT_LEFT, 200);
    if (m_nKind == kEmailTemplate) {
        m_list.InsertColumn(1, host.LoadText(kTemplateTitleText).c_str(), LVCFMT_LEFT, 100);
        m_list.InsertColumn(2, host.LoadText(kTemplateContentText).c_str(), LVCFMT_LEFT, 400);
    } else {
        m_list.InsertColumn(1, host.LoadText(kTemplateTitleText).c_str(), LVCFMT_LEFT, 400);
    }
    return 0;
}

void HqTemplatePage::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
    m_list.ShowWindow(SW_SHOW);
}

void HqTemplatePage::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

int HqTemplatePage::RowId(int row) {
    const auto* id = reinterpret_cast<const int*>(m_list.GetItemData(row));
    return id != nullptr ? *id : -1;
}

void HqTemplatePage::ClearRows() {
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_ids.clear();
}

void HqTemplatePage::Fill() {
    ClearRows();
    TemplateSet set;
    if (!notification_templates::ListTemplates(m_nKind, TemplateServer(), TemplateWebPort(), set))
        return;
    const auto& templates = m_nKind == kEmailTemplate ? set.m_emailTemplates : set.m_smsTemplates;
    for (const auto& tpl : templates) {
        const bool email = m_nKind == kEmailTemplate;
        const int row = m_list.InsertItem(m_list.GetItemCount(),
                                          (email ? tpl->email_TplName : tpl->mess_TplName).c_str());
        if (row < 0) continue;
        if (email) {
            m_list.SetItemText(row, 1, tpl->email_Title.c_str());
            m_list.SetItemText(row, 2, tpl->email_Content.c_str());
        } else {
            m_list.SetItemText(row, 1, tpl->mess_Title.c_str());
        }
        m_ids.push_back(std::make_unique<int>(email ? tpl->email_Id : tpl->mess_Id));
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(m_ids.back().get()));
    }
}

void HqTemplatePage::Refresh() {
    Fill();
    m_list.Invalidate(FALSE);
    UpdateCommandBar();
}

bool HqTemplatePage::Send(const Template& tpl, int id) {
    TemplateList record;
    if (m_nKind == kEmailTemplate) {
        record.email_TplName = tpl.name;
        record.email_Title = tpl.title;
        record.email_Content = tpl.content;
        record.email_Id = id;
    } else {
        record.mess_TplName = tpl.name;
        record.mess_Title = tpl.content;
        record.mess_Id = id;
    }
    return notification_templates::SaveTemplate(m_nKind, TemplateServer(), TemplateWebPort(),
                                                record);
}

void HqTemplatePage::AddTemplate() {
    Template tpl;
    if (!m_runEditor(CaptionText(AddCaption()), tpl)) return;
    m_current = tpl;
    Send(m_current, -1);
    Refresh();
}

int HqTemplatePage::FirstSelected() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return -1;
    const int row = m_list.GetNextSelectedItem(position);
    return row < m_list.GetItemCount() ? row : -1;
}

void HqTemplatePage::EditTemplate() {
    const int row = FirstSelected();
    if (row < 0) return;
    m_current.name = m_list.GetItemText(row, 0).GetString();
    if (m_nKind == kEmailTemplate) {
        m_current.title = m_list.GetItemText(row, 1).GetString();
        m_current.content = m_list.GetItemText(row, 2).GetString();
    } else {
        m_current.title.clear();
        m_current.content = m_list.GetItemText(row, 1).GetString();
    }
    const int id = RowId(row);
    Template edited = m_current;
    if (!m_runEditor(CaptionText(EditCaption()), edited) || edited == m_current) return;
    m_current = edited;
    Send(m_current, id);
    Refresh();
}

void HqTemplatePage::DeleteTemplates() {
    CDataHost& host = GetDataHost();
    if (m_notice(host.LoadText(kTextDeleteQuestion), host.LoadText(kTextDeleteCaption), kYesNo) !=
        kAnswerYes)
        return;
    std::vector<int> ids;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) ids.push_back(RowId(m_list.GetNextSelectedItem(position)));
    for (int id : ids)
        notification_templates::DeleteTemplate(m_nKind, TemplateServer(), TemplateWebPort(), id);
    Refresh();
}

void HqTemplatePage::UpdateCommandBar() {
    EnableCommandBarItems(m_pBarKey, kTemplateEditDelete, 2, FirstSelected() >= 0 ? 1 : 0);
}

void HqTemplatePage::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = m_pBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
}

void HqTemplatePage::RunCommand(UINT command) {
    switch (command) {
        case kCmdAdd:
            AddTemplate();
            break;
        case kCmdEdit:
            EditTemplate();
            break;
        case kCmdDelete:
            DeleteTemplates();
            break;
        case kCmdRefresh:
            Refresh();
            break;
        default:
            break;
    }
}

LRESULT HqTemplatePage::OnRefresh(WPARAM, LPARAM) {
    if (!m_bLoaded) {
        Fill();
        m_bLoaded = true;
        UpdateCommandBar();
    }
    return 0;
}

LRESULT HqTemplatePage::OnSettingsChanged(WPARAM, LPARAM) {
    if (m_bLoaded) Refresh();
    return 0;
}

LRESULT HqTemplatePage::OnBarCommand(WPARAM wParam, LPARAM) {
    RunCommand(static_cast<UINT>(wParam));
    return 0;
}

BOOL HqTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL HqTemplatePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case NM_CLICK:
            case DSLN_LBUTTONUP:
                UpdateCommandBar();
                break;
            case NM_RCLICK: {
                UpdateCommandBar();
                POINT at;
                ::GetCursorPos(&at);
                m_popupMenu(at);
                break;
            }
            case NM_DBLCLK:
                EditTemplate();
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}
