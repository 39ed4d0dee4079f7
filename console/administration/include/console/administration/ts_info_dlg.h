// CTSInfoDlg: every task server the HqU knows, one row each with its figures (template 21006,
// command 532). A selected row can be shown in detail (4248, also a double click), renamed
// (21069), removed (4017, after an explicit Yes) or have its devices listed (21160); 21070
// removes the dead servers. After every request that succeeded the HqU's cache is reloaded and
// the list built again from it; a failed request changes nothing.
//
// Rows hold the server's key in the cache (TSInfoTable), never its record: a reload frees the
// records, and the cluster page may reload the shared HqU object too. Requests go to the HqU at
// its control's address on the user-interface thread; tests put their own in m_commands.
// A server without a list entry is renamed and removed under its record's text 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/administration/ts_info_table.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CHqUObject;

class CTSInfoDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21006;
    static constexpr int kPlaceholder = 61219;
    static constexpr int kListId = 61220;
    static constexpr int kDetailsButton = 4248;
    static constexpr int kRenameButton = 21069;
    static constexpr int kRemoveButton = 4017;
    static constexpr int kDevicesButton = 21160;
    static constexpr int kRemoveDeadButton = 21070;
    static constexpr UINT kListClick = 6;
    static constexpr int kRemoveDeadFailedText = 263;
    static constexpr int kRenameFailedText = 33224;
    static constexpr int kRenameFailedTailText = 34482;
    static constexpr int kRemoveQuestionText = 33863;
    static constexpr int kRemoveFailedText = 32968;

    // The HqU's requests (0 on success) and the reload of its cache.
    struct Commands {
        std::function<int(const std::string& name, const std::string& newName)> rename;
        std::function<int(const std::string& name)> removeTS;
        std::function<int(const std::string& name)> removeDBS;
        std::function<int()> removeDead;
        std::function<void()> reload;
    };
    // The requests through Hubclient to `hqu`'s control address; the reload is LoadOverall.
    static Commands HqUCommands(CHqUObject* hqu);

    explicit CTSInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // Set before the dialog runs (else the data document's object and the defaults).
    CHqUObject* m_pHqU = nullptr;
    Commands m_commands;
    // A question (type 4) or notice (type 0): the answer (6 yes, 7 no, -1 not shown).
    std::function<int(const std::string& text, int type)> m_ask;
    // Runs the rename dialog on `text`: true on OK with the new text in it.
    std::function<bool(std::string& text)> m_rename;
    // Runs the detail dialog on row `row`, and the device list of a server (label, name): its
    // result.
    std::function<void(int row)> m_showDetails;
    std::function<INT_PTR(const std::string& label, const std::string& name)> m_showDevices;

    CDSListCtrl& List() { return m_list; }
    // The server key of `row`, empty outside the list.
    std::string KeyOfRow(int row) const;
    int SelectedRow();
    void FillList();

    void OnDetails();
    void OnRename();
    void OnRemove();
    void OnDevices();
    void OnRemoveDead();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void UpdateRowButtons();
    void ReloadAndFill();
    int Ask(const std::string& text, int type);
    std::string Text(int id) const;

    CDSListCtrl m_list;
    std::vector<std::string> m_rowKeys;

    DECLARE_MESSAGE_MAP()
};
