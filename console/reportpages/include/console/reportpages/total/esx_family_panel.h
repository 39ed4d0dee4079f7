// EsxFamilyPanel: what the ESX host, vCenter and application total report panels share, held
// once by each of them: the health gauge and its number, the information block (name, target
// IP, type label, state icon), the two Ping value boxes, their layout and painting, the log
// database server and the loader with its start rule.
//
// A load starts when another device is shown or the panel's refresh asked for it: the
// information texts, the Ping values and the panel's own items are renewed (`clear`), the gauges
// updated and the panel's walk (`makeJob`) started on the loader. A device change or a refresh
// while a walk runs leaves one pending reload, run for the device then shown when the walk has
// ended. The walk's pieces reach the panel through the loader's message (kLoaderMessage), which
// the panel passes to OnLoaderMessage.
//
// Owned by its panel (a CWnd), which passes its creation, destruction, size and paint here.
// User-interface thread only; the walk runs on the loader (panel_loader.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/t_chart.h"
#include "console/reportpages/total/panel_loader.h"
#include "console/reportpages/total/report_value_source.h"
#include "platform/win_types.h"
#include "skin/render/ds_back_buffer.h"

class CCommObj;
class CDSBufferDC;
class CWnd;

class EsxFamilyPanel {
public:
    static constexpr UINT kHealthId = 300, kNumericId = 305;
    static constexpr UINT kLoaderMessage = 0x0400 + 0x2A1;  // WM_USER-based, the panel's own

    // The health dial's two bands: red from 0 to `split`, green from `split` to 100.
    struct Bands {
        double split = 75.0;
    };
    // Where the application panel differs: its labels right-aligned, its values further right,
    // no Ping boxes and its list directly under the blocks.
    struct Looks {
        bool labelsRight = false;
        double valueLeft = 0.28;  // of the block's width
        bool valueBoxes = true;
        bool gridShift = true;
    };

    // The health dial of these panels, also the network panel's usage dials: 300 degrees on
    // white, a blue hand and centre without outlines, red below `split` and green above.
    static void SetUpDial(CTChart& chart, int series, double split);

    EsxFamilyPanel(Bands bands, Looks looks);
    ~EsxFamilyPanel();

    void SetSource(std::shared_ptr<ReportValueSource> source) { m_source = std::move(source); }
    const std::shared_ptr<ReportValueSource>& Source() const { return m_source; }
    // The panel's part of a load: `clear` empties its items before a walk, `makeJob` makes the
    // walk of a device.
    void SetLoad(std::function<void()> clear, std::function<PanelLoader::Job(CCommObj&)> makeJob) {
        m_clear = std::move(clear);
        m_makeJob = std::move(makeJob);
    }

    // ---- The panel's messages ----
    // Makes both gauges over the panel and attaches the loader; false when a gauge fails.
    bool OnCreate(CWnd& panel);
    // Stops the loader (bounded), then frees the gauges' series and the buffer.
    void OnDestroy();
    // The gauges and `grid` (may be null) placed for the panel's client; the panel invalidated.
    void LayoutChildren(CWnd& panel, CWnd* grid);
    // The whole paint of WM_PAINT; PaintNow paints at once through a window context.
    void OnPaint(CWnd& panel);
    void PaintNow(CWnd& panel);
    // Takes the loader's pieces and shows the source's boxes (ShowNotices); when the walk has
    // ended with them, runs a pending reload.
    void OnLoaderMessage(CWnd& panel);
    // Shows, on this thread, the boxes the source's reads left (TakeNotices).
    void ShowNotices();

    // ---- Loading ----
    // The start rule of a load (see above). `device` null does nothing but record it.
    void StartLoad(CWnd& panel, CCommObj* device);
    // The information block's texts for `device`: its node's name, target IP and type label.
    void RenewInfo(CCommObj& device);
    // The refresh command: the next StartLoad reloads the same device.
    void SetReload() { m_bReload = true; }
    bool Loading() const { return m_loader.Running(); }
    PanelLoader& Loader() { return m_loader; }
    CCommObj* Device() const { return m_pDevice; }
    const std::string& LogServer() const { return m_strLogServer; }
    // Health from the current node's children, onto both gauges; nothing without a current
    // device node or its object.
    void UpdateGauges();

    // ---- What the panel shows (also read by tests) ----
    void SetPing(double responseTime, double successRate) {
        m_dResponseTime = responseTime;
        m_dSuccessRate = successRate;
    }
    double ResponseTime() const { return m_dResponseTime; }
    double SuccessRate() const { return m_dSuccessRate; }
    const std::string& DeviceName() const { return m_strName; }
    const std::string& TargetIp() const { return m_strTargetIp; }
    const std::string& TypeLabel() const { return m_strTypeLabel; }
    std::string& IconKey() { return m_strIconKey; }
    int Health() const { return m_nHealth; }
    CTChart& HealthGauge() { return m_health; }
    CTChart& NumericGauge() { return m_numeric; }
    // The rows the information block paints: 3 without a target IP, else 4.
    int InfoRows() const { return m_strTargetIp.empty() ? 3 : 4; }

    // Writes the client area less the bar's width to `path` (the layout redrawn before and
    // after); false when it cannot be written.
    bool WritePicture(CWnd& panel, CWnd* grid, const std::string& path);

private:
    void CreateGauges(CWnd& panel);
    void Paint(CDSBufferDC& buffer, int width, int height);
    void RunPendingReload(CWnd& panel);

    Bands m_bands;
    Looks m_looks;
    std::shared_ptr<ReportValueSource> m_source;
    std::function<void()> m_clear;
    std::function<PanelLoader::Job(CCommObj&)> m_makeJob;
    CTChart m_health, m_numeric;
    CDSBackBuffer m_buffer;
    CCommObj* m_pDevice = nullptr;  // the data document's
    std::string m_strLogServer;
    std::string m_strName, m_strTargetIp, m_strTypeLabel, m_strIconKey;
    double m_dResponseTime = 0.0, m_dSuccessRate = 0.0;
    int m_nHealth = 0;
    bool m_bReload = false;
    PanelLoader m_loader;  // last: stopped before the members above go
};
