// CHqMultiRealView: centre page 35, the real-time report of one statistic type at a time. The
// reports of the last three types opened stay alive (one CHqRealReportView each), so switching
// back to one of them shows its rows at once; opening a fourth closes the oldest.
//
// Model. The page owns the report views; the types belong to the reports tree's collection and
// link to the view that shows them (CRealMonitorTypeData::m_pView), which the page sets when it
// opens a view and clears when it closes one. The tree tells the page of a deleted type (2121)
// before it frees it. Views get window ids 2000, 2001, ... and list ids 1500, 1501, ... over
// the page's life, never one twice. The page does not touch the types when it is destroyed
// (the tree may have freed them already at exit).
//
// User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <memory>

#include "console/frame/hq_center_child_view.h"

class CHqRealReportView;
class CRealMonitorTypeData;

class CHqMultiRealView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqMultiRealView)
public:
    static constexpr int kPageCode = 35;
    static constexpr int kReportsTreeCode = 9;
    static constexpr int kMaxOpenTypes = 3;
    static constexpr UINT kFirstViewId = 2000;
    static constexpr UINT kFirstListId = 1500;
    // Messages: show a type, a type was edited (the reports tree already rebuilt its view), a
    // type is being deleted.
    static constexpr UINT kShowTypeMessage = 2114;
    static constexpr UINT kTypeChangedMessage = 2120;
    static constexpr UINT kTypeDeletedMessage = 2121;
    // Commands of the "TOOL_REALREPORT_MONITOR" bar.
    static constexpr UINT kExportTextCommand = 277;
    static constexpr UINT kEditCommand = 340;
    static constexpr UINT kExportExcelCommand = 344;
    static constexpr UINT kRefreshCommand = 347;
    // The bar and its edit item, enabled only for a user with the report right.
    static constexpr const char* kReportBar = "TOOL_REALREPORT_MONITOR";
    static constexpr int kEditItem = 1;

    CHqMultiRealView();
    ~CHqMultiRealView() override;

    CRealMonitorTypeData* GetCurrentType() const { return m_pCurrentType; }
    // The open types, oldest first.
    const std::list<CRealMonitorTypeData*>& GetOpenTypes() const { return m_openTypes; }
    // The view showing `type`, or null.
    static CHqRealReportView* ViewOf(const CRealMonitorTypeData* type);
    // Called with every view the page makes, before it is filled (tests set its hooks).
    void SetViewMade(std::function<void(CHqRealReportView&)> made) { m_viewMade = std::move(made); }
    // Whether the user may edit a type (the report right); by default the logged-in user's. A
    // user without it sees the edit item disabled and the edit command does nothing.
    void SetCanUseReports(std::function<bool()> can) { m_canUseReports = std::move(can); }

    void OnShowType(CRealMonitorTypeData* type);
    void OnTypeDeleted(CRealMonitorTypeData* type);
    void OnTypeChanged();
    void RecalcTitleLayout() override;

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnShowTypeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeDeletedMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Closes the first open type with the id of `type` (the oldest without one): its view is
    // destroyed and its link cleared. Answers the first type still open, or null.
    CRealMonitorTypeData* CloseTypeView(CRealMonitorTypeData* type);
    void RememberType(CRealMonitorTypeData* type);
    CRect ViewRect();

    CRealMonitorTypeData* m_pCurrentType = nullptr;
    int m_nCurrentTypeId = -1;
    std::list<CRealMonitorTypeData*> m_openTypes;
    std::list<std::unique_ptr<CHqRealReportView>> m_views;
    UINT m_nNextViewId = kFirstViewId;
    UINT m_nNextListId = kFirstListId;
    std::function<void(CHqRealReportView&)> m_viewMade;
    std::function<bool()> m_canUseReports;
};
