// HqTSDetailView: the panel under the cluster diagram with the figures of one server as label and
// value rows (ts_detail_rows.h): a task server, a DB server or the HqU's overview. Values wrap in
// their column (22 pixels for one line, 12 more for each further one) and push the rows below them
// down; the panel scrolls vertically (bar 900, shown only when the rows do not fit; lines of 20
// pixels, the wheel 20 per notch). The record shown is the caller's and must stay valid while it
// is shown; the panel never frees one. A server shown by name (ShowServerNamed) is found again in
// the cache at every use instead, so a reload of the cache frees nothing the panel holds; a
// server gone from it shows no rows. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "console/administration/ts_detail_rows.h"
#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

struct TSInfo;
struct DBSInfo;
struct HqUOverall;
class CDSBufferDC;
class CNimbusData;

class HqTSDetailView : public CWnd {
public:
    static constexpr UINT kScrollBarId = 900;
    static constexpr int kBar = 17;
    static constexpr int kLine = 20;
    enum Mode { kTaskServer = 1, kDBServer = 2, kOverall = 3 };

    HqTSDetailView();
    ~HqTSDetailView() override;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    void ShowTaskServer(const TSInfo* record);
    void ShowDBServer(const DBSInfo* record);
    void ShowOverall(const HqUOverall* record);
    // The task server (kTaskServer) or DB server (kDBServer) with that key in `cache`, looked up
    // at every use; the cache must outlive the panel or a later Show call.
    void ShowServerNamed(const CNimbusData* cache, int mode, const std::string& name);
    // The key shown by name (empty when a record is shown by pointer or nothing).
    const std::string& ShownName() const { return m_strName; }

    // The rows of the current mode (none without a record).
    std::vector<TSDetailRow> CurrentRows() const;
    int Mode() const { return m_nMode; }
    int ScrollOffset() const { return m_nOffset; }
    // What the rows covered at the last paint (value column left, first top, right - 20, bottom).
    RECT ContentExtent() const { return m_rcContent; }
    CDSScrollBar& ScrollBar() { return m_vScroll; }
    // Scrolls as the bar's code does (SB_LINEUP ... SB_THUMBTRACK) or by wheel notches.
    void ScrollBy(int code, int thumb);
    void Wheel(int delta);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate();
    void OnSize();
    void OnPaint();
    void Draw(CDSBufferDC& dc, int width, int height);
    void UpdateScrollBar();
    void ClampOffset();
    void RepaintNow();

private:
    CDSScrollBar m_vScroll;
    CDSBackBuffer m_buffer;
    int m_nOffset = 0;
    RECT m_rcContent{0, 0, 0, 0};
    const TSInfo* m_pTaskServer = nullptr;
    const DBSInfo* m_pDBServer = nullptr;
    const HqUOverall* m_pOverall = nullptr;
    const CNimbusData* m_pCache = nullptr;
    std::string m_strName;
    int m_nMode = kTaskServer;
};
