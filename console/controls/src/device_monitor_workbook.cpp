#include "console/controls/device_monitor_workbook.h"

#include <strings.h>

#include <list>

#include "arborstore/arborstore.h"
#include "console/common/requests/device_export_request.h"
#include "console/controls/control_wnd.h"
#include "console/controls/excel_column_name.h"
#include "console/controls/excel_delivery.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/plugin_label_cache.h"
#include "outside_office/excel_export.h"
#include "platform/window.h"

namespace {

constexpr int kTextDeviceHeader = 33841;
constexpr int kTextIdHeader = 33057;
constexpr int kTextMonitorHeader = 34353;
constexpr int kTextNameHeader = 33306;
constexpr int kTextMonitorsExcelMissing = 34175;
constexpr int kTextDevicesExcelMissing = 33671;
constexpr int kTextNoEntityTemplate = 33950;
constexpr const char* kPasswordMark = "*****";

// A key handle that holds no key yet.
void* NoTreeKey() { return reinterpret_cast<void*>(-1); }

CHqDataDocoment* WorkbookDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* FindObject(const std::string& id) {
    CHqDataDocoment* document = WorkbookDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

void SendProgress(HWND progress, const std::string& text) {
    if (progress == nullptr || !::IsWindow(progress)) return;
    char* handed = NewHandedText(text);
    ::SendMessage(progress, kMsgExportProgress, 0, reinterpret_cast<LPARAM>(handed));
}

// The sub-keys of the key handle's key, in the order the store lists them.
std::list<std::string> SubKeysOf(void*& key) {
    std::list<std::string> names;
    if (ARB_SelectSubKeys(key, names) != 1) names.clear();
    return names;
}

// The text property of the key at `path`, when the key exists.
bool KeyLabel(void*& key, const std::string& path, std::string& label) {
    if (ARB_ReopenSubKey(key, path, 8) != 1) return false;
    vorn::VariableData value;
    label = ARB_GetKeyProperty(key, "zqlabel", value) == 1 && value.GetString() != nullptr
                ? value.GetString()
                : "";
    return true;
}

office::ExcelSheet* NamedSheet(office::ExcelExport& book, const std::string& label,
                               std::vector<std::string>& used) {
    office::ExcelSheet* sheet = book.Add();
    const std::string name = UniqueSheetName(label, used);
    if (!name.empty()) sheet->SetName(name);
    return sheet;
}

void RemoveDefaultSheets(office::ExcelExport& book) {
    for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) book.Delete(name);
}

}  // namespace

std::string UniqueSheetName(const std::string& label, std::vector<std::string>& used) {
    auto taken = [&](const std::string& name) {
        for (const auto& other : used)
            if (strcasecmp(other.c_str(), name.c_str()) == 0) return true;
        return false;
    };
    const std::string base = office::ExcelSheetName(label);
    if (base.empty()) return {};
    std::string name = base;
    for (int n = 1; taken(name); ++n) {
        // The suffix always fits: the label gives way to it.
        const std::string suffix = "_" + std::to_string(n);
        name = office::ExcelSheetName(base, static_cast<int>(suffix.size())) + suffix;
    }
    used.push_back(name);
    return name;
}

std::string WorkbookCellValue(const CControlWnd& field, CCommObj& object) {
    std::string value;
    if (!object.GetPropValueText(field.m_strName, value)) return {};
    if (field.m_strControlType == "combobox") {
        for (const CDropData* choice : field.m_listChoices)
            if (choice->m_strValue == value) return choice->m_strText;
        return {};
    }
    if (field.m_strControlType == "passwordtextbox") return kPasswordMark;
    return value;
}

int CollectMonitorTypes(CMonitorTypeList& list, TreeData* node) {
    if (node == nullptr) return 0;
    // Iterative depth first in child order: trees can be deep.
    std::vector<TreeData*> pending{node};
    while (!pending.empty()) {
        TreeData* current = pending.back();
        pending.pop_back();
        if (current->m_nType != TreeData::kKindMonitor) {
            std::list<TreeData*> children;
            TreeData::CopyChildren(current, children);
            for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
            continue;
        }
        CCommObj* monitor = FindObject(current->GetId().GetString());
        if (monitor == nullptr) return 0;  // one missing monitor fails the whole collection
        std::string plugin;
        if (!monitor->GetPluginName(plugin)) continue;
        CMonitorType* type = list.Find(plugin);
        if (type == nullptr) type = &list.Append(plugin);
        type->m_monitors.push_back(monitor);
    }
    return 1;
}

