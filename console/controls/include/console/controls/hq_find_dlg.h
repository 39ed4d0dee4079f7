// HqFindDlg: the modeless find dialog (template 4111) of the monitor tree and of the group page's
// lists: a part of a name (or of a name or an address) is looked for in the data document's
// tree, and each press of Find shows the next hit: the monitor tree (window 6) selects it (2060)
// and the group page's icon and detail lists (94, 85) get it with 2075. The walk runs on a worker
// thread (CTreeFindSearch); its result comes back as 2075 posted to the dialog.
//
// Controls: the text 4022, the mode combo 4001 (text 232 by name, 233 by name or address), the
// match-case box 4190, Find (1), Close (2) and the more/less button 21047, which shows or hides
// the optional row (the label 21048, the combo and the box) and moves the buttons by 30 pixels.
//
// Threads: one worker at a time; Find stays disabled until its result is handled. Close,
// SetStartNode, an edited text and the dialog's destruction stop a running walk and wait for it
// (the walk stops at the next node it looks at); a result of a walk that was stopped, or of an
// earlier press, is dropped.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "console/controls/tree_find_search.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CHqDataDocoment;
struct TreeData;

class HqFindDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4111;
    static constexpr int kTextEdit = 4022;
    static constexpr int kModeCombo = 4001;
    static constexpr int kCaseCheck = 4190;
    static constexpr int kMoreButton = 21047;
    static constexpr int kOptionLabel = 21048;
    static constexpr UINT kFindResultMessage = 2075;
    static constexpr int kMoreStep = 30;
    // Texts: the two modes, no text, nowhere to start, nothing found.
    static constexpr unsigned kTextByName = 232;
    static constexpr unsigned kTextByNameOrAddress = 233;
    static constexpr unsigned kTextEmpty = 34060;
    static constexpr unsigned kTextNoStart = 33150;
    static constexpr unsigned kTextNotFound = 34671;
    // The windows told of a hit: the monitor tree (selects it) and the group page's lists.
    static constexpr int kMonitorTreeCode = 6;
    static constexpr UINT kSelectInTreeMessage = 2060;
    static constexpr int kListCodes[2] = {94, 85};

    // `document`: the tree to look in (null: the application's).
    explicit HqFindDlg(CHqDataDocoment* document = nullptr);
    ~HqFindDlg() override;

    // Makes the window (hidden) over `parent`; TRUE when it exists.
    BOOL CreateFind(CWnd* parent);
    BOOL OnInitDialog() override;

    // Where the next search starts (also the home a changed text returns to). While the dialog
    // shows, a running walk stops, the last hit is forgotten and the text's hits are collected
    // anew. The keyboard goes to the text.
    void SetStartNode(TreeData* node);
    // The node a search starts from when it has no start: the monitor tree's last right-clicked
    // one. Unset: none.
    void SetContextNodeSource(std::function<TreeData*()> source) {
        m_contextNode = std::move(source);
    }
    // How the dialog shows a message box (text, caption; the button pressed); by default
    // ShowNoticeBox. For tests.
    using NoticeShower = std::function<unsigned(const std::string&, const std::string&)>;
    void SetNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // The walk's state, for the dialog's owner and tests.
    CTreeFindSearch& GetSearch() { return m_search; }
    bool IsExpanded() const { return m_bExpanded != 0; }
    // Whether a walk is running (Find disabled).
    bool IsSearching() const { return m_worker.joinable(); }

    // Bound to the controls.
    CString m_strText;
    int m_nMode = 0;
    int m_bMatchCase = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFind();
    void OnCloseFind();
    void OnMoreLess();
    void OnTextChanged();
    void OnDestroy();
    LRESULT OnFindResult(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The worker's body: one walk, its result posted to the dialog with the press's number.
    static void FindWorkerProc(HqFindDlg* dialog, HWND window, unsigned press);
    // Stops a running walk and waits for it; Find can be pressed again.
    void StopWorker();
    unsigned ShowNotice(unsigned text);
    CHqDataDocoment& Document();

    CHqDataDocoment* m_pDocument;
    CTreeFindSearch m_search;
    std::thread m_worker;
    // Counts the presses; a result carries the number of its press.
    unsigned m_nPress = 0;
    CString m_strBaseCaption;
    int m_bExpanded = 1;
    std::function<TreeData*()> m_contextNode;
    NoticeShower m_showNotice;
    CDSEdit m_edText;
    CDSComboBox m_cbMode;
    CDSButton m_btnFind;
};
