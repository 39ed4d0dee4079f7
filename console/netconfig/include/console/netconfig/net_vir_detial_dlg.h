// CNetVirDetialDlg: one configuration version in detail (template 21035): an image button
// (21066) showing the version's state dot in all four button states, the caption (21067, the
// version's time) and a multi-line text field (21068) with the detail text. The caller sets the
// three inputs, then runs it modally. Used by the version tab and the summary view.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"

class CNetVirDetialDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21035;
    static constexpr int kImageButton = 21066;
    static constexpr int kCaption = 21067;
    static constexpr int kDetailEdit = 21068;

    explicit CNetVirDetialDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    std::string m_strDetail;
    std::string m_strCaption;
    std::string m_strImageKey;
};
