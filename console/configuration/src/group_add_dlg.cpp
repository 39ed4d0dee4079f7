#include "console/configuration/group_add_dlg.h"

#include <algorithm>

#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/configuration/dialog_placement.h"
#include "console/configuration/group_simple_prop_dialog.h"
#include "console/configuration/new_console_object.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/property_value.h"
#include "skin/controls/ds_property_sheet.h"

namespace {

constexpr char kGroupType[] = "_Group";
constexpr char kPagesPath[] = "Property\\SelfGetProperty";
constexpr char kTimedDisable[] = "time";
// The sheet's tab row above the pages.
constexpr int kTabHeight = 25;
// The pages end this far below the bottom of their fields; the dialog's band below the sheet.
constexpr int kPageMargin = 50;
constexpr int kButtonBand = 100;

PropertyValue Shown(const std::string& value, const std::string& shown) {
    PropertyValue out(value);
    out.m_strText = shown;
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGroupAddDlg, CDSDialog)
ON_BN_CLICKED(CGroupAddDlg::kDetailsBox, OnDetails)
END_MESSAGE_MAP()

CGroupAddDlg::CGroupAddDlg() : CDSDialog(kTemplate), m_newObject(NewConsoleObject) {}

CGroupAddDlg::CGroupAddDlg(GroupAddRequest& request) : CGroupAddDlg() {
    m_pAdd = &request;
    m_strNodeId = request.parentId;
}

CGroupAddDlg::CGroupAddDlg(EditGroupRequest& request) : CGroupAddDlg() {
    m_pObject = request.object;
    m_strNodeId = request.id;
    m_strCaption = request.name;
    m_bReadOnly = request.viewOnly;
}

CGroupAddDlg::~CGroupAddDlg() {
    // The pages are children of the dialog: the window goes before the pages that own them.
    if (m_hWnd != nullptr) DestroyWindow();
    m_pages.clear();
}

std::unique_ptr<CCommObj> CGroupAddDlg::TakeCreated() { return std::move(m_pCreated); }

BOOL CGroupAddDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_bReadOnly)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    CRect client;
    GetClientRect(&client);
    m_base.CreatePage(this);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, client.right - 10, client.bottom - 40),
                     this, kSheetId);
    m_pSheet->AddPage(&m_base, GetDataHost().LoadText(kTextBaseTab).c_str());
    m_pSheet->SetActivePage(0);

    if (!m_strCaption.empty()) SetTitleText(m_strCaption.c_str());
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText((m_strCaption.empty() ? GetDataHost().LoadText(kTextAdd)
                                                : GetDataHost().LoadText(kTextSave))
                              .c_str());
    if (m_pObject != nullptr) {
        m_base.m_strName = m_pObject->m_strName.ToCString();
        m_base.m_bDisabled = m_pObject->m_nDisabled != 0 ? 1 : 0;
        PropertyValue description;
        if (m_pObject->GetPropertyValue("zqdescription", description))
            m_base.m_strDescription = description.m_strValue.c_str();
        m_base.UpdateData(FALSE);
    }

    LoadPropertyPages();
    int bottom = 0;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CGroupSimplePropDialog& page = *m_pages[i];
        bottom = std::max(bottom, page.LayoutFields(kFieldIdStep * static_cast<int>(i + 1)));
        page.m_pObject = m_pObject;
        page.ShowValues();
    }
    SizeDialog(bottom > client.Height() ? bottom : client.Height() - 180);

    // OK and Cancel in the corner of the compact size; the name edit first.
    GetClientRect(&client);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* ok = GetDlgItem(IDOK);
    if (cancel != nullptr && ok != nullptr) {
        CRect c, o;
        cancel->GetWindowRect(&c);
        ok->GetWindowRect(&o);
        const int top = client.bottom - 40;
        cancel->MoveWindow(client.right - 10 - c.Width(), top, c.Width(), c.Height());
        ok->MoveWindow(client.right - 20 - c.Width() - o.Width(), top, o.Width(), o.Height());
    }
    if (CWnd* name = m_base.GetDlgItem(CGroupBaseDlg::kName)) name->SetFocus();
    CenterWindow(GetParent());
    // The pages' labels first drew before the skin took them over and before the sheet placed
    // the pages: left so, on an X screen "Name" and "Description" showed as blank boxes.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return FALSE;  // the focus is set
}

void CGroupAddDlg::LoadPropertyPages() {
    void*& treeFile = GetDataHost().GetLocalTreeFile();
    LoadEntityTemplate(treeFile, m_groupTemplate, kGroupType, kPagesPath);
    for (const EntityTemplateData* definition : m_groupTemplate.m_children) {
        if (definition->m_nShowType != 1) continue;
        auto page = std::make_unique<CGroupSimplePropDialog>();
        if (!page->CreatePage(this)) continue;
        page->BuildFields(treeFile, *definition);
        m_pSheet->AddPage(page.get(), page->m_strTitle.c_str());
        m_pages.push_back(std::move(page));
    }
    m_pSheet->SetActivePage(0);
    m_pSheet->Invalidate(TRUE);
}

