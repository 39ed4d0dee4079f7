// CGroupAddDlg (template 4013), opened by GroupAddRequest (add a group under a node) and by
// EditGroupRequest (show or edit one): a page sheet (child 200) of the first page (name,
// description, disable switch; CGroupBaseDlg) and one property page per page definition of the
// group template (_Group\Property\SelfGetProperty in the local tree file, zqshowtype 1;
// CGroupSimplePropDialog), their fields laid out with ids from 900, 1800, 2700 ... OK refuses an
// empty name (61382) and a page whose field fails its check (34700, that page shown), then
// writes into the group's object only what changed; a group added is a new object of the
// console's server (kind 3), handed back in the request. An edit leaves the dependency
// properties (zqdependscondition, zqdependson), which the dialog does not show, as they are
// stored, and keeps a timed disabling ("time") while the box stays clear. Nothing goes to the
// server here: the opener adds or saves the object. Read-only: OK disabled. The dialog comes
// in two sizes (box 4024), the expanded one 100 pixels taller with the note (4021, 4002).
//
// Ownership: the pages, the group template and a created object (until taken) belong to the
// dialog; an edited object to the caller. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/configuration/group_base_dlg.h"
#include "console/configuration/toggle_dialog_details.h"
#include "console/data/entity_template_data.h"
#include "skin/controls/ds_dialog.h"

struct PropertyValue;
class CCommObj;
class CDSPropertySheet;
class CGroupSimplePropDialog;

class CGroupAddDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4013;
    static constexpr int kSheetId = 200;
    static constexpr int kNoteFrame = 4021;
    static constexpr int kNoteEdit = 4002;
    static constexpr int kDetailsBox = kDialogDetailsBox;
    static constexpr int kExpandedExtra = 100;
    static constexpr int kFieldIdStep = 900;

    static constexpr int kTextBaseTab = 33924;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextAdd = 34430;
    // The console's own id: 33539 is the workbook import's title.
    static constexpr int kTextNoName = 61382;
    static constexpr int kTextFieldMissing = 34700;
    static constexpr int kTextDisableLabel = 33020;
    static constexpr int kTextChecked = 33225;
    static constexpr int kTextUnchecked = 34126;

    // A new object for a group being added (the console's server by default).
    using ObjectMaker = std::function<std::unique_ptr<CCommObj>()>;

    CGroupAddDlg();
    // Adding: the new group's object goes into the request's `group` after IDOK.
    explicit CGroupAddDlg(GroupAddRequest& request);
    // Editing (or showing, when view-only) the request's object.
    explicit CGroupAddDlg(EditGroupRequest& request);
    ~CGroupAddDlg() override;

    BOOL OnInitDialog() override;

    // The object OK made for a new group (null when editing, or before OK); the caller's from
    // then on.
    std::unique_ptr<CCommObj> TakeCreated();

    CGroupBaseDlg& BasePage() { return m_base; }
    const std::vector<std::unique_ptr<CGroupSimplePropDialog>>& PropertyPages() const {
        return m_pages;
    }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }
    const DialogDetailSizes& DetailSizes() const { return m_detailSizes; }

    // Set by the caller.
    CCommObj* m_pObject = nullptr;
    std::string m_strNodeId;
    std::string m_strCaption;
    int m_bReadOnly = 0;
    ObjectMaker m_newObject;

    // Taken from the first page on OK.
    std::string m_strName;
    std::string m_strDescription;
    int m_bDisabled = 0;
    // Written for a group added; an edit keeps what is stored.
    int m_nDependsCondition = 0;
    std::string m_strDependsOn;

protected:
    void OnOK() override;
    void OnDetails();
    DECLARE_MESSAGE_MAP()

private:
    void LoadPropertyPages();
    void SizeDialog(int contentBottom);
    void SaveToObject();
    void SetIfChanged(const std::string& name, const PropertyValue& value);

    GroupAddRequest* m_pAdd = nullptr;
    CGroupBaseDlg m_base;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    EntityTemplateData m_groupTemplate;
    std::vector<std::unique_ptr<CGroupSimplePropDialog>> m_pages;
    std::unique_ptr<CCommObj> m_pCreated;
    DialogDetailSizes m_detailSizes;
};
