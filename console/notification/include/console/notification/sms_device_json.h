// An SMS modem or sending library on the wire is the console's named item list: the one class
// serves under both names.
#pragma once

#include "console/data/named_item_list.h"

using SmsDeviceJson = NamedItemList;
