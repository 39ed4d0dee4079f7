// HqAppExitDlg: the question the main frame asks before the console closes (template 4094). An
// icon button shows the question image, a check box offers to keep the window layout for the
// next start. Both buttons close the dialog with IDOK: the owner tells them apart by m_bExit and
// passes m_bSaveWindow on to its close handling. Only the exit button stores the check box, as
// key SvWnd of section Client in config.ini ("1" or "0"); the other writes nothing.
#pragma once

#include <string>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"

// Texts of the dialog: its title.
constexpr int kTextExitTitle = 128;

class HqAppExitDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4094;
    static constexpr int kIconButton = 4158;
    static constexpr int kSaveWindowCheck = 4159;
    static constexpr const char* kIconImage = "ICON_MSGBOX_Q";

    // `iniFile`: the config.ini to read and write; empty: the one in the program folder.
    explicit HqAppExitDlg(CWnd* parent = nullptr, std::string iniFile = {});
    ~HqAppExitDlg() override = default;

    // SvWnd of section Client in `iniFile`: 1 only for the value 1 (no file, no key or any other
    // value: 0). And its writing: "1" or "0".
    static int ReadSaveWindowOption(const std::string& iniFile);
    static void WriteSaveWindowOption(const std::string& iniFile, bool keep);

    // Gives the icon button its image in every state, shows the title (text 128) and sets the
    // check box from SvWnd: only the value 1 checks it (a missing file or key, or any other
    // value, leaves it clear).
    BOOL OnInitDialog() override;

    // 1: keep the window layout (the check box, read when a button closes the dialog).
    int m_bSaveWindow = 0;
    // 1 when the user chose to exit, 0 when the dialog was left any other way.
    int m_bExit = 0;
    std::string m_strIniFile;
    CDSButton m_btnIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Button 1: reads the check box, stores it as SvWnd, sets m_bExit and closes with IDOK.
    void OnExit();
    // Button 2 (also Escape and the close box): closes with IDOK, m_bExit 0, nothing stored.
    void OnStay();
    DECLARE_MESSAGE_MAP()
};
