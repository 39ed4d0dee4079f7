// CNoticeListPage: what the three pages of the new-event tip list share: a child CDSDialog whose
// list (a CDSListCtrl, id 61219) is made at run time over the hidden placeholder of the same
// id, with the page's columns; and how the alert and event pages read their records from the
// data server's zqdb (NoticeRecordSource, replaced by tests).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/controls/new_event_rows.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

struct NoticeRecordSource {
    // Opens the database; false when it cannot be opened (nothing is read then).
    std::function<bool()> open;
    // The record of `recordId` in `table`; false when there is none.
    std::function<bool(const std::string& table, std::int64_t recordId,
                       std::map<std::string, vorn::VariableData>& fields)>
        read;
    std::function<void()> close;

    // zqdb on the console's data server, through Datalane.
    static NoticeRecordSource Datalane();
};

// The lookups of the application's document and alert rules.
NoticeLookups DocumentNoticeLookups();

class CNoticeListPage : public CDSDialog {
public:
    static constexpr int kListId = 61219;
    static constexpr DWORD kListStyle = 0x9;  // report view, single selection

    struct Column {
        unsigned text;  // 0: the literal
        const char* literal;
        int width;
        int format;
    };

    CDSListCtrl& GetList() { return m_list; }
    BOOL OnInitDialog() override;

    NoticeRecordSource m_records = NoticeRecordSource::Datalane();
    NoticeLookups m_lookups = DocumentNoticeLookups();
    // What a double click on a row does with the row's node: the frame's OpenTreeObject on the
    // application's document (tests record it instead).
    std::function<void(TreeData* node)> m_openObject;

protected:
    CNoticeListPage(UINT templateId, CWnd* parent);
    virtual std::vector<Column> Columns() const = 0;
    // Inserts `row` at the top of the list; its index.
    int InsertTopRow(const NoticeRowCells& row, LPARAM data);

    CDSListCtrl m_list;
};
