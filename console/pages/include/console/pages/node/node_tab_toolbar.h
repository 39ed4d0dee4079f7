// A tab window that publishes the command bar of its own state (the group detail view: the bar
// of its selected row). The group page asks the window of its detail tab through this interface
// when that tab is shown; a window without it (a bare tab) publishes nothing.
#pragma once

class CNodeTabToolbar {
public:
    virtual ~CNodeTabToolbar() = default;
    // Sets and shows the command bar for the window's current selection.
    virtual void UpdateTabToolbar() = 0;
};
