// HqMyViewWinDlg: what one window of the user's own view shows (template 4081): a tree (900) of
// the management views, the monitor views and the logic maps, each item carrying its key
// ("ManageView.View<id>", "MonitorView.View<id>", with -1 for each kind's fixed first entry, or
// "LogicTopo.<map id>"; at most 119 characters). The opener (the my-view page, through
// MyViewWindowRequest) sets the edit flag and the current key and reads the chosen key after
// IDOK; it stores it itself.
//
// The item whose key is the current one is marked. Choosing an item (a click on it or on its
// box) marks it alone; an item with a key makes it the chosen key, a root (no key) leaves the key
// as it was. The logic maps are read once per process on a worker (ReadLogicMapTree), which hands
// its tree over with 0x86F; the dialog keeps dispatching its thread's messages meanwhile.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CLogicTopoTree;
struct LogicMapTree;
struct ViewGroupData;
struct MonitorGroupData;

class HqMyViewWinDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4081;
    static constexpr UINT kTreeId = 900;
    static constexpr RECT kTreeRect = {20, 36, 532, 358};
    static constexpr DWORD kTreeStyle = 0x103;
    static constexpr UINT kLoadedMessage = 0x86F;  // lParam: the LogicMapTree, now the dialog's
    static constexpr std::size_t kMaxKey = 119;
    static constexpr int kAddText = 34430;
    static constexpr int kSaveText = 33158;
    static constexpr int kManageRootText = 33624;
    static constexpr int kManageRootTip = 33274;
    static constexpr int kManageFirstText = 33385;
    static constexpr int kMonitorRootText = 34168;
    static constexpr int kMonitorFirstText = 33136;
    static constexpr int kLogicRootText = 34663;

    explicit HqMyViewWinDlg(CWnd* parent = nullptr);
    ~HqMyViewWinDlg() override;

    // "%s.View%d" cut to the longest key.
    static std::string ViewKey(const char* kind, int id);
    static std::string LogicKey(const std::string& mapId);

    int m_bEdit = 0;
    std::string m_strKey;
    // The groups listed (the document's, loaded when it has none, unless set) and how the logic
    // maps are read (ReadLogicMapTree on the console's server unless set).
    std::function<const std::list<ViewGroupData*>*()> m_manageViews;
    std::function<const std::list<MonitorGroupData*>*()> m_monitorViews;
    std::function<std::unique_ptr<LogicMapTree>()> m_readLogicMaps;

    CDSTreeCtrl& Tree() { return m_tree; }
    CDSTreeCtrl::Node* MarkedItem() const { return m_pMarked; }
    // The key of an item; null for a root.
    const std::string* KeyOf(const CDSTreeCtrl::Node* item) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnLogicMapsLoaded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void AddManageViews();
    void AddMonitorViews();
    void AddLogicMaps();
    void AddLogicMapNodes(const CLogicTopoTree& node, CDSTreeCtrl::Node* parent);
    CDSTreeCtrl::Node* AddItem(CDSTreeCtrl::Node* parent, const std::string& text,
                               const std::string* key, int image);
    void MarkChosen();

private:
    CDSTreeCtrl m_tree;
    CDSTreeCtrl::Node* m_pMarked = nullptr;
    std::list<std::string> m_keys;  // the items' keys; items point at them
    bool m_bLoaded = false;
};