void LoadMonitorTypeInputs(CMonitorType& type, void*& pluginDataKey) {
    const std::string input = type.m_strName + "\\Input";
    if (ARB_ReopenSubKey(pluginDataKey, input, 8) == 1) {
        for (const std::string& group : SubKeysOf(pluginDataKey)) {
            const std::string groupPath = input + "\\" + group;
            if (ARB_ReopenSubKey(pluginDataKey, groupPath, 8) != 1) continue;
            for (const std::string& parameter : SubKeysOf(pluginDataKey)) {
                auto* field = new CControlWnd();
                void* key = NoTreeKey();
                field->LoadTemplate(key, (groupPath + "\\" + parameter).c_str(), "PluginData");
                ARB_CloseARBHandle(key);
                type.m_inputFields.push_back(field);
            }
        }
    }
    std::string label;
    if (KeyLabel(pluginDataKey, type.m_strName, label)) type.m_strLabel = label;
}

int BuildMonitorTypeList(CMonitorTypeList& list, TreeData* node) {
    if (node == nullptr || CollectMonitorTypes(list, node) == 0) return 0;
    void* key = NoTreeKey();
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        return 0;
    }
    for (auto& type : list.Types()) LoadMonitorTypeInputs(*type, key);
    ARB_CloseARBHandle(key);
    return 1;
}

void AddDeviceToType(CDeviceTypeOutList& list, CCommObj* object) {
    std::string type;
    if (object == nullptr || !object->GetDeviceTypeString(type)) return;
    for (auto& record : list)
        if (record->m_strTypeName == type) record->m_devices.push_back(object);
}

void CollectDevices(CDeviceTypeOutList& list, TreeData* node) {
    if (node == nullptr) return;
    std::vector<TreeData*> pending{node};
    while (!pending.empty()) {
        TreeData* current = pending.back();
        pending.pop_back();
        std::list<TreeData*> children;
        TreeData::CopyChildren(current, children);
        std::vector<TreeData*> groups;
        for (TreeData* child : children) {
            CCommObj* object = FindObject(child->GetId().GetString());
            if (object == nullptr) continue;
            if (object->m_nType == TreeData::kKindGroup)
                groups.push_back(child);
            else if (object->m_nType == TreeData::kKindDevice)
                AddDeviceToType(list, object);
        }
        // Child order: the first group's devices come before the second's.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) pending.push_back(*it);
    }
}

bool LoadEntityInputProperties(CDeviceTypeOutList& list, const std::vector<std::string>& types,
                               const std::string&, TreeData* node) {
    void* key = NoTreeKey();
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        ShowNoticeBox(GetDataHost().LoadText(kTextNoEntityTemplate));
        return false;
    }
    for (const std::string& typeName : types) {
        auto record = std::make_unique<CDeviceTypeOut>(typeName);
        std::vector<std::string> pieces;
        std::size_t at = 0;
        while (at <= typeName.size()) {
            std::size_t slash = typeName.find('\\', at);
            if (slash == std::string::npos) slash = typeName.size();
            if (slash > at) pieces.push_back(typeName.substr(at, slash - at));
            at = slash + 1;
        }
        std::string path = pieces.empty() ? std::string() : pieces[0];
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            path += "\\" + pieces[i];
            std::string label;
            if (KeyLabel(key, path, label))
                record->m_strLabel =
                    CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), label);
            const std::string inputs = path + "\\Property\\InputProperty";
            if (ARB_ReopenSubKey(key, inputs, 8) != 1) continue;
            bool first = true;
            for (const std::string& name : SubKeysOf(key)) {
                auto* field = new CControlWnd();
                void* fieldKey = NoTreeKey();
                field->LoadTemplate(fieldKey, (inputs + "\\" + name).c_str(), "EntityTemplate");
                ARB_CloseARBHandle(fieldKey);
                if (first) record->m_strFirstKey = field->m_strName;
                first = false;
                record->m_inputs.push_back(field);
            }
        }
        list.push_back(std::move(record));
    }
    ARB_CloseARBHandle(key);
    CollectDevices(list, node);
    return true;
}

