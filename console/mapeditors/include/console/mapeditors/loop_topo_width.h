// CLoopTopoWidth: the width rule of one map for the traffic kinds (template 4087): the lowest
// threshold (4134) and its width (4136), the middle threshold (4135) and its width (4137), the
// width above (4138), labelled by the kind (4141-4143: text 33606 input, 33876 output). A group
// map (text 33986) and a map without a rule (33455) are told and nothing is shown; the width
// kind is shown in CLookSetWhenByWidth (template 25828: 4134 threshold, 4136 width up to it,
// 4138 width above).
#pragma once

#include <functional>
#include <string>

#include "console/mapeditors/width_rule_form.h"
#include "skin/controls/ds_dialog.h"

class CLookSetWhenByWidth : public CDSDialog {
public:
    static constexpr UINT kTemplate = 25828;
    explicit CLookSetWhenByWidth(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}
    WidthRuleView m_view;
    BOOL OnInitDialog() override;
};

class CLoopTopoWidth : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4087;
    static constexpr int kTextInput = 33606;
    static constexpr int kTextOutput = 33876;
    static constexpr int kTextGroup = 33986;
    static constexpr int kTextNoRule = 33455;

    explicit CLoopTopoWidth(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    std::string m_strServer;
    std::string m_strMapId;
    WidthRuleView m_view;
    // Opens the width kind's display; modal CLookSetWhenByWidth unless a test sets another.
    std::function<void(const WidthRuleView&)> m_showBandwidthRule;

    // Reads the rule; true when this dialog is to be shown (a traffic kind).
    bool LoadRule();
    BOOL OnInitDialog() override;
};

// Reads the map's rule and shows the dialog that fits it (or the notice).
void ShowMapWidthRule(CWnd* owner, const std::string& server, const std::string& mapId);
