/*
 * Shows the replies of command runs as a tree: a root, an item per run, the devices below it, and
 * below a device its commands with their output blocks. OnCreate makes the tree control, and
 * OnInitDialog sizes it and adds the root that the rest hangs from. AddResult takes one reply and
 * the run's state from the owner, adds them to the tree and mirrors them as indented lines in
 * m_logLines.
 */
#include "console/netconfig/net_config_shell_dlg.h"

#include <cstdio>

#include "console/data/console_utilities.h"

BEGIN_MESSAGE_MAP(CNetConfigShellDlg, CDSDialog)
ON_WM_CREATE()
ON_MESSAGE(CNetConfigShellDlg::kMsgIgnored, OnIgnored)
END_MESSAGE_MAP()

namespace {

std::string RunText(int run, int count) {
    char text[96];
    std::snprintf(text, sizeof text, CNetConfigShellDlg::kRunText, run, count);
    return text;
}

}  // namespace

CNetConfigShellDlg::CNetConfigShellDlg(ResultOwner& owner) : CDSDialog(kTemplate), m_owner(owner) {}

bool CNetConfigShellDlg::CreateWindowFor(CWnd* parent) {
    // m_pRoot is set in OnInitDialog, so asking for it too makes a window without its root item
    // count as a failure.
    return Create(kTemplate, parent) != FALSE && m_pRoot != nullptr;
}

int CNetConfigShellDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSDialog::OnCreate(lpCreateStruct) == -1) return -1;
    CDPTreeCtrl::RegisterWindowClass();
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kTreeStyle,
                  CRect(0, 0, 0, 0), this, kTreeId);
    return 0;
}

BOOL CNetConfigShellDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // OnCreate does not test whether the tree was made; the test is here, before the control is
    // first used.
    if (!::IsWindow(m_tree.m_hWnd)) return FALSE;
    CRect client;
    GetClientRect(&client);
    m_tree.MoveWindow(client.left, client.top, client.Width(), client.Height(), FALSE);
    m_pRoot = AddText(nullptr, kRootText);
    if (m_pRoot == nullptr) return FALSE;
    m_logLines.push_back(kRootText);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    CenterWindow();
    return TRUE;
}

// Cancel only hides the window, so the tree, the log lines and the counters survive until it is
// shown again.
void CNetConfigShellDlg::OnCancel() { ShowWindow(SW_HIDE); }

LRESULT CNetConfigShellDlg::OnIgnored(WPARAM, LPARAM) { return 0; }

DPTreeItem* CNetConfigShellDlg::AddText(DPTreeItem* parent, const std::string& text) {
    DPTreeInsert insert;
    insert.pTree = &m_tree;
    insert.pParent = parent;
    insert.dwMask = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;
    insert.pszTip = text.c_str();
    insert.pszImageKey = kIconKey;
    return m_tree.CreateItemData(text.c_str(), insert);
}

DPTreeItem* CNetConfigShellDlg::AddBlock(DPTreeItem* parent, const std::string& text, int lines,
                                         const std::string& longest) {
    DPTreeInsert insert;
    insert.pTree = &m_tree;
    insert.pParent = parent;
    insert.dwMask = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DPTIS_SHOW_BLOCK;
    insert.pszTip = text.c_str();
    insert.pszImageKey = kIconKey;
    insert.pszBlockText = text.c_str();
    insert.nBlockLines = lines;
    insert.pszBlockMeasure = longest.c_str();
    return m_tree.CreateItemData(text.c_str(), insert);
}

void CNetConfigShellDlg::AddResult(const std::string& deviceName, int deviceCount) {
    m_tree.EnableWindow(FALSE);
    const NetShellReply reply = NetShellReply::Split(m_owner.GetLastReply());
    // New parts join the end of the lists while the two Shown counters still hold the old sizes,
    // so the counters index the first new part. With 5 segments shown and 3 arriving, the loop
    // below adds indices 5, 6 and 7.
    for (const NetShellSegment& segment : reply.m_segments) m_allSegments.push_back(segment);
    if (reply.m_bUnstructured) m_allUnstructured.push_back(reply.m_strWhole);
    WriteClientLog("开始添加节点", true);
    const int run = m_owner.GetRunNumber();
    // The first reply of a run makes the run's item. Later replies reuse m_pRun and only rewrite
    // its text with the new answer count.
    if (m_owner.IsRunStarting()) {
        m_pRun = AddText(m_pRoot, RunText(run, m_owner.GetAnswerCount()));
        // The log line carries the device count, where the tree item carries the answers so far.
        m_logLines.push_back("   " + RunText(run, deviceCount));
    }
    if (m_pRun != nullptr)
        m_tree.SetItemText(m_pRun, RunText(run, m_owner.GetAnswerCount()).c_str());
    DPTreeItem* device = AddText(m_pRun, deviceName);
    m_logLines.push_back("      " + deviceName);
    WriteClientLog("根节点添加完成", true);
    if (reply.m_bUnstructured) {
        const std::string& whole = m_allUnstructured[m_nUnstructuredShown];
        AddBlock(device, whole, 1, whole);
        m_logLines.push_back("         " + whole);
    } else {
        for (std::size_t i = m_nSegmentsShown; i < m_allSegments.size(); ++i) {
            const NetShellSegment& segment = m_allSegments[i];
            WriteClientLog("开始添加子节点", true);
            DPTreeItem* command = AddText(device, segment.m_strCommand);
            AddBlock(command, segment.m_strOutput, segment.m_nLines, segment.m_strLongest);
            m_logLines.push_back("         " + segment.m_strCommand);
            m_logLines.push_back("         " + segment.m_strOutput);
        }
    }
    WriteClientLog("处理完成", true);
    m_nSegmentsShown = m_allSegments.size();
    m_nUnstructuredShown = m_allUnstructured.size();
    m_owner.ClearRunStarting();
    m_tree.Expand(m_pRoot, 2);
    if (m_pRun != nullptr) m_tree.Expand(m_pRun, 2);
    m_tree.EnableWindow(TRUE);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}
