// CHqMonitorDesView: the monitor description panel, the only tab of the device detail page's
// bottom pane (window 105). Eight labelled lines about the application state's current monitor
// (see CHqTextPanel for drawing, hover, select-all and copy): its id (only while the console
// shows ids), name, latest values, the error and warning threshold conditions, how long it has
// been in its state, which kinds of alert actions cover it, and the fault-disposal advice, which
// keeps its own line breaks. The page posts kShowMonitorMessage whenever the monitor changes.
//
// While the document is still loading its objects every line reads text 33764 until the next
// message after the load. A read-only multi-line rich edit (control 900) is created over the
// client rectangle at creation and never filled. User-interface thread only.
#pragma once

#include <array>
#include <string>

#include "console/pages/node/hq_text_panel.h"

struct TreeData;

class CHqMonitorDesView : public CHqTextPanel {
    DECLARE_DYNAMIC(CHqMonitorDesView)
public:
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr int kLineCount = 8;
    static constexpr int kEditId = 900;
    static constexpr int kCopyTextId = 208;
    static constexpr int kLoadingText = 33764;
    static constexpr int kNoActionText = 226;  // the alert summary's text for no action

    // The lines, in painting order.
    enum Line {
        kTitleLine = 0,
        kNameLine,
        kValuesLine,
        kFirstThresholdLine,
        kSecondThresholdLine,
        kDurationLine,
        kAlertKindsLine,
        kFaultDisposalLine,
    };
    // Painted labels.
    static constexpr int kTitleLabel = 34101;
    static constexpr int kNameLabel = 33072;
    static constexpr int kValuesLabel = 34840;
    static constexpr int kFirstThresholdLabel = 34470;
    static constexpr int kSecondThresholdLabel = 34356;
    static constexpr int kDurationLabel = 34720;
    static constexpr int kAlertKindsLabel = 34719;
    static constexpr int kFaultDisposalLabel = 34355;
    // Copy labels.
    static constexpr int kTitleCopyLabel = 34240;
    static constexpr int kNameCopyLabel = 34051;
    static constexpr int kValuesCopyLabel = 34809;
    static constexpr int kFirstThresholdCopyLabel = 33067;
    static constexpr int kSecondThresholdCopyLabel = 32936;
    static constexpr int kDurationCopyLabel = 33969;
    static constexpr int kAlertKindsCopyLabel = 33318;
    static constexpr int kFaultDisposalCopyLabel = 33564;

    CHqMonitorDesView();
    ~CHqMonitorDesView() override;

    // The kinds of alert actions covering the monitor: e-mail, SMS, sound and script, each once,
    // in that order; empty when no covering rule sets any of them off.
    static std::string BuildAlertKindsText(TreeData* monitor);
    // The text of the painted or copy label of a line.
    static std::string PaintedLabel(int line);
    static std::string CopyLabel(int line);

    const std::string& GetLineText(int line) const;
    bool IsTitleShown() const { return m_bShowTitle; }
    HWND GetEditWindow() const { return m_hEdit; }

    std::string BuildCopyText() const override;

protected:
    std::string CopyItemText() const override;
    int PaintLines(CDSBufferDC& buffer, CRect& label, CRect& value) override;
    // A value with line breaks takes one further line per CR LF; others wrap by their width.
    int ExtraLines(const std::string& text, int textWidth, int roomWidth) const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillFromMonitor(TreeData& node);

    std::array<std::string, kLineCount> m_texts;
    bool m_bShowTitle = false;
    HWND m_hEdit = nullptr;
};
