// CTSDetialDlg: the figures of one task server of the task-server list (template 21028), with
// previous (4148) and next (4001) buttons that step through the list's rows and select in the list
// the row shown. The rows name servers by their key (m_keyOfRow); each one shown is looked up in
// the HqU's current cache, so a server a reload dropped shows nothing new. User-interface thread.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CHqUObject;

class CTSDetialDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21028;
    static constexpr int kPreviousButton = 4148;
    static constexpr int kNextButton = 4001;
    // The value fields in the order of the task-server list's columns 1 to 12, then the list
    // entry's label and first text.
    static constexpr int kFields[14] = {21050, 21051, 21052, 21053, 21054, 4009,  4010,
                                        4011,  4012,  4013,  4014,  4015,  21013, 4017};

    CTSDetialDlg(CDSListCtrl* list, int row, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // Set before the dialog runs (else the data document's HqU object).
    CHqUObject* m_pHqU = nullptr;
    std::function<std::string(int row)> m_keyOfRow;

    int Row() const { return m_nRow; }
    std::string FieldText(int id);
    void OnPrevious();
    void OnNext();

protected:
    void ShowRow();
    void UpdateButtons();

    CDSListCtrl* m_pList;
    int m_nRow;
    std::string m_texts[14];

    DECLARE_MESSAGE_MAP()
};
