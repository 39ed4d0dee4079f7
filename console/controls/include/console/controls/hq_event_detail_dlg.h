// HqEventDetailDlg: one row of a log list in full (template 4089): an alert sent (kind 1), an
// event (2), a syslog message (3) or an operation-log entry (4); Previous (4148) and Next (4001)
// step through the neighbouring rows of the same list, selecting each row shown in it.
//
// The owner sets the list, the row selected, the list's row count and the kind, and runs the
// dialog modally. The rows' item data are the owning page's records: the dialog reads them
// through m_readRow, which the page gives for its record type; kind 4's rows are always the
// core's COperateAction records, read by the dialog itself. A row at or beyond the list's present
// count is not shown (rows may go while the dialog is open); a row without a record keeps the
// values shown and still sets the title.
#pragma once

#include <functional>
#include <string>

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CDSListCtrl;

// What the dialog shows of one row, in the order of the kinds' fields.
struct EventDetailRow {
    std::string time;  // send, creation or occurrence time, or the formatted entry time
    int state = 0;     // kinds 1 and 2
    std::string alertName, groupName, deviceName, monitorName, typeLabel, sendTypeText;
    std::string facility, sourceIp, level, content;        // kind 3
    std::string userName, operateType, pcName, pcAddress;  // kind 4
    std::string description, remark;
};

class HqEventDetailDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4089;
    static constexpr int kPrevious = 4148;
    static constexpr int kNext = 4001;
    static constexpr int kLongTextPlace = 4037;
    static constexpr int kValueIds[6] = {4149, 4150, 4151, 4152, 4153, 4185};
    static constexpr int kLongTextLabel = 4184;
    static constexpr unsigned kSameStateText = 33516;  // states 1, 0, 4 and the unknown ones
    static constexpr unsigned kMonitorPrefixText = 33763;
    static constexpr UINT kLongTextId = 4300;

    // Reads the record behind a row's item data; false when there is none to read.
    using RowReader = std::function<bool(LPARAM itemData, int kind, EventDetailRow& out)>;

    explicit HqEventDetailDlg(CWnd* parent = nullptr);
    ~HqEventDetailDlg() override;

    BOOL OnInitDialog() override;

    // The state text of a state code (kinds 1 and 2).
    static unsigned StateTextId(int state);
    // The texts of the six value statics and the long text for a record of `kind`; a kind 2
    // monitor name that begins with text 33763 shows that text alone.
    static void FillValues(int kind, const EventDetailRow& row, CString values[6],
                           CString& longText);
    // Shows m_nRow (nothing for a row the list does not hold now).
    void ShowCurrentRow();

    CDSListCtrl* m_pList = nullptr;
    int m_nRow = -1;
    CString m_strRemark;
    int m_nRowCount = 0;
    int m_nKind = 0;
    CString m_strValues[6];
    RowReader m_readRow;
    CDSEdit m_editLong;
    CRect m_rcLongText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrevious();
    void OnNext();
    void SetLabels();
    DECLARE_MESSAGE_MAP()
};
