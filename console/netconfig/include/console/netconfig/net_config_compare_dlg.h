// CNetConfigCompareDlg: compares two configuration files stored on the server, chosen in the
// configuration manager panel that opens it: template 21050, panes 21099 (first file) and 21105
// (second). Its start is the plain dialog's (the skin's layout and control skinning are left
// out); the panes become partners, each text is fetched with its own request object
// ("GetFileData" for the panel's first, then its second key; a failed fetch is an empty text),
// aligned by CompareText and shown by ShowDiffColored with common lines in dark green.
//
// Made with the panel, shown modally and destroyed by its caller for one comparison; the request
// object goes with the dialog. The fetches run on the user-interface thread, bounded by the
// data access's own connection time-outs.
#pragma once

#include <memory>
#include <string>

#include "console/netconfig/rich_edit_ctrl_ex.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CNetConfigCompareDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21050;
    static constexpr int kLeftPane = 21099;
    static constexpr int kRightPane = 21105;

    // What the dialog reads of the panel that opened it: the keys of the two files.
    class KeySource {
    public:
        virtual ~KeySource() = default;
        virtual std::string GetFirstCompareKey() const = 0;
        virtual std::string GetSecondCompareKey() const = 0;
    };

    // The request object is made for the server address, its web port and this console's client
    // id.
    CNetConfigCompareDlg(const KeySource& panel, const std::string& server, int webPort,
                         const std::string& clientId, CWnd* parent = nullptr);
    ~CNetConfigCompareDlg() override;

    BOOL OnInitDialog() override;

    // The content of the stored file `key`, fetched through `request`; empty when it cannot be
    // fetched.
    static std::string FetchFileText(CCommObj& request, const std::string& key,
                                     const std::string& server);

    CRichEditCtrlEx m_left;
    CRichEditCtrlEx m_right;
    std::string m_strFirstText;
    std::string m_strSecondText;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const KeySource& m_panel;
    std::string m_strServer;
    std::unique_ptr<CCommObj> m_pRequest;
};
