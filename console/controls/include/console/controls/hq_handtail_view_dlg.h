// HqHandtailViewDlg: the properties of a hand-tailored view (template 4060): its name, remark,
// the layout of its chart panels (codes 1..15) and its refresh interval (30, 60, 120, 180 or 300
// seconds). The owner sets the title (33636 to add, 33914 to edit) and the values, and on IDOK
// reads them back. An interval outside the list selects no item and stays as it is unless the
// operator picks one; an interval of 0 shows the 120-second item.
#pragma once

#include <array>
#include <string>

#include "platform/cstring.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class HqHandtailViewDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4060;
    static constexpr int kRemarkEdit = 4053;
    static constexpr int kNameEdit = 4054;
    static constexpr int kLayoutCombo = 4124;
    static constexpr int kIntervalCombo = 4125;
    static constexpr unsigned kAddTitle = 33636;
    static constexpr unsigned kEditTitle = 33914;
    static constexpr unsigned kAddText = 34430;
    static constexpr unsigned kSaveText = 33158;
    static constexpr unsigned kSecondsText = 229;
    static constexpr unsigned kMinutesText = 33242;
    static constexpr std::array<unsigned, 15> kLayoutTexts = {33260, 33142, 33008, 32883, 34795,
                                                              34540, 34424, 32882, 34664, 34539,
                                                              34299, 34171, 33904, 34902, 34538};
    static constexpr std::array<int, 5> kIntervals = {30, 60, 120, 180, 300};

    explicit HqHandtailViewDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // "%d %s": seconds under a minute, else whole minutes.
    static std::string IntervalText(int seconds);

    CString m_strRemark;
    CString m_strName;
    int m_nLayout = 5;
    int m_nInterval = 120;
    CString m_strTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnLayoutChanged();
    void OnIntervalChanged();
    DECLARE_MESSAGE_MAP()

    CDSComboBox m_cbLayout;
    CDSComboBox m_cbInterval;
};
