// HqVisoManageView: the list of the Visio drawings (centre page 59): one row per drawing of the
// collection the views tree hands over with 2033 (column 0 the label, row data the drawing),
// renamed (270), deleted (271) and reloaded from the server (309) from the command bar
// "TOOL_VSIO_VIEW", from the views tree (2045, lParam the drawing or none) or from the row's
// pop-up menu; a double click opens the drawing in the viewer (page 58).
//
// Ownership: the collection belongs to the data document (its slot). The page frees only the
// entries of the drawings it deletes, after taking them out of the collection. A reload
// replaces the collection; the page and the views tree take the new one before anything uses an
// entry again. The drawing last pressed is kept by name and looked up in the current collection
// each time, so an entry a reload freed is never reached through the page.
//
// Server work (the label, the deletion) goes through the drawing's own calls, whose failures the
// operator is not told of: the row and the views tree follow all the same, as they always did.
// User-interface thread only; lives as long as the centre frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CVisioCollection;
class CVisioTopo;
struct DSMenuItem;

class HqVisoManageView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqVisoManageView)
public:
    static constexpr int kPageCode = 59;
    static constexpr int kViewerPage = 58;
    static constexpr int kViewsTreeCode = 7;
    static constexpr UINT kListId = 900;
    static constexpr UINT kShowCollectionMessage = 2033;
    static constexpr UINT kCommandBarMessage = 2045;
    static constexpr UINT kRenameCommand = 270;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kReloadCommand = 309;
    static constexpr const char* kBarKey = "TOOL_VSIO_VIEW";
    static constexpr const char* kViewerBarKey = "TOOL_VISIOSHOW";
    static constexpr unsigned kLabelColumnText = 34186;
    static constexpr unsigned kCommentColumnText = 33390;
    static constexpr unsigned kRenameText = 33224;
    static constexpr unsigned kDeleteText = 33520;
    static constexpr unsigned kDeleteQuestion = 33913;

    HqVisoManageView();
    ~HqVisoManageView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    // The name dialog: the title and the name shown first; true on OK with `name` the text typed.
    std::function<bool(const std::string& title, std::string& name)> m_askName;
    // A box (text, caption, type); the button pressed.
    std::function<unsigned(const std::string&, const std::string&, int)> m_notice;
    // The console's server.
    std::function<std::string()> m_server;
    // The server's drawings read afresh into a new collection (the old one and its entries are
    // freed): the data document's slot.
    std::function<CVisioCollection*()> m_reloadCollection;
    // The views tree shows its Visio drawings again, from `collection` when not null.
    std::function<void(CVisioCollection* collection)> m_rebuildTree;
    // Whether the views tree exists (a reload hands it the new collection only then).
    std::function<bool()> m_hasTree;
    // The drawing's server calls.
    std::function<int(const CVisioTopo&, const std::string& server)> m_storeLabel;
    std::function<int(const CVisioTopo&, const std::string& server)> m_removeFromServer;

    CDSListCtrl& List() { return m_list; }
    CVisioCollection* Collection() const { return m_pCollection; }
    // The drawing last pressed, right-clicked or double-clicked, looked up in the collection by
    // name; null when none or when the collection no longer has it.
    CVisioTopo* LastDrawing() const;
    // The pop-up menu of a row (rename, delete); freed by the caller (FreeDSMenuItem).
    static DSMenuItem* BuildRowMenu();

    void FillList();
    void OnCommandBar(UINT command, CVisioTopo* topo);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnShowCollection(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandBarMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CVisioTopo* RowDrawing(int row);
    int RowOf(CVisioTopo* topo);
    std::vector<int> SelectedRows();
    void Remember(CVisioTopo* topo);
    void OnListPressed();
    void OnListRightClick();
    void OnListDoubleClick();
    void Rename(CVisioTopo* topo);
    void Delete(CVisioTopo* topo);
    // Takes one drawing out of the server, the collection and the list, and frees it.
    void DeleteRow(int row, CVisioTopo* topo);
    void Reload();
    void RebuildTree(CVisioCollection* collection);

    CDSListCtrl m_list;
    CVisioCollection* m_pCollection = nullptr;
    std::string m_strLastName;
    bool m_bHasLast = false;
};
