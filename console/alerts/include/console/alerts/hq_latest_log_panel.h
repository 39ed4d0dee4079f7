// CHqLatestLogPanel, the base of the latest alert and latest event panels (CHqLatestAlertView,
// CHqLatestEventView): today's alert sends (AlertReport) or events
// (EventLog) of the monitor selected in the monitor tree, in one skinned list (id 201) over the
// whole client area. Both are one design, every difference a row of LatestPanelKind. Message
// 2041 reloads (and answers 1): the rows are today's records, from the local midnight of the
// server's "now", whose MonitorId is the selected monitor's id exactly and whose monitor the
// document holds. The state or level column shows 1 and 2 by their texts, 3 and 4 by their
// picture alone, and anything else as "no data" with the white dot.
//
// Rows hold texts and a picture only, never a record. The panel paints what the list leaves
// through its back buffer and never erases. The console hosts the panels nowhere itself: a
// window that wants one creates it by its run-time class. User-interface thread only; the read
// blocks it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

struct DataNode;
class CHqDataDocoment;

namespace alerts {

class CAlertCollection;

struct LatestPanelColumn {
    int text;
    int width;
};

struct LatestPanelKind {
    const char* table;
    const char* timeField;
    const char* stateField;
    std::vector<LatestPanelColumn> columns;
    int stateColumn;
    int remarkColumn;
    bool alertColumns;  // the rule's name (1) and the send kind (3)
};

extern const LatestPanelKind kLatestAlertPanel;
extern const LatestPanelKind kLatestEventPanel;

struct LatestPanelRow {
    std::vector<std::string> cells;
    const char* image = nullptr;  // of the state column
};

// The rows of `records` for the monitor `monitorId`, in the order of the records.
std::vector<LatestPanelRow> LatestPanelRows(const LatestPanelKind& kind, const RecordRows& records,
                                            const std::string& monitorId, CHqDataDocoment* document,
                                            const CAlertCollection* collection);
// The state column's text id (0: no text) and picture of a state or level.
void LatestPanelState(std::int64_t state, int& text, const char*& image);

class CHqLatestLogPanel : public CWnd {
    DECLARE_DYNAMIC(CHqLatestLogPanel)
public:
    static constexpr UINT kListId = 201;
    static constexpr UINT kReloadMessage = 2041;

    explicit CHqLatestLogPanel(const LatestPanelKind& kind);
    ~CHqLatestLogPanel() override;

    // ---- Seams (the console's by default) ----
    std::function<const DataNode*()> m_currentNode;
    std::function<vorn::TimeFace()> m_now;
    std::function<void(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                       RecordRows& rows)>
        m_read;
    std::function<CAlertCollection*()> m_collection;

    const LatestPanelKind& Kind() const { return m_kind; }
    CDSListCtrl& List() { return m_list; }
    void Reload();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    const LatestPanelKind& m_kind;
    CDSListCtrl m_list;
    CDSBackBuffer m_buffer;
};

}  // namespace alerts
