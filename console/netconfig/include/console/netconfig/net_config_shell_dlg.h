// CNetConfigShellDlg: the modeless window of the batch command results (template 21062): a tree
// (CDPTreeCtrl 30000) with the root "执行结果", an item per run, under it one per answering device,
// under that one per command with its output as a text block; and the same texts as indented log
// lines ("执行结果" first; 3 spaces a run, 6 a device, 9 a command, an output or an answer without
// commands) from which the batch dialog writes its result files.
//
// AddResult takes the owner's last answer (NetShellReply: segments ended by "~~~", the text after
// the last one, a device's prompt, never shown) while the owner's worker waits for it; the tree
// is disabled meanwhile. The first answer of a run makes the run's item; the owner's running flag
// is then cleared so the run's later answers join it. Cancel (Esc, closing) only hides the
// window; 2256 is taken and does nothing. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/dp_tree_ctrl.h"
#include "console/netconfig/net_shell_reply.h"
#include "skin/controls/ds_dialog.h"

class CNetConfigShellDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21062;
    static constexpr UINT kTreeId = 30000;
    static constexpr UINT kMsgIgnored = 2256;
    static constexpr DWORD kTreeStyle = 0x113;
    static constexpr const char* kIconKey = "NETCONFIG_SERVER";
    static constexpr const char* kRootText = "执行结果";
    static constexpr const char* kRunText = "第[%d]次共(%d)台设备";

    // What the window reads of the batch dialog that owns it.
    class ResultOwner {
    public:
        virtual ~ResultOwner() = default;
        virtual std::string GetLastReply() const = 0;
        virtual int GetRunNumber() const = 0;
        virtual int GetAnswerCount() const = 0;
        // Running and not finished: the first answer of a run is on its way.
        virtual bool IsRunStarting() const = 0;
        virtual void ClearRunStarting() = 0;
    };

    explicit CNetConfigShellDlg(ResultOwner& owner);
    // Makes the hidden window (false when the tree or its root cannot be made).
    bool CreateWindowFor(CWnd* parent);

    void AddResult(const std::string& deviceName, int deviceCount);
    std::vector<std::string> GetLogLines() const { return m_logLines; }

    CDPTreeCtrl& Tree() { return m_tree; }
    DPTreeItem* RootItem() const { return m_pRoot; }

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnIgnored(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    DPTreeItem* AddText(DPTreeItem* parent, const std::string& text);
    DPTreeItem* AddBlock(DPTreeItem* parent, const std::string& text, int lines,
                         const std::string& longest);

    ResultOwner& m_owner;
    CDPTreeCtrl m_tree;
    DPTreeItem* m_pRoot = nullptr;
    DPTreeItem* m_pRun = nullptr;
    std::vector<NetShellSegment> m_allSegments;
    std::vector<std::string> m_allUnstructured;
    std::size_t m_nSegmentsShown = 0;
    std::size_t m_nUnstructuredShown = 0;
    std::vector<std::string> m_logLines;
};
