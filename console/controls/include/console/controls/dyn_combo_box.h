// CDynComboBox: the task-server picker of the device settings and of moving monitors to another
// task server. Its drop-down is not a list but a pop-up ("COMBOTREE") holding a check-box tree
// of the task servers the central control unit knows (CDynTreeCtrl); the combo shows the ticked
// servers' labels, or "Auto" when none is ticked, and keeps their names joined by ";" as the
// selection text (empty for "Auto").
//
// Ownership: the combo owns the tree, its pop-up and the task-server list (freed before every
// reload and with the combo); each tree item points at its record of that list.
// User-interface thread only; the list is asked for on that thread (one short HqU request).
//
// Mouse: a press on the combo is swallowed (the base list never opens); the release opens the
// drop-down below the combo when there are task servers to show. Keys behave as the base
// combo's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/cstring.h"
#include "skin/controls/ds_combo_box.h"

class CDynTreeCtrl;
struct TSInfoList;

class CDynComboBox : public CDSComboBox {
public:
    static constexpr UINT kTreeId = 14555;
    static constexpr int kDropHeight = 200;
    static constexpr const char* kAutoText = "Auto";
    // Where the task servers come from (Hubclient's GetTaskServerListEx: 0 and a list on
    // success); the list is freed with FreeTSInfoList.
    using TaskServerSource = int (*)(const char* hqu, TSInfoList** out);

    CDynComboBox();
    ~CDynComboBox() override;

    // Makes the hidden pop-up over the combo and the empty tree in it; FALSE when the pop-up's
    // class or a window cannot be made (the combo then has no drop-down).
    BOOL CreateDropTree();
    // Asks for the task servers (of the console's server) and shows one unticked item each,
    // "label(address)", then "Auto" as the combo's item 0, chosen. A failed request leaves the
    // tree empty (and the drop-down closed) and still shows "Auto".
    void LoadTaskServers();
    // Ticks the servers named in `list` (separated by ";" or ","; names without case), shows
    // their labels joined by ";" (a name that matches nothing adds only its separator, nothing
    // while the text is still empty) and keeps the list, commas made semicolons, as the
    // selection text.
    void SelectByList(const char* list);
    // What SelectByList shows for `list`, asking `find` for each name's label (empty: no match);
    // `selection` gets the list with its commas made semicolons.
    static std::string ShownTextFor(const char* list,
                                    const std::function<std::string(const std::string&)>& find,
                                    std::string& selection);
    // SelectByList with the first task server's name, when servers are loaded.
    void SelectFirstServer();
    // Hides the pop-up, then shows the ticked servers' labels ("Auto" when none) and keeps their
    // names as the selection text.
    void UpdateFromChecks();
    // Ticks the server named `name` (without case) and gives its label; empty when none is
    // named so or there is no tree.
    CString FindServer(const char* name);
    // Clears the tick of every server.
    void UncheckAll();
    BOOL PreTranslateMessage(MSG* msg) override;

    CDynTreeCtrl* GetDropTree() const { return m_pDropTree.get(); }
    HWND GetPopup() const { return m_hPopup; }
    const TSInfoList* GetServers() const { return m_pServers; }

    CWnd* m_pOwner = nullptr;
    CString m_strSelection;
    TaskServerSource m_pSource;

protected:
    // Shows `text` as item 0 of the list, chosen.
    void ShowAsFirst(const char* text);
    void OpenDropDown();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CDynTreeCtrl> m_pDropTree;
    TSInfoList* m_pServers = nullptr;
    HWND m_hPopup = nullptr;
};
