// CSelHandtailor (template 4059): sets up one tailored chart window: the monitor (picked in the
// monitor tree of field 4049), one of its output parameters (4002), the time span (4004), the
// series colour (button 4052, sample beside it), the pre-read switch (4007) and a title prefix
// (21038). Hosts fill it from a layout, run it and copy it back on OK (RunOver); the dialog
// writes nothing to the tree of keys.
//
// The parameter list holds the picked monitor's output definitions: the plug-in's (way 1) or
// those its latest record gives (other ways). The plug-in's belong to the plug-in data cache;
// the record's are the dialog's own until the next fill. Item 0 of an edit is the current label
// without a definition: OK on it keeps the layout's parameter. OK refuses an empty parameter
// (33845) and a parameter stored as "text" (33935).
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "colorpicker/drop_color_button.h"
#include "console/controls/monitor_combo_ex.h"
#include "console/core/child_chart_data.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_static.h"

class CReturn;

class CSelHandtailor : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4059;
    static constexpr int kMonitorField = 4049;
    static constexpr int kWindowNumber = 4050;
    static constexpr int kParameterList = 4002;
    static constexpr int kSpanList = 4004;
    static constexpr int kPreRead = 4007;
    static constexpr int kColourLabel = 4129;
    static constexpr int kColourButton = 4052;
    static constexpr int kTitleEdit = 21038;
    static constexpr int kNoMonitorText = 33143;
    static constexpr int kNoUnitText = 105;
    static constexpr int kAddText = 34430;
    static constexpr int kEditText = 33158;
    // The time spans, codes 0 to 4.
    static constexpr int kSpan1HourText = 34444;
    static constexpr int kSpan2HoursText = 34324;
    static constexpr int kSpan4HoursText = 34072;
    static constexpr int kSpan12HoursText = 34200;
    static constexpr int kSpan24HoursText = 33786;
    static constexpr int kTreeTopText = 33393;
    static constexpr int kNoParameterText = 33845;
    static constexpr int kTextParameterText = 33935;
    static constexpr int kMoreColoursText = 34659;
    static constexpr COLORREF kSampleEdge = RGB(115, 187, 222);

    // Where the dialog gets what it shows and asks.
    struct Source {
        CMonitorComboEx::Source tree;
        // A monitor's output definitions: `lent` for definitions owned elsewhere, `made` for
        // definitions made for the dialog. Nothing for a monitor the document lacks.
        std::function<void(const std::string& monitorId, std::list<CReturn*>& lent,
                           std::vector<std::unique_ptr<CReturn>>& made)>
            returns;
        // A label as the plug-in label cache translates it.
        std::function<std::string(const std::string& label)> translate;
        // The stored data type of a monitor's parameter; empty when not found.
        std::function<std::string(const std::string& monitorId, const std::string& field)> dataType;
        // The colour dialog behind the colour palette's "more colours", opened on `colour`
        // (black); true and the choice on OK. None hides that row.
        std::function<bool(COLORREF& colour)> chooseColour;
        // A notice (text, empty caption, type 0).
        std::function<void(const std::string& text)> notice;
    };
    static Source DocumentSource();

    explicit CSelHandtailor(CWnd* parent, Source source = DocumentSource());
    ~CSelHandtailor() override;

    // Fills the members from `values` (add mode when it has neither monitor nor parameter, else
    // edit mode), runs the dialog for window `windowNumber` and, on IDOK, copies the members back
    // (ShowLabel2 from the title, else ShowLabel; an add also sets TChartType 1). IDOK or
    // IDCANCEL.
    int RunOver(int windowNumber, CHandtaillor& values);

    BOOL OnInitDialog() override;

    // Empties the parameter list and fills it with the monitor's definitions.
    void FillParameterList(const std::string& monitorId);
    // A monitor picked in the field (its id; empty when the field closed without one).
    void OnMonitorPicked(const std::string& monitorId);
    // The sample rectangle beside the colour button, in client coordinates.
    CRect SampleRect();

    CString m_monitorId;
    CString m_field;
    CString m_fieldLabel;
    CString m_dataType;
    CString m_unit;
    CString m_showLabel;
    CString m_title;
    CString m_unitVar;
    std::int32_t m_color = 255;
    int m_windowNumber = 0;
    int m_preRead = 1;
    int m_timeSpan = 0;
    bool m_addMode = true;
    std::list<CReturn*> m_returns;

    CMonitorComboEx m_cbMonitor;
    CDSComboBox m_cbParameter;
    CDSComboBox m_cbSpan;
    CDSStatic m_stColour;
    CFODropColorButton m_btColour;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnPaint();
    LRESULT OnMonitorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    Source m_source;
    std::vector<std::unique_ptr<CReturn>> m_made;
};
