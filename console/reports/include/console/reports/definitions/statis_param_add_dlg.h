// CStatisParamAddDlg (template 4130), opened by StatisParamRequest: one parameter (curve) of a
// report: a monitor (the drop tree 4049), one of its output definitions (4002, every type), a
// scale (4003, 0.0000001 to 10000000, "1" at first) and, in edit and network-interface mode, a
// colour (the drop-down colour button 4052).
//
// Add mode bound to a page: each OK fills the request and sends kStatisParamChosenMessage to
// the page (lParam the request) and the dialog stays open; Cancel closes it. Unbound, and in
// the other modes, OK closes with IDOK. OK without a chosen parameter shows 33845 (except in
// network-interface mode, which checks nothing: a dialog closed without a pick gives back the
// monitor it was given). The request changes only on an OK.
//
// The list's definitions are the plug-in's (lent) or the monitor's latest record's (the
// dialog's own until it ends).
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "colorpicker/drop_color_button.h"
#include "console/common/requests/statis_param_request.h"
#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CReturn;

class CStatisParamAddDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4130;
    static constexpr int kMonitorField = 4049;
    static constexpr int kParameterList = 4002;
    static constexpr int kScaleList = 4003;
    static constexpr int kParameterLabel = 4014;
    static constexpr int kScaleLabel = 4015;
    static constexpr int kColourLabel = 4129;
    static constexpr int kColourButton = 4052;
    static constexpr int kNoParameterText = 33845;
    static constexpr int kEditOkText = 34658;
    static constexpr int kMoreColoursText = 34659;
    static constexpr const char* kScales[15] = {
        "0.0000001", "0.000001", "0.00001", "0.0001", "0.001",  "0.01",    "0.1",     "1",
        "10",        "100",      "1000",    "10000",  "100000", "1000000", "10000000"};
    static constexpr int kScaleOne = 7;

    struct Source {
        CMonitorComboEx::Source tree;
        // A monitor's output definitions (monitor_returns.h by default).
        std::function<void(const std::string& monitorId, std::list<CReturn*>& lent,
                           std::vector<std::unique_ptr<CReturn>>& made)>
            returns;
        std::function<std::string(const std::string& label)> translate;
        std::function<void(const std::string& text)> notice;
        // The colour dialog behind the palette's "more colours"; none hides that row.
        std::function<bool(COLORREF& colour)> moreColours;
    };
    static Source DocumentSource();

    explicit CStatisParamAddDlg(StatisParamRequest& request, Source source = DocumentSource());
    ~CStatisParamAddDlg() override;

    BOOL OnInitDialog() override;

    // Empties the parameter list and fills it with the monitor's definitions; selects the first
    // when `selectFirst`.
    void FillParameterList(const std::string& monitorId, bool selectFirst);

    CMonitorComboEx m_cbMonitor;
    CDSComboBox m_cbParameter;
    CDSComboBox m_cbScale;
    CFODropColorButton m_btColour;
    std::list<CReturn*> m_returns;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnMonitorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LayOutNetworkInterfaceMode();
    // The definition of the selected parameter item; null for none.
    CReturn* SelectedDefinition() const;

    StatisParamRequest& m_request;
    Source m_source;
    std::vector<std::unique_ptr<CReturn>> m_made;
};
