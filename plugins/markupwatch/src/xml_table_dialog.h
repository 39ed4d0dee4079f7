// CXmlTableDialog (template 7 of MarkupWatch): QueryWatch's result page for an XML reply. Each
// child element of the reply's root is one row (No., Node, Value, ID); a counter stands for a
// row, is named "ret_<n>" by the page (markupwatch/counter_names.h) and keeps the row counted
// from 0, the node's name and its id. "Set as Counter" on a row asks the counter dialog without
// its name edit; a definition takes at most 100 counters ("too many monitor target" after that,
// and no counter is made). Up, Down, Back, Next, OK and the save are QueryWatch's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "markupwatch/xml_reply.h"
#include "sql_table_dialog.h"
#include "xml_row_list_fill.h"

namespace markupwatch {

// The plain message of a full counter list (English in both languages).
extern const char* const kTooManyCountersText;

class CXmlTableDialog : public CSQLTableDialog {
public:
    CXmlTableDialog();

    using RowRecord = XmlRowRecord;

    void SetAsCounter(int row, int column) override;
    void EditCounter(int index) override;
    void DeleteCounter(int index) override;
    bool IsCounterCell(int row, int column) const override;
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const RowRecord& Row(int row) const { return *m_rows[static_cast<std::size_t>(row)]; }

protected:
    LRESULT ShowReply() override;
    void RefillCounters() override;
    void FillRows();

    std::vector<std::unique_ptr<RowRecord>> m_rows;
};

}  // namespace markupwatch
