// CSQLTableDialog (template 7): the test run's result table. Message 0x414 reads the wizard's
// buffer (the reply of the last test run; wParam and lParam carry nothing) into the result list
// and empties the counters; "Set as Counter" on a cell makes an output column (the editor of
// template 8), the counters list orders the outputs; Next writes the definition and its return
// set and loads the threshold page.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/data/return.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CEditTargetDialog;

namespace querywatch {
class CMonitorTpl;
}

class CSQLTableDialog : public CDSDialog {
public:
    explicit CSQLTableDialog(CWnd* parent = nullptr);
    ~CSQLTableDialog() override;

    // Links set by the wizard.
    CWnd* m_pPrevPage = nullptr;
    CWnd* m_pNextPage = nullptr;
    const char* m_pBuffer = nullptr;
    querywatch::CMonitorTpl* m_pRecord = nullptr;
    std::string m_strServer;
    std::string m_strTaskServer;
    HWND m_hNotify = nullptr;

    CDSListCtrl m_results;
    CDSListCtrl m_counters;

    // The pop-up menus and the output column editor run through these when set (tests).
    using MenuRunner = std::function<UINT(HMENU menu, POINT at)>;
    using EditorRunner = std::function<INT_PTR(CEditTargetDialog& editor)>;
    static void SetMenuRunner(MenuRunner runner);
    static void SetEditorRunner(EditorRunner runner);

    // The actions, also reached by the menus.
    virtual void SetAsCounter(int row, int column);
    virtual void EditCounter(int index);
    virtual void DeleteCounter(int index);
    void MoveCounter(int index, int step);
    // Next or OK: 1 when the definition was written and the threshold page loaded.
    int Finish(bool notify);
    int CounterCount() const { return static_cast<int>(m_chosen.size()); }
    const CReturn& Counter(int index) const { return *m_chosen[static_cast<std::size_t>(index)]; }
    virtual bool IsCounterCell(int row, int column) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnShowReply(WPARAM wParam, LPARAM lParam);
    void OnNext();
    void OnBack();
    void OnUp();
    void OnDown();
    void OnResultsRightClick(NMHDR* header, LRESULT* result);
    void OnCountersRightClick(NMHDR* header, LRESULT* result);
    void OnCountersDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    UINT RunMenu(HMENU menu, POINT at);
    INT_PTR RunEditor(CEditTargetDialog& editor);
    virtual void RefillCounters();
    // The reply in the buffer into the result list (0x414): 1 when it was shown.
    virtual LRESULT ShowReply();
    // The result list's selection style.
    DWORD m_resultStyle = LVS_SINGLESEL;

    std::string m_strTitle;
    // The counters in list order, owned here until the definition takes copies.
    std::vector<std::unique_ptr<CReturn>> m_chosen;
    // Result cells marked as counters: (row, column) of the list -> the counter.
    std::map<std::pair<int, int>, CReturn*> m_marked;
};
