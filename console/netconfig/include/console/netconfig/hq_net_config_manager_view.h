// CHqNetConfigManagerView: the network-configuration tab of the device page (tab window 136): the
// stored configuration files of the current device in a tree on the left (CNetConfigTreeView,
// 250 pixels wide), the editor on the right (CNetConfigEditView, from x 253), and the progress
// pane of long work (CBatchImportDlg, template 21061, its owner this panel). The page sends 2039
// when the tab shows a newly selected device: the tree is loaded again and the editor emptied.
//
// The tree's right click shows one of two pop-up menus (CCustomMenu; rows in
// net_config_panel_menu.h): the root's (251), or another item's (252), whose rows depend on
// whether the item is a folder and whether the editor is being edited. Editing is entered only by
// Edit (635) and left by Save (636), by the save offer when the selection moves on, and by Delete
// with changes; outside it the editor is read-only. A changed text is saved as a version under
// the item that was being edited, whatever is selected by then.
//
// The batch import (644) runs on the panel's worker: it reads each file and adds it on a request
// object of its own, and hands each new key to the user-interface thread (a sent message), which
// files it as a deferred item of the tree; the pane and the tree's enabling change only there.
// A reload (2039, Refresh, the pane's reload after a clear) stops and joins the worker first;
// files it had added are then listed by the reload itself. The panel's stop flag (starts set)
// and the tree's clear-stop flag are set by the pane's Stop. Save to file writes the editor's
// text and one NUL to a new or an existing file (the dialog asks before overwriting).
//
// User-interface thread, but for the worker; the panel's children go with its window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/dialog_worker.h"
#include "console/controls/batch_import_dlg.h"
#include "console/controls/batch_job_owner.h"
#include "console/netconfig/net_config_compare_dlg.h"
#include "console/netconfig/net_config_edit_view.h"
#include "console/netconfig/net_config_panel_menu.h"
#include "console/netconfig/net_config_tree_view.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDialog;

class CHqNetConfigManagerView : public CWnd,
                                public CBatchJobOwner,
                                public CNetConfigCompareDlg::KeySource {
public:
    static constexpr int kViewCode = 136;
    static constexpr UINT kMsgShowDevice = 2039;
    static constexpr UINT kMsgInsertDeferred = 2248;
    static constexpr UINT kMsgTreeState = 2251;
    static constexpr std::int32_t kDisableTreeCode = 47;
    static constexpr std::int32_t kEnableTreeCode = 48;
    // From the batch worker: a file added (lParam an ImportedFile), a pane message to relay.
    static constexpr UINT kMsgFileImported = WM_APP + 0x158;
    static constexpr UINT kMsgRelayToPane = WM_APP + 0x159;
    static constexpr int kTreeWidth = 250;
    static constexpr int kEditorLeft = 253;
    static constexpr std::size_t kBatchNameBuffer = 41600;

    CHqNetConfigManagerView();
    ~CHqNetConfigManagerView() override;

    // Shows the menu of `kind` at the screen point, its commands sent to the panel.
    void BuildNetConfigMenu(int kind, POINT screen);
    void OfferSaveOnSelectionChange();
    void SaveEditedText();

    // The pane's owner.
    void SetStopFlags() override;
    void ClearJobRecord() override;
    // The compare dialog's keys: of the two items selected at the last right click.
    std::string GetFirstCompareKey() const override { return m_strCompareKeys[0]; }
    std::string GetSecondCompareKey() const override { return m_strCompareKeys[1]; }

    CNetConfigTreeView& Tree() { return m_tree; }
    CNetConfigEditView& Editor() { return m_edit; }
    CBatchImportDlg& Pane() { return *m_pPane; }
    // Before the window is made: the progress pane to use (a CBatchImportDlg unless set).
    void SetPane(std::unique_ptr<CBatchImportDlg> pane) { m_pPane = std::move(pane); }
    const CDialogWorker& Importer() const { return m_importer; }
    bool IsEditing() const { return m_bEditing; }
    // The keys of the items selected at the last right click ("" for an item without one).
    const std::vector<std::string>& RightClickSelection() const { return m_selection; }
    // Stops and joins the batch import (it sends nothing more).
    void StopImport();

    // Replaceable for tests. The message-box bridge (answers 6 for Yes), the plain box, how a
    // modal dialog runs, the file dialogs (false: cancelled), and how a menu shows.
    std::function<int(const std::string& text, int type)> m_notice;
    std::function<void(const std::string& text)> m_plainBox;
    std::function<INT_PTR(CDialog& dialog)> m_runDialog;
    std::function<bool(std::string& path)> m_pickOpenFile;
    std::function<bool(std::vector<char>& buffer)> m_pickOpenFiles;
    std::function<bool(std::string& path)> m_pickSaveFile;
    std::function<void(int kind, const std::vector<NetConfigPanelMenuEntry>& rows, POINT at)>
        m_showMenu;
    // The dialog that asks for a version's name; its answer in `name`.
    std::function<bool(std::string& name)> m_askName;
    // Opens the batch command dialog (CNetShellExcuteDlg, modally, the panel its parent).
    std::function<void(CWnd& parent)> m_openCommands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnShowDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertDeferred(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeState(WPARAM wParam, LPARAM lParam);
    LRESULT OnFileImported(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayToPane(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int Ask(const std::string& text);
    void Tell(const std::string& text);
    void TellPlain(const std::string& text);
    bool AskName(std::string& name);
    void ShowSelectedText(bool readOnly);
    void EndEditing();
    void Reload();
    void OnAdd();
    void OnCompare();
    void OnEdit();
    void OnDelete();
    void OnClear();
    void OnSaveToFile();
    void OnBatchImport();
    void OnRunCommands();
    void StartImport();

    CNetConfigTreeView m_tree;
    CNetConfigEditView m_edit;
    std::unique_ptr<CBatchImportDlg> m_pPane;
    std::atomic<bool> m_bStop{true};
    bool m_bEditing = false;
    std::string m_strAddPath;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_names;
    std::string m_strCompareKeys[2];
    // Keys, not items: a reload or a delete frees items, never a key copy.
    std::vector<std::string> m_selection;
    CDSBackBuffer m_buffer;
    CDialogWorker m_importer;
};
