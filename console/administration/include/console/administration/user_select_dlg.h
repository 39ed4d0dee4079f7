// CUserSelectDlg: picks users or groups of the console's directory (template 4120, 270 x 300).
// The list box 400 (several may be chosen) lists, in the directory's order, every user whose id
// is not excluded (user mode, caption 34446) or every group whose key is not excluded (group mode,
// caption 33938). OK with nothing chosen shows 33661 or 34445 and stays open; after OK
// `m_chosen` holds the chosen entries, which the caller copies before the dialog goes.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/administration/table_record_obj.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CUserGroupTree;

class CUserSelectDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4120;
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 300;
    static constexpr UINT kListId = 400;
    static constexpr RECT kListRect = {10, 10, 170, 250};
    static constexpr RECT kOkRect = {180, 10, 250, 35};
    static constexpr RECT kCancelRect = {180, 40, 250, 65};
    static constexpr int kUsersCaption = 34446;
    static constexpr int kGroupsCaption = 33938;
    static constexpr int kNoUserText = 33661;
    static constexpr int kNoGroupText = 34445;

    enum class Mode { kUsers, kGroups };

    explicit CUserSelectDlg(CWnd* parent = nullptr);
    ~CUserSelectDlg() override;

    Mode m_mode = Mode::kUsers;
    std::set<std::int32_t> m_excludedUsers;
    std::set<std::string> m_excludedGroups;
    // The directory listed (the logged-in user's unless set).
    const CUserGroupTree* m_pDirectory = nullptr;
    // Shows a refusal (a notice box unless set).
    std::function<void(const std::string&)> m_notice;

    std::vector<CTableRecordObj> m_chosen;
    CDSListBox m_list;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CTableRecordObj> m_entries;
};
