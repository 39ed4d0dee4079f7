// CShowPassiveIdDlg (template 4208): the passive monitors just added (ShowPassiveIdsRequest):
// one row each in the list (1000) with name, description, id and, while the interval check is
// on, the interval ("15 Second", "10 minute", "2 hour"). A double click or button 4207 edits
// the selected monitor (CPassiveMonitorDlg) and saves it; OK (1) saves every monitor again,
// reporting the failures once with their number (text 34573 through the checked formatter);
// each saved monitor found in the tree is announced to the monitor tree (2229 to window code 6).
// Button 4208 appends name, description and id (each padded to 30 characters) to a text file the
// operator chooses (created when missing). Saves go through the document under a leased ZQSE key
// (sub-key "1"); without it nothing is saved. The monitors are the document's, never freed here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/common/requests/show_passive_ids_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;

class CShowPassiveIdDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4208;
    static constexpr UINT kListId = 1000;
    static constexpr int kEditButton = 4207;
    static constexpr int kExportButton = 4208;
    static constexpr UINT kTreeUpdateMessage = 2229;
    static constexpr int kMonitorTreeCode = 6;
    static constexpr int kTextFailures = 34573;
    static constexpr int kTextFileFilter = 34799;
    static constexpr int kTextTextFiles = 136;

    explicit CShowPassiveIdDlg(CWnd* parent = nullptr);
    explicit CShowPassiveIdDlg(ShowPassiveIdsRequest& request);
    ~CShowPassiveIdDlg() override;

    BOOL OnInitDialog() override;

    std::vector<CCommObj*> m_monitors;
    CDSListCtrl& List() { return m_list; }
    int SelectedRow() const { return m_nSelectedRow; }

    // ---- Seams (the console's by default) ----------------------------------------------------
    // Runs `body` with the ZQSE key of the console's server (sub-key "1" open); false, without
    // running it, when the key cannot be had.
    std::function<bool(const std::function<void(void*& key)>& body)> m_withKey;
    // Saves one monitor under the key: 0 on success (the document's SaveCommObjWithKey).
    std::function<int(CCommObj& monitor, void*& key)> m_save;
    // Tells the monitor tree that a saved monitor changed (when its node is found).
    std::function<void(CCommObj& monitor)> m_announce;
    // Loads a monitor's properties when it holds none yet.
    std::function<void(CCommObj& monitor)> m_load;
    // Runs the edit dialog on a monitor; true on IDOK.
    std::function<bool(CCommObj& monitor)> m_edit;
    std::function<bool(std::string& path)> m_chooseFile;
    std::function<void(const std::string& text)> m_notice;

    void FillIdList();
    void UpdateIdRow(CCommObj& monitor);
    void EditListedMonitor(CCommObj* monitor);
    void SaveListedMonitors();
    void ExportIdList();
    // The line the export writes for a monitor (without its line end).
    static std::string ExportLine(CCommObj& monitor);

protected:
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnEditButton();
    void OnExportButton();
    DECLARE_MESSAGE_MAP()

private:
    void SetRow(int row, CCommObj& monitor, bool withInterval);

    CDSListCtrl m_list;
    int m_nSelectedRow = -1;
};
