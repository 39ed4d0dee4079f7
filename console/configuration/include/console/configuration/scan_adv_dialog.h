// CScanAdvDialog: the advanced discovery settings (template 245): trying the public community,
// the quick scan, the number of scan threads (100 to 1000, else 32787) and the further SNMP
// communities (added from the edit: an empty one is refused, 32904, and so is one that would no
// longer fit the discovery record with the others, 61401; removed by selection). OK saves them
// under NNM\ScanConfig and keeps them in the dialog's settings.
#pragma once

#include <string>

#include "console/configuration/scan_settings.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CScanAdvDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 245;
    static constexpr int kPublic = 1196, kQuick = 1197, kThreads = 1226, kList = 1251, kEdit = 1252,
                         kAdd = 1248, kRemove = 1250, kRemoveToo = 4048;
    static constexpr int kTextEmpty = 32904;
    static constexpr int kTextThreads = 32787;
    static constexpr int kTextTooLong = 61401;

    // `settings` are shown and, after a saved OK, hold the new values; `mainCommunity` counts
    // towards the record's room (empty: none).
    CScanAdvDialog(ScanSettings& settings, std::string mainCommunity, std::string server);

    BOOL OnInitDialog() override;
    CDSListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnAdd();
    void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    ScanSettings& m_settings;
    ScanSettings m_edited;
    std::string m_strMainCommunity;
    std::string m_strServer;
};
