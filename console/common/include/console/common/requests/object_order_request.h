// ObjectOrderRequest: the operator puts a list of objects in a new order (the monitor tree's
// custom order of a node's children, the group pages). The dialog is CObjListDlg, owned by the
// configuration area.
#pragma once

#include <vector>

#include "console/data/property_value.h"

struct ObjectOrderRequest {
    // In and out: one entry per object, its name in m_strText (shown), its id in m_strValue
    // (identity). After IDOK the entries are in the order the operator left; after any other
    // result they are as they came.
    std::vector<PropertyValue> entries;
};
