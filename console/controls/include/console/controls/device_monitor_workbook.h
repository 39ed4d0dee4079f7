// The device and monitor workbooks: the monitors or devices below a node of the monitor tree
// written one sheet per monitor type or device type, one column per input parameter, for the
// operator to edit and bring back with the Excel import (CInputExcelDlg), which reads the same
// layout with the same loaders.
//
// Monitor sheet: A1 text 33841 (the parent device), B1 33057 (id), C1 34353 (the monitor's
// name), then the type's input labels; a row per monitor. Device sheet: A1 33057, B1 33306
// (name), then the type's input properties; a row per device. The block under the header and
// rows is text ("@") and cleared first. Sheets are named by the type's label, made one the
// format takes and unique in the book with "%s_%d". A cell of a "combobox" shows the shown
// text of the choice whose value is stored (empty when none is), a password always "*****",
// an absent property nothing; every parameter keeps its own column.
//
// Everything runs on the user-interface thread; the monitor export reports its progress with
// 2061 (a text the receiver frees) to the window given.
#pragma once

#include <string>
#include <vector>

#include "console/controls/device_type_out.h"
#include "console/controls/monitor_type_list.h"
#include "platform/win_types.h"

class CCommObj;
class CControlWnd;
class TreeData;

namespace office {
class ExcelExport;
}

constexpr UINT kMsgExportProgress = 2061;

// 0 on a null node, when a monitor below it is missing from the document, or when the tree
// "PluginData" cannot be opened; 1 with the types' inputs loaded.
int BuildMonitorTypeList(CMonitorTypeList& list, TreeData* node);
int CollectMonitorTypes(CMonitorTypeList& list, TreeData* node);
// The inputs (PluginData <plug-in>\Input\<group>\<parameter>) and the label of one type.
void LoadMonitorTypeInputs(CMonitorType& type, void*& pluginDataKey);
// The device types' labels and input properties from "EntityTemplate", then the devices below
// `node` filed under their types. False (text 33950 shown) when the tree cannot be opened.
bool LoadEntityInputProperties(CDeviceTypeOutList& list, const std::vector<std::string>& types,
                               const std::string& server, TreeData* node);
void CollectDevices(CDeviceTypeOutList& list, TreeData* node);
void AddDeviceToType(CDeviceTypeOutList& list, CCommObj* object);

// Fills a new book and delivers it (excel_delivery.h); text 34175 (monitors) or 33671
// (devices) when it cannot be written.
void ExportMonitorsToExcel(CMonitorTypeList& list, HWND progress);
// True when the book was written, with the number of device rows in `written`.
bool ExportDevicesToExcel(CDeviceTypeOutList& list, int* written = nullptr);

struct DeviceExportRequest;
// The monitor tree's export of a group's devices: IDOK when the book was written (the request's
// `written` the rows), IDCANCEL when the templates or the book could not be (the text shown).
INT_PTR RunDeviceExport(HWND owner, DeviceExportRequest& request);

// The fills themselves. The monitor rows are written only when `rowsAllowed` (the ZQSE key
// lease of the export succeeded). Each answers the first sheet's name (the book's file name),
// and the device fill the number of device rows written.
std::string FillMonitorWorkbook(office::ExcelExport& book, CMonitorTypeList& list, HWND progress,
                                bool rowsAllowed);
std::string FillDeviceWorkbook(office::ExcelExport& book, CDeviceTypeOutList& list,
                               int* written = nullptr);

// The cell text of one parameter for one object, as described above.
std::string WorkbookCellValue(const CControlWnd& field, CCommObj& object);
// The sheet name for `label`: the format's rules, then "%s_%d" with the first n whose name is
// not in `used` (compared case-blind, as sheet names are); the name is added to `used`.
std::string UniqueSheetName(const std::string& label, std::vector<std::string>& used);
