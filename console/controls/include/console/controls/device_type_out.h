// One device type of the device workbook: its type text (template levels joined by "\"), the
// label of its deepest template level, its input properties as form fields (owned) and the
// devices of the type (the document's). A list of them owns its records.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

class CCommObj;
class CControlWnd;

class CDeviceTypeOut {
public:
    explicit CDeviceTypeOut(std::string typeName);
    ~CDeviceTypeOut();
    CDeviceTypeOut(const CDeviceTypeOut&) = delete;
    CDeviceTypeOut& operator=(const CDeviceTypeOut&) = delete;

    std::string m_strTypeName;
    std::string m_strLabel;
    // The key name of the first input property of the deepest level that has any.
    std::string m_strFirstKey;
    std::vector<CControlWnd*> m_inputs;  // owned
    std::vector<CCommObj*> m_devices;    // not owned
};

using CDeviceTypeOutList = std::list<std::unique_ptr<CDeviceTypeOut>>;
