// CConditionStruct: one condition row of the threshold page: its position within its level, its
// controls (the page owns them; the row only points at them) and whether it is shown.
#pragma once

class CDSComboBox;
class CDSEdit;

struct CConditionStruct {
    int m_nIndex = 0;  // 0 to 3 within its level
    CDSComboBox* m_pParam = nullptr;
    CDSComboBox* m_pOperator = nullptr;
    CDSEdit* m_pValue = nullptr;
    CDSComboBox* m_pRelation = nullptr;  // none for row 0
    int m_bShown = 1;                    // shown rows take part in reading; always rows 0 to n-1
};
