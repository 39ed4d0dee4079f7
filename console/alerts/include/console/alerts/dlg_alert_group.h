// CDlgAlertGroup: the name of an alert group (template 4012), a new one or one being renamed, or
// any name an opener asks for (its title says which). OK shows "Add" (text 34430) under the
// new-group title (text 33131), else "Edit" (text 33158). OK refuses only the empty name (text
// 34123); a name of blanks is a name. Opened by AlertGroupNameRequest.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace alerts {

class CDlgAlertGroup : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4012;
    static constexpr int kNameEdit = 4013;
    static constexpr int kTextNewGroupTitle = 33131;
    static constexpr int kTextRenameTitle = 33832;
    static constexpr int kTextAddButton = 34430;
    static constexpr int kTextOkButton = 33158;
    static constexpr int kTextEmptyName = 34123;

    explicit CDlgAlertGroup(CWnd* parent = nullptr);

    // What OK does with a name, apart from the window: 0 to accept it, or the text of the
    // refusal.
    static int Accept(const std::string& name);

    BOOL OnInitDialog() override;

    std::string m_strTitle;  // in
    std::string m_strName;   // in and, after IDOK, out
    // Shows a refusal (a notice box by default; tests record it).
    std::function<void(const std::string& text)> m_refuse;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CDSEdit m_edName;
};

}  // namespace alerts
