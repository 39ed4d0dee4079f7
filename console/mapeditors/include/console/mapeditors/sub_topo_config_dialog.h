// CSubTopoConfigDialog: the choice of a map (template 266). The caller fills m_maps (not owned);
// every map but the main topology is offered in combo 1209 by its label, the first chosen when
// none is. OK takes the chosen map's id into m_strMapId; with none chosen text 33284 is shown and
// the dialog stays open.
#pragma once

#include <list>
#include <string>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CTopoly;

class CSubTopoConfigDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 266;
    static constexpr int kMapCombo = 1209;
    static constexpr int kTextNoMap = 33284;

    explicit CSubTopoConfigDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    std::string m_strMapId;
    std::list<CTopoly*> m_maps;
    CDSComboBox m_cbMaps;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
