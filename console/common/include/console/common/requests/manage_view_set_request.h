// ManageViewSetRequest: the operator sets how management views show their devices (the
// columns, the state order and the display options every management view shares). The dialog
// is HqManageViewSetDlg (template 4061), owned by the administration area; it reads and stores
// its settings itself, so the request carries nothing. A nonzero result means the settings were
// stored and open views should reload them.
#pragma once

struct ManageViewSetRequest {};
