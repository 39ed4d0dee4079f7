// CHqAboutDlg: the console's about box (template 100): the logo, the version line, a link to the
// product's site and the notice text. An OEM console takes its caption from the application's
// name, and its link and notice from the server's ZQ_INI key "Config" ("oemurl", "oemcpright").
//
// ShowAboutBox: the about command. A site may replace the box with a library of its own (named
// by the local setting `AbcoutDlg`), whose export `Show` is called instead.
//
// User-interface thread only.
#pragma once

#include <string>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_static.h"

class CDSSysLinkCtrl;

class CHqAboutDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 100;
    static constexpr int kLogoId = 4000;
    static constexpr int kVersionId = 4198;
    static constexpr int kLinkId = 21040;
    static constexpr int kNoticeId = 21159;
    static constexpr UINT kHelpInfoCommand = 57669;

    // The OEM flag and the server come from the application state when there is one.
    explicit CHqAboutDlg(CWnd* parent = nullptr);
    ~CHqAboutDlg() override;

    // Skins the box, reads the OEM texts when the OEM flag is set, puts the link in place of
    // control 21040 (its window text is the default address) and writes the version line
    // (texts 128, 101 and 33505).
    BOOL OnInitDialog() override;

    // An OEM console (the application state's flag), and the server its texts come from.
    int m_bOem = 0;
    std::string m_strServer;

    CDSButton m_btnLogo;
    CDSStatic m_stNotice;
    // Made in OnInitDialog, in place of the template's control 21040.
    CDSSysLinkCtrl* m_pLink = nullptr;
    // What the box shows: the link's address and the OEM notice (empty: the template's).
    std::string m_strLinkAddress;
    std::string m_strNotice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelpInfo();
    DECLARE_MESSAGE_MAP()

    // The OEM link address and notice from the server; the link only when it is a web address.
    void ReadOemTexts();
};

// The about command of the main frame: restores a minimised frame; with `libraryPath` empty,
// shows CHqAboutDlg modally over the frame. Otherwise loads the library (through the platform's
// loader, once: it stays loaded for the run) and calls its export `Show` (no arguments, result
// ignored) with the library as the resource module, which is restored afterwards; a library
// that cannot be loaded or has no `Show` makes the command do nothing. Answers what was done:
// 1 the library's Show ran, 2 the box was shown, 0 nothing.
int ShowAboutBox(CWnd* frame, const std::string& libraryPath);
