// CModifyFrequency (template 4071, command 61217): one polling interval, in minutes, for many
// monitors at once. A tick tree of the monitors (all kinds, or one kind chosen in the combo),
// the interval from a slider of 1..600 minutes; the save sends "BatchModifyFrequnce" with a
// BatchParamRecord, and once the server accepted it updates the console's monitors and tells
// their task servers ("MONITOR:UPDATE"). The dialog stays open after a save; 4001 closes it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "console/configuration/batch_dialog_source.h"
#include "console/configuration/batch_param_record.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/controls/ds_tree_ctrl.h"

class CModifyFrequency : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4071;
    static constexpr UINT kCommand = 61217;
    static constexpr int kKindCombo = 4071;
    static constexpr int kSlider = 4103;
    static constexpr int kMinutesLabel = 4075;
    static constexpr int kSave = 4074;
    static constexpr int kClose = 4001;
    static constexpr int kTextAllKinds = 33537;
    static constexpr int kTextMinutes = 33078;
    static constexpr int kTextNothingTicked = 34688;
    static constexpr int kMinMinutes = 1, kMaxMinutes = 600, kStartMinutes = 5, kPageStep = 50;

    struct MonitorInfo {
        std::string plugin;
        std::string label;
    };

    CModifyFrequency();
    explicit CModifyFrequency(BatchDialogSource source);
    ~CModifyFrequency() override = default;

    BOOL OnInitDialog() override;

    // The slider's next position for a scroll code (1..600; page steps of 50 only while the
    // result stays inside, other codes keep it).
    static int NextSliderPosition(UINT code, int position, int thumb);
    // The record of a save of `minutes` for the ids.
    static BatchParamRecord MakeRecord(int minutes, const std::list<std::string>& ids);

    CDSTreeCtrl m_tree;
    CDSComboBox m_cbKind;
    CDSScrollBar m_slider;
    std::string m_strKindFilter;
    std::vector<MonitorInfo> m_kinds;
    std::string m_strLastComboText;
    std::list<std::string> m_ids;  // the ticked monitors of the last save
    int m_nMinutes = kStartMinutes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKindChanged();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnSave();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void CollectMonitorKinds(TreeData* node);
    void LoadKindLabels();
    void RebuildTree();
    void ShowMinutes(int minutes);

    BatchDialogSource m_source;
};