std::string FillMonitorWorkbook(office::ExcelExport& book, CMonitorTypeList& list, HWND progress,
                                bool rowsAllowed) {
    std::vector<std::string> used{"Sheet1", "Sheet2", "Sheet3"};
    std::string first;
    CHqDataDocoment* document = WorkbookDocument();
    CDataHost& host = GetDataHost();
    for (auto& type : list.Types()) {
        office::ExcelSheet* sheet = NamedSheet(book, type->m_strLabel, used);
        if (first.empty()) first = sheet->Name();
        SendProgress(progress, "export " + sheet->Name() + " ...\r\n");
        const int inputs = static_cast<int>(type->m_inputFields.size());
        const int lastRow = static_cast<int>(type->m_monitors.size()) + 3;
        sheet->SetTextFormat(1, 1, lastRow, inputs + 14);
        sheet->ClearBlock(1, 1, lastRow, inputs + 14);
        sheet->SetCell(1, 1, host.LoadText(kTextDeviceHeader));
        sheet->SetCell(1, 2, host.LoadText(kTextIdHeader));
        sheet->SetCell(1, 3, host.LoadText(kTextMonitorHeader));
        for (int i = 0; i < inputs; ++i)
            sheet->SetCell(1, 4 + i, type->m_inputFields[i]->m_strLabel);
        if (!rowsAllowed || document == nullptr) continue;
        int row = 2;
        for (CCommObj* monitor : type->m_monitors) {
            TreeData* node = nullptr;
            const std::string id = monitor->m_strId.str();
            if (document->FindTreeData(id, node) != 0 || node == nullptr ||
                node->m_pParent == nullptr)
                continue;
            if (node->m_pParent->m_nType == TreeData::kKindDevice) {
                const std::string device = static_cast<const char*>(node->m_pParent->GetName());
                sheet->SetCell(row, 1, device);
                SendProgress(progress, "export " + device + " - " +
                                           static_cast<const char*>(node->GetName()) + " ...\r\n");
            }
            sheet->SetCell(row, 2, id);
            sheet->SetCell(row, 3, static_cast<const char*>(node->GetName()));
            for (int i = 0; i < inputs; ++i)
                sheet->SetCell(row, 4 + i, WorkbookCellValue(*type->m_inputFields[i], *monitor));
            ++row;
        }
    }
    SendProgress(progress, "\r\nexport complete!!!\r\n");
    RemoveDefaultSheets(book);
    return first.empty() ? book.Item(1)->Name() : first;
}

std::string FillDeviceWorkbook(office::ExcelExport& book, CDeviceTypeOutList& list, int* written) {
    std::vector<std::string> used{"Sheet1", "Sheet2", "Sheet3"};
    std::string first;
    int devices = 0;
    CDataHost& host = GetDataHost();
    for (auto& type : list) {
        office::ExcelSheet* sheet = NamedSheet(book, type->m_strLabel, used);
        if (first.empty()) first = sheet->Name();
        const int inputs = static_cast<int>(type->m_inputs.size());
        const int lastRow = static_cast<int>(type->m_devices.size()) + 3;
        sheet->SetTextFormat(1, 1, lastRow, inputs + 4);
        sheet->ClearBlock(1, 1, lastRow, inputs + 4);
        sheet->SetCell(1, 1, host.LoadText(kTextIdHeader));
        sheet->SetCell(1, 2, host.LoadText(kTextNameHeader));
        for (int i = 0; i < inputs; ++i) sheet->SetCell(1, 3 + i, type->m_inputs[i]->m_strLabel);
        int row = 2;
        for (CCommObj* device : type->m_devices) {
            sheet->SetCell(row, 1, device->m_strId.str());
            sheet->SetCell(row, 2, device->m_strName.str());
            for (int i = 0; i < inputs; ++i)
                sheet->SetCell(row, 3 + i, WorkbookCellValue(*type->m_inputs[i], *device));
            ++row;
            ++devices;
        }
    }
    RemoveDefaultSheets(book);
    if (written) *written = devices;
    return first.empty() ? book.Item(1)->Name() : first;
}

void ExportMonitorsToExcel(CMonitorTypeList& list, HWND progress) {
    office::ExcelExport book;
    CKeyHandleLease lease;
    const bool leased = AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) == 1;
    const std::string first = FillMonitorWorkbook(book, list, progress, leased);
    if (!DeliverExcelBook(book, first))
        ShowNoticeBox(GetDataHost().LoadText(kTextMonitorsExcelMissing));
}

bool ExportDevicesToExcel(CDeviceTypeOutList& list, int* written) {
    office::ExcelExport book;
    const std::string first = FillDeviceWorkbook(book, list, written);
    if (DeliverExcelBook(book, first)) return true;
    ShowNoticeBox(GetDataHost().LoadText(kTextDevicesExcelMissing));
    return false;
}

INT_PTR RunDeviceExport(HWND, DeviceExportRequest& request) {
    CHqDataDocoment* document = WorkbookDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(request.id, node) != 0) node = nullptr;
    CDeviceTypeOutList list;
    if (!LoadEntityInputProperties(list, request.deviceTypes, request.server, node))
        return IDCANCEL;
    return ExportDevicesToExcel(list, &request.written) ? IDOK : IDCANCEL;
}