void CGroupAddDlg::SizeDialog(int contentBottom) {
    CRect client;
    GetClientRect(&client);
    const int sheetHeight = contentBottom + kPageMargin + kTabHeight;
    m_pSheet->MoveWindow(10, 10, client.Width() - 20, sheetHeight);
    for (const auto& page : m_pages) {
        CRect inside;
        page->GetClientRect(&inside);
        PlaceChildBottom(*page, CGroupSimplePropDialog::kPluginButton, inside.bottom);
        if (CWnd* button = page->GetDlgItem(CGroupSimplePropDialog::kPluginButton)) {
            CRect r;
            button->GetWindowRect(&r);
            page->ScreenToClient(&r);
            button->MoveWindow(10, r.top, r.Width(), r.Height());
        }
    }
    SizeClientArea(*this, client.Width(), sheetHeight + kButtonBand);
    CRect compact;
    GetClientRect(&compact);
    const int expandedBottom = compact.bottom + kExpandedExtra;
    for (const int id : {IDOK, IDCANCEL, kDetailsBox})
        PlaceChildBottom(*this, id, compact.bottom - 17);
    PlaceChildTop(*this, kNoteFrame, compact.bottom);
    PlaceChildBottom(*this, kNoteEdit, expandedBottom - 17);
    CRect window;
    GetWindowRect(&window);
    m_detailSizes.collapsed = SIZE{window.Width(), window.Height()};
    m_detailSizes.full = SIZE{window.Width(), window.Height() + kExpandedExtra};
}

void CGroupAddDlg::OnDetails() { ToggleDialogDetails(*this, m_detailSizes); }

void CGroupAddDlg::OnOK() {
    if (m_bReadOnly) return;
    m_base.UpdateData(TRUE);
    m_strName = m_base.m_strName.GetString();
    m_strDescription = m_base.m_strDescription.GetString();
    m_bDisabled = m_base.m_bDisabled != 0 ? 1 : 0;
    if (m_strName.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoName), std::string(), 0);
        m_pSheet->SetActivePage(&m_base);
        return;
    }
    for (const auto& page : m_pages) {
        if (page->CollectValues()) continue;
        ShowNoticeBox(GetDataHost().LoadText(kTextFieldMissing), std::string(), 0);
        m_pSheet->SetActivePage(page.get());
        return;
    }
    SaveToObject();
    if (m_pAdd != nullptr) m_pAdd->group = TakeCreated();
    CDSDialog::OnOK();
}

void CGroupAddDlg::SetIfChanged(const std::string& name, const PropertyValue& value) {
    PropertyValue current;
    if (!m_pObject->GetPropertyValue(name, current)) current = PropertyValue();
    if (current.m_strValue == value.m_strValue) return;
    m_pObject->SetProp("", name.c_str(), true, value);
}

void CGroupAddDlg::SaveToObject() {
    const bool adding = m_pObject == nullptr;
    if (adding) {
        if (!m_newObject) return;
        m_pCreated = m_newObject();
        m_pObject = m_pCreated.get();
        if (m_pObject == nullptr) return;
    }
    CCommObj& group = *m_pObject;
    group.m_strName = m_strName.c_str();
    group.m_nType = 3;
    SetIfChanged("zqname", Shown(m_strName, m_strName));
    SetIfChanged("zqdescription", Shown(m_strDescription, m_strDescription));
    // The dialog never shows the dependencies: an edit must not overwrite what is stored.
    if (adding) {
        SetIfChanged("zqdependscondition", Shown(std::to_string(m_nDependsCondition),
                                                 std::to_string(m_nDependsCondition)));
        SetIfChanged("zqdependson", Shown(m_strDependsOn, m_strDependsOn));
    }
    // A timed disabling is no plain "enabled": it stays while the box is left clear.
    PropertyValue stored;
    const bool timed =
        group.GetPropertyValue("zqdisable", stored) && stored.m_strValue == kTimedDisable;
    if (m_bDisabled || !timed) {
        group.m_nDisabled = m_bDisabled;
        PropertyValue disable =
            Shown(m_bDisabled ? "1" : "0", m_bDisabled ? GetDataHost().LoadText(kTextChecked)
                                                       : GetDataHost().LoadText(kTextUnchecked));
        disable.m_strName = GetDataHost().LoadText(kTextDisableLabel);
        SetIfChanged("zqdisable", disable);
    }
    for (const auto& page : m_pages)
        for (const auto& [name, value] : page->Values()) SetIfChanged(name, Shown(value, value));
}
