// DynControlItem: one entry of the monitor parameter dialog's help line: the control whose focus
// shows it, and the help and label texts shown as "label:help".
#pragma once

#include <string>

class CWnd;

struct DynControlItem {
    CWnd* m_pControl = nullptr;
    std::string m_strHelp;
    std::string m_strLabel;

    DynControlItem() = default;
    void Assign(CWnd* control, std::string help, std::string label) {
        m_pControl = control;
        m_strHelp = std::move(help);
        m_strLabel = std::move(label);
    }
};
