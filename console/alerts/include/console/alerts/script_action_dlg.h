// CScriptActionDlg: the script action's page (template 4143). A script action runs a script
// file or a library's function, on the alert server or on a remote host at an address and port;
// "where" (combo 4274) and "type" (combo 4110) choose, and the page shows only the rows the
// choice needs, packed upward into the places of the template's first six rows: script name,
// or library file and function; the remote address and port when remote; always the arguments,
// then the help button, which shows and hides the window of the variables an alert text may
// hold (HelpWindowRequest, 400 x 382 beside the action settings dialog). The console stores the
// settings only; it runs nothing.
#pragma once

#include <array>
#include <string>

#include "console/alerts/action_kind_page.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/script_alert_action.h"

namespace alerts {

class CScriptActionDlg : public CActionKindPage {
public:
    static constexpr UINT kTemplate = 4143;
    static constexpr int kWhereCombo = 4274;
    static constexpr int kTypeCombo = 4110;
    static constexpr int kHelpButton = 4273;
    static constexpr int kHelpWidth = 400;
    static constexpr int kHelpHeight = 382;
    static constexpr int kTextLocal = 33176;
    static constexpr int kTextRemote = 33407;
    static constexpr int kTextScript = 32899;
    static constexpr int kTextNoLibrary = 33286;
    static constexpr int kTextNoFunction = 34326;
    static constexpr int kTextNoScript = 34325;
    static constexpr int kTextNoAddress = 34568;
    static constexpr int kTextNoPort = 34567;

    // A row: its label and its edit (0: the help button, which has none).
    enum class RowShown { kScript, kLibrary, kRemote, kAlways };
    struct Row {
        int label;
        int edit;
        RowShown shown;
    };
    static constexpr std::array<Row, 7> kRows = {{
        {4279, 4010, RowShown::kScript},
        {4280, 4275, RowShown::kLibrary},
        {4281, 4276, RowShown::kLibrary},
        {4282, 1051, RowShown::kRemote},
        {4283, 1190, RowShown::kRemote},
        {4285, 4278, RowShown::kAlways},
        {kHelpButton, 0, RowShown::kAlways},
    }};
    static const std::array<ActionBinding<CScriptAlertAction, CScriptActionDlg>, 8> kBindings;

    // The rows shown, top to bottom, for a choice (by label id; the help button last).
    static std::vector<int> RowsShown(bool library, bool remote);

    CScriptActionDlg() : CActionKindPage(kTemplate) {}
    ~CScriptActionDlg() override;

    BOOL OnInitDialog() override;
    void FromAction(const CAlertAction& action) override;
    void IntoAction(CAlertAction& action) const override;
    // The page's own check on OK.
    int TakeAndCheck() override;
    // Places the rows for the current choice.
    void LayoutRows();
    HWND HelpWindow() const { return m_hHelp; }

    int m_bRemote = 0;
    int m_bDll = 0;
    std::string m_strScriptName;
    std::string m_strDllName;
    std::string m_strDllFunction;
    std::string m_strRemoteIp;
    int m_nPort = 2198;
    std::string m_strArguments;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnWhereChanged();
    void OnTypeChanged();
    void OnHelpButton();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::array<CRect, 6> m_slots;
    HWND m_hHelp = nullptr;
};

}  // namespace alerts
