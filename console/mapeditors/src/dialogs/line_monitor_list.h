// The monitor list the line dialogs lay under their monitor combo: its window with the device
// and monitor columns, and the rows of a line's stored monitors.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>

#include "platform/geometry.h"

class CDSListCtrl;
class CMonitorComboEx;
class CWnd;

// Creates `list` as child `id` of `parent` over `rect` (client coordinates), with the device
// (text 33718) and monitor (text 33575) columns, 250 wide each.
BOOL CreateLineMonitorList(CDSListCtrl& list, CWnd* parent, const CRect& rect, UINT id);

// For each of a line's stored monitor ids that `nameOf` still knows (in their order): a row with
// its name, the id checked in `combo`'s tree and kept in its ids, and the id appended to
// `chosen`. Ids `nameOf` answers nothing for are passed over.
using LineMonitorName = std::function<std::optional<std::string>(const std::string& id)>;
void ShowLineMonitors(CDSListCtrl& list, CMonitorComboEx& combo, const std::list<std::string>& ids,
                      const LineMonitorName& nameOf, std::list<std::string>& chosen);
