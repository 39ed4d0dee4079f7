// CTopnDeivceMngView: centre page 121, the TopN device report definitions of the data document
// (CTopNDeivceData), one row each (title, devices covered, indicators, sort indicator,
// calculation, order, count), added, edited and deleted with the chooser (HqTopNDeviceDlg) from
// the bar and pop-up menu "TOOL_TOPN_DMNG_MENU" (258, 257, 271) or from the reports tree (0x102,
// 0x101, 0x10F). A double click opens the definition on page 122 through the frame's view events.
//
// The definitions belong to the collection; rows only point at them. Every change is posted to
// the reports tree (pane 9) as 0x833 with the command (258 added, 257 edited, 271 deleted) and
// the definition (after a delete only compared). A definition is freed only when its stored key
// was deleted: one the server kept stays in the collection, and its row stays. Every store step
// runs on a leased ZQ_INI handle. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopNDeivceData;
class HqTopNDeviceDlg;
struct TopNDeviceItem;

class CTopnDeivceMngView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CTopnDeivceMngView)
public:
    static constexpr int kPageCode = 121;
    static constexpr int kDetailPageCode = 122;
    static constexpr int kReportTreeCode = 9;
    static constexpr UINT kListId = 900;
    static constexpr UINT kRefreshMessage = 0x7ED;
    static constexpr UINT kAddMessage = 0x102;
    static constexpr UINT kEditMessage = 0x101;
    static constexpr UINT kDeleteMessage = 0x10F;
    static constexpr UINT kNoticeMessage = 0x833;  // to the tree: wParam the command
    static constexpr UINT kSelectMessage = 0x8A9;  // to the tree, wParam 3
    static constexpr UINT kDetailShowMessage = 0x7ED;
    static constexpr const char* kBarKey = "TOOL_TOPN_DMNG_MENU";
    static constexpr const char* kDetailBarKey = "TOOL_TOPN_DDETAIL_MENU";
    enum Command : UINT { kCmdAdd = 258, kCmdEdit = 257, kCmdDelete = 271 };
    static constexpr unsigned kDeleteQuestion = 34343;
    static constexpr unsigned kDeleteCaption = 199;

    CTopnDeivceMngView();
    ~CTopnDeivceMngView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) ------------------------------------------------------
    // The chooser, preset by the page: its result code.
    std::function<INT_PTR(HqTopNDeviceDlg& dialog)> m_runChooser;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // The document's collection (made and loaded on first use).
    std::function<CTopNDeivceData*()> m_collection;
    // Runs `step` on a leased ZQ_INI handle; false when no handle could be leased.
    std::function<bool(const std::function<bool(void*& key)>& step)> m_withKey;

    void Refresh();
    // The new definition, null when nothing was added.
    TopNDeviceItem* AddDefinition(bool fromBar);
    bool EditDefinition(TopNDeviceItem* definition, bool fromBar);
    // The selected rows' definitions (bar), or `definition` (tree); true when one was deleted.
    bool DeleteDefinitions(TopNDeviceItem* definition);
    void OpenDefinition(int row);
    void UpdateCommandBar();

    CDSListCtrl& List() { return m_list; }
    TopNDeviceItem* RowDefinition(int row);
    CTopNDeivceData* Collection() const { return m_pCollection; }

    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeAdd(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Row -1 appends one.
    void UpdateRow(const TopNDeviceItem& definition, int row);
    void Notify(UINT command, const TopNDeviceItem* definition);
    int SelectedRow();

    CDSListCtrl m_list;
    CTopNDeivceData* m_pCollection = nullptr;
};
