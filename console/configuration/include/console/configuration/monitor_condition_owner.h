// What the threshold conditions page needs of the window that holds it: the monitor type's
// return values (the parameter combos' items and the display texts), and where its outcome is
// told. The monitor parameter dialog implements it; tests implement it to see what the page
// says.
#pragma once

#include <list>
#include <string>

#include "console/data/monitor_threshold.h"

class CMonitorConditionOwner {
public:
    virtual ~CMonitorConditionOwner() = default;
    // The type's return values; the list outlives the page.
    virtual const std::list<ReturnFieldDef>& GetReturnFields() const = 0;
    // A short outcome for the main frame's status bar (the default puts it there, when the
    // console has a main frame).
    virtual void ShowStatusText(const std::string& text);
    // A message box with an empty caption (the default goes through the console's notice box).
    virtual void ShowNotice(const std::string& text);

    // The two defaults, also for a page that has no owner.
    static void ShowStatusTextByDefault(const std::string& text);
    static void ShowNoticeByDefault(const std::string& text);
};
