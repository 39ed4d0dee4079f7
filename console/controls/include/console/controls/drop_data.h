// CDropData: one choice of a form field's list: the value stored, the text shown and the skin
// image key shown beside it (empty for none).
#pragma once

#include <string>

struct CDropData {
    std::string m_strValue;
    std::string m_strText;
    std::string m_strImage;
};
