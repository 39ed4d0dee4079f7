// ExcelImportRequest: the operator imports devices and monitors from a workbook below a group or
// the root (the monitor tree's import row). The dialog is CInputExcelDlg, owned by the controls
// area.
#pragma once

#include <string>

struct ExcelImportRequest {
    // In: the group (or the root) the imported objects go below.
    std::string id;
};
