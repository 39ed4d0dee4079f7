// CTopoLinConfDialog: an IP line of the topology (template 188): its two ends, each a device box
// of the editor's chart (combos 1203 and 1068, devices by "name(address)", sorted) and one of the
// device's interfaces (1067 and 1069, from its "Auto\Interfaces" entries, else its network
// cards; always the entry text 33998, number 0, last), the monitors it depends on (combo tree 4125
// and the list below it) and, when editing, its bandwidth in Mbit/s (edit 1204). An interface
// that another IP line of the server uses is refused (text 33033) unless reuse is checked (4007).
// The dialog writes nothing: the caller reads the members after OK.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "console/maps/ip_line.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopoDevObj;
class CTopoFormView;

class CTopoLinConfDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 188;
    static constexpr int kSourceCombo = 1203;
    static constexpr int kSourceInterface = 1067;
    static constexpr int kDestinationCombo = 1068;
    static constexpr int kDestinationInterface = 1069;
    static constexpr int kMonitorCombo = 4125;
    static constexpr int kBandwidthEdit = 1204;
    static constexpr int kBandwidthLabel = 1205;
    static constexpr int kReuseCheck = 4007;
    static constexpr int kMonitorList = 1000;
    static constexpr int kTextEdit = 33158;
    static constexpr int kTextAdd = 34430;
    static constexpr int kTextDeviceColumn = 33718;
    static constexpr int kTextMonitorColumn = 33575;
    static constexpr int kTextHub = 33780;
    static constexpr int kTextNoInterface = 33998;
    static constexpr int kTextNoDevice = 33034;
    static constexpr int kTextNoInterfaceChosen = 34562;
    static constexpr int kTextSameEnds = 33169;
    static constexpr int kTextInterfaceUsed = 33033;
    static constexpr int kTextChooseMonitors = 33217;

    explicit CTopoLinConfDialog(CWnd* parent = nullptr);
    ~CTopoLinConfDialog() override;

    CIpLine* m_pCurrentLine = nullptr;
    CTopoFormView* m_pEditor = nullptr;
    std::string m_strSrcKey;
    int m_nSrcIf = 0;
    std::string m_strDestKey;
    int m_nDestIf = 0;
    CString m_strBandwidth = "100";
    int m_bReuse = 0;
    int m_bEditMode = 1;
    std::list<std::string> m_monitors;

    // Bits per second of a bandwidth text in Mbit/s: its decimal reading x 1,000,000, truncated;
    // 0 for a text that is no non-negative number, and at most the largest 64-bit value.
    static std::int64_t BandwidthBits(const std::string& text);
    // "%f" of bits per second / 1,000,000.
    static std::string BandwidthText(std::int64_t bits);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CDSComboBox m_cbSource;
    CDSComboBox m_cbSourceIf;
    CDSComboBox m_cbDestination;
    CDSComboBox m_cbDestinationIf;
    CMonitorComboEx m_cbMonitors;
    CDSListCtrl m_lcMonitors;
    // "%s_%d" of every interface other IP lines use.
    std::list<std::string> m_usedInterfaces;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void FillInterfaceCombo(CDSComboBox& device, CDSComboBox& interfaces);
    void OnEndAChanged();
    void OnEndBChanged();
    LRESULT OnMonitorsChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void RefillMonitorTree();
    void SelectNode(CDSComboBox& combo, const std::string& key);
    static CTopoDevObj* NodeOf(const CDSComboBox& combo);
    static void SelectData(CDSComboBox& combo, int data);

    CIpLineList m_lines;
};
