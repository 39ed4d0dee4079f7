// CSeedLoaderDlg (template 102): the three sample objects' connection data on the pages of one
// sheet (id 500: Windows, Oracle, WebLogic). OK takes the pages' values trimmed of blanks,
// closes the dialog and writes them (WriteSampleEntities, whose notices go out whatever the
// result); a failed write shows the failure text through NoticeBox. Skip closes without writing
// or telling anything.
#pragma once

#include <functional>
#include <string>

#include "add_oracle.h"
#include "add_web_logic.h"
#include "add_windows.h"
#include "seedloader/sample_entities.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

class CSeedLoaderDlg : public CDSDialog {
public:
    CSeedLoaderDlg(std::string server, CWnd* parent = nullptr);

    // The failure box (NoticeBox loaded for the box); tests record it instead.
    std::function<void(const std::string& text)> m_showFailure;
    // How the passwords are enciphered (Cipherpad; tests may refuse).
    PasswordCipher m_cipher = EncipherWithCipherpad;
    // What OK took from the pages, trimmed.
    SampleEntityValues m_values;
    bool m_bWritten = false;  // OK ran the write and every part of it was taken

    CDSPropertySheet& Sheet() { return m_sheet; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void TakeValues();

    std::string m_strServer;
    HICON m_hIcon = nullptr;  // the resource's shared icon
    CDSPropertySheet m_sheet;
    CAddWindows m_windows;
    CAddOracle m_oracle;
    CAddWebLogic m_webLogic;
};
