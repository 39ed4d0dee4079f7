#include "markupwatch/xml_monitor_tpl.h"

#include <tinyxml.h>
#include <list>

#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace markupwatch {

namespace {

constexpr unsigned kXmlPath = 8;

// Moves to a sub-key of the definition and writes its zqdefault; a key the template lacks is
// left out (the template decides what a definition carries).
bool PutInputDefault(void*& handle, const std::string& path, const std::string& value) {
    return ReopenSubKey(handle, path, kXmlPath) != 1 ||
           PutKeyPropertyString("zqdefault", value, handle);
}

}  // namespace

std::string EncodingValue(const std::string& shown) {
    if (shown == "UTF-8") return "3";
    if (shown == "GBK") return "2";
    return "1";
}

int EncodingLine(const std::string& value) {
    if (value == "1") return 0;
    if (value == "2") return 1;
    if (value == "3") return 2;
    return -1;
}

const char* CounterNode(const CReturn& counter) { return counter.m_strExtra1.GetString(); }
const char* CounterNodeId(const CReturn& counter) { return counter.m_strExtra2.GetString(); }

void SetCounterNode(CReturn& counter, const std::string& node, const std::string& id) {
    counter.m_strExtra1 = node.c_str();
    counter.m_strExtra2 = id.c_str();
}

std::string BuildXmlReturnSetXml(const std::vector<CReturn>& counters) {
    TiXmlDocument document;
    TiXmlElement* root = new TiXmlElement("List");
    document.LinkEndChild(root);
    for (const CReturn& counter : counters) {
        TiXmlElement* entry = new TiXmlElement("ret");
        entry->SetAttribute("name", counter.m_strName.GetString());
        entry->SetAttribute("node", CounterNode(counter));
        entry->SetAttribute("id", CounterNodeId(counter));
        root->LinkEndChild(entry);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

bool CXmlMonitorTpl::WriteDefinitionTexts(void*& handle) {
    if (!PutKeyPropertyString("zqlabel", m_strName, handle) ||
        !PutKeyPropertyString("zqxmltitle", m_strSql, handle))
        return false;
    const std::string page = m_strKey + "\\Input\\page1\\";
    return PutInputDefault(handle, page + "_url", m_strSql) &&
           PutInputDefault(handle, page + "_encoding", EncodingValue(m_strEncoding));
}

XmlDefinitionSource ReadXmlDefinition(const std::string& server, const std::string& key) {
    XmlDefinitionSource source;
    void* handle = reinterpret_cast<void*>(-1);
    int status = OpenKey(server, "PluginData", key, handle, kXmlPath);
    if (status == 1) {
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        if (SelectKeyPropertys(handle, properties) == 1)
            source.url = FindPropertyString(properties, "zqxmltitle", "");
    } else {
        LogDatalaneError(static_cast<unsigned>(status));
    }
    CloseCTHandle(handle);
    status = OpenKey(server, "PluginData", key + "\\Input\\page1\\_encoding", handle, kXmlPath);
    if (status == 1) {
        vorn::VariableData value;
        if (GetKeyProperty(handle, "zqdefault", value) == 1)
            source.encoding = VariableDataToString(value);
    } else {
        LogDatalaneError(static_cast<unsigned>(status));
    }
    CloseCTHandle(handle);
    return source;
}

}  // namespace markupwatch
