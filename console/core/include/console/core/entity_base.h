// One entity template as the console draws it: the name it is cached under (a built-in kind
// such as "Switch", or the key path below EntityTemplate joined by backslashes), the skin key of
// its icon ("COMMON" when the template names none) and its type label (empty when none).
#pragma once

#include "platform/cstring.h"

class CEntityBase {
public:
    CEntityBase() = default;
    CEntityBase(CString name, CString icon, CString label)
        : m_strName(std::move(name)), m_strIcon(std::move(icon)), m_strLabel(std::move(label)) {}

    CString m_strName;
    CString m_strIcon;
    CString m_strLabel;
};
