#include "console/controls/excel_import.h"

#include <strings.h>

#include "console/common/monitor_type.h"
#include "console/controls/control_wnd.h"
#include "console/controls/device_type_out.h"
#include "console/data/comm_obj.h"
#include "outside_office/excel_book.h"

namespace {

bool SameLabel(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string CellAt(office::ExcelBook& book, int column, int row) {
    std::string text;
    book.GetCellValue(text, column, row);
    return text;
}

// The shown text of the first choice whose value is `value`; empty when none is.
std::string ShownChoice(const CControlWnd& field, const std::string& value) {
    for (const CDropData* choice : field.m_listChoices)
        if (choice->m_strValue == value) return choice->m_strText;
    return {};
}

// Writes `cell` into the property of `field`: a choice by its shown text (the last or first
// match; none keeps `current`), a password flagged as a secret, anything else as it stands.
void WriteField(CCommObj& object, const CControlWnd& field, const std::string& cell,
                const std::string& current, bool lastChoiceWins) {
    PropertyValue value(cell);
    value.m_strName = field.m_strName;
    if (field.m_strControlType == "combobox") {
        value.m_strValue = current;
        value.m_strText.clear();
        for (const CDropData* choice : field.m_listChoices) {
            if (choice->m_strText != cell) continue;
            value.m_strValue = choice->m_strValue;
            value.m_strText = choice->m_strText;
            if (!lastChoiceWins) break;
        }
    } else if (field.m_strControlType == "passwordtextbox") {
        value.m_bFlag = 1;
    }
    object.SetProp("", field.m_strName.c_str(), false, value);
}

void Rename(CCommObj& object, const std::string& name) {
    object.m_strName = name;
    PropertyValue value(name);
    value.m_strName = "zqname";
    value.m_strText = name;
    object.SetProp("", "zqname", false, value);
}

}  // namespace

std::map<int, const CControlWnd*> MapDeviceHeader(office::ExcelBook& book,
                                                  const CDeviceTypeOut& type) {
    std::map<int, const CControlWnd*> columns;
    const int last = static_cast<int>(type.m_inputs.size()) + 2;
    for (int column = 2; column <= last; ++column) {
        const std::string header = CellAt(book, column, 1);
        for (const CControlWnd* input : type.m_inputs)
            if (SameLabel(header, input->m_strLabel)) columns[column] = input;  // the last wins
    }
    return columns;
}

void ReadDeviceSheet(office::ExcelBook& book, const CDeviceTypeOut& type,
                     std::map<std::string, DeviceImportRow>& rows) {
    const auto columns = MapDeviceHeader(book, type);
    for (int row = 2; row <= kDeviceImportLastRow; ++row) {
        DeviceImportRow entry;
        entry.id = CellAt(book, 1, row);
        entry.name = CellAt(book, 2, row);
        if (entry.name.empty()) break;
        entry.type = &type;
        entry.props["zqname"] = entry.name;
        for (const auto& [column, input] : columns)
            if (column > 2) entry.props[input->m_strName] = CellAt(book, column, row);
        if (!entry.id.empty()) rows[entry.id] = std::move(entry);
    }
}

std::map<int, std::string> MapMonitorHeader(office::ExcelBook& book, const CMonitorType& type) {
    std::map<int, std::string> columns;
    std::vector<const CControlWnd*> mapped;
    const int last = static_cast<int>(type.m_inputFields.size()) + 3;
    for (int column = 4; column <= last; ++column) {
        const std::string header = CellAt(book, column, 1);
        for (const CControlWnd* input : type.m_inputFields) {
            if (!SameLabel(header, input->m_strLabel)) continue;
            bool taken = false;
            for (const CControlWnd* other : mapped)
                taken = taken || other->m_strName == input->m_strName;
            if (taken) continue;
            columns[column] = input->m_strName;
            mapped.push_back(input);
            break;
        }
    }
    return columns;
}

std::vector<MonitorImportRow> ReadMonitorSheet(office::ExcelBook& book, const CMonitorType& type,
                                               const std::atomic<bool>* stop) {
    const auto columns = MapMonitorHeader(book, type);
    std::vector<MonitorImportRow> rows;
    for (int row = 2; row <= kMonitorImportLastRow; ++row) {
        if (stop && stop->load()) break;
        MonitorImportRow entry;
        entry.id = CellAt(book, 2, row);
        if (entry.id.empty()) break;
        entry.parent = CellAt(book, 1, row);
        entry.name = CellAt(book, 3, row);
        for (const auto& [column, key] : columns) entry.params[key] = CellAt(book, column, row);
        rows.push_back(std::move(entry));
    }
    return rows;
}

bool LoadForImport(CCommObj& object) {
    return !object.InRecordForm() || object.LoadProperties() == 1;
}

bool ApplyDeviceRow(CCommObj& device, const DeviceImportRow& row) {
    bool changed = false;
    if (device.m_strName.str() != row.name) {
        device.m_strName = row.name;
        changed = true;
    }
    for (const auto& [key, cell] : row.props) {
        const CControlWnd* input = nullptr;
        if (row.type)
            for (const CControlWnd* candidate : row.type->m_inputs)
                if (candidate->m_strName == key) input = candidate;
        if (input == nullptr) {
            PropertyValue value(cell);
            value.m_strName = key;
            if (key == "zqname") value.m_strText = cell;
            device.SetProp("", key.c_str(), false, value);
            changed = true;
            continue;
        }
        std::string current;
        if (device.GetPropValueText(key, current)) {
            const std::string compared =
                input->m_strControlType == "combobox" ? ShownChoice(*input, current) : current;
            if (compared == cell) continue;
        }
        // A password shown masked keeps the stored one, whether or not one is stored.
        if (input->m_strControlType == "passwordtextbox" && cell == kPasswordCell) continue;
        WriteField(device, *input, cell, current, true);
        changed = true;
    }
    return changed;
}

bool ApplyMonitorRow(CCommObj& monitor, const MonitorImportRow& row, const CMonitorType& type) {
    bool changed = false;
    if (monitor.m_strName.str() != row.name) {
        Rename(monitor, row.name);
        changed = true;
    }
    for (const CControlWnd* input : type.m_inputFields) {
        auto cell = row.params.find(input->m_strName);
        if (cell == row.params.end()) continue;  // no column for it: the value stays
        std::string current;
        monitor.GetPropValueText(input->m_strName, current);
        bool same;
        if (input->m_strControlType == "combobox")
            same = cell->second == ShownChoice(*input, current);
        else if (input->m_strControlType == "passwordtextbox")
            same = cell->second == kPasswordCell || cell->second == current;
        else
            same = cell->second == current;
        if (same) continue;
        WriteField(monitor, *input, cell->second, current, false);
        changed = true;
    }
    return changed;
}
