// CTopNDeivceDetailView: centre page 122, one TopN device report definition computed for a time
// range and shown as a list: the devices (at most the definition's count) in ranking order and,
// for every indicator in the order of its number, one column per monitor of its type (numbered
// when a device has several). The ranges: today and yesterday (calendar days of the local zone),
// the last three and seven days, or a range of the operator's choice; then the list is exported
// to Excel or to a text file.
//
// 0x7ED (lParam the definition) makes a definition current (another one empties the list);
// 0x101 sets the title from it; a range command computes. The definition belongs to the
// document's CTopNDeivceData. A computation runs on a worker thread while the page waits,
// handling its messages: the worker reads a copy of the definition, so nothing it reads can be
// freed under it, skips devices and monitors the document or the plug-in data lack, and posts
// 0x833 at its end, when the page rebuilds its list. A range command while one runs is ignored.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/reports/topndevice/topn_device_item.h"
#include "console/reports/topndevice/topn_device_sample.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopNDeivceDetailView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CTopNDeivceDetailView)
public:
    static constexpr int kPageCode = 122;
    static constexpr UINT kListId = 900;
    static constexpr UINT kShowMessage = 0x7ED;
    static constexpr UINT kTitleMessage = 0x101;
    static constexpr UINT kDoneMessage = 0x833;
    enum Command : UINT {
        kCmdToday = 361,
        kCmdYesterday = 362,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdCustom = 366,
        kCmdExcel = 344,
        kCmdText = 277,
        kCmdTodayAlias = 1026,
        kCmdYesterdayAlias = 1027,
        kCmdThreeDaysAlias = 1028,
        kCmdSevenDaysAlias = 1029,
        kCmdCompute = 1036,
    };
    static constexpr int kDeviceColumnText = 34535;
    static constexpr int kNothingToExportText = 34557;
    static constexpr int kNoRowsText = 34506;
    static constexpr int kTextFilterText = 34799;
    static constexpr int kExportedText = 33265;

    CTopNDeivceDetailView();
    ~CTopNDeivceDetailView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) ------------------------------------------------------
    std::function<std::int64_t()> m_now;
    // The time-range dialog: IDOK with the four times filled.
    std::function<INT_PTR(std::int64_t times[4])> m_chooseRange;
    // The text file's path from a save dialog; false when cancelled.
    std::function<bool(std::string& path)> m_chooseTextPath;
    std::function<void(const std::string& text)> m_tell;

    void ShowDefinition(TopNDeviceItem* definition);
    // Runs a command; false for one the page does not know.
    bool RunCommand(UINT command);
    // Computes the current range (waits for the worker, handling messages).
    void Compute();

    // Shows a computation's samples (ranked) of `computed`, the copy of the definition their
    // values point into, as the end of a computation does.
    void ShowComputed(std::unique_ptr<TopNDeviceItem> computed,
                      std::vector<std::unique_ptr<TopNDeviceSample>> samples);

    TopNDeviceItem* Definition() const { return m_pDefinition; }
    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<TopNDeviceSample>>& Samples() const { return m_samples; }
    int Computations() const { return m_nComputations; }
    std::int64_t m_begin = 0;
    std::int64_t m_end = 0;

    void RecalcTitleLayout() override;
    void UpdateToolbarForTab() override {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShowDefinition(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTitle(WPARAM wParam, LPARAM lParam);
    LRESULT OnComputed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildList();
    void ExportText();

    CDSListCtrl m_list;
    TopNDeviceItem* m_pDefinition = nullptr;
    // The copy the last computation ran on: the samples' values point at its indicators.
    std::unique_ptr<TopNDeviceItem> m_computed;
    std::vector<std::unique_ptr<TopNDeviceSample>> m_samples;
    std::atomic<bool> m_bComputing{false};
    int m_nComputations = 0;
};

// A copy of a definition (its indicators copied too).
std::unique_ptr<TopNDeviceItem> CopyTopNDeviceItem(const TopNDeviceItem& item);
// The samples of `definition` for the range, from the data document's devices and their
// monitors' records (what the page's worker runs), ranked.
std::vector<std::unique_ptr<TopNDeviceSample>> ComputeTopNDeviceSamples(
    const TopNDeviceItem& definition, std::int64_t begin, std::int64_t end);
