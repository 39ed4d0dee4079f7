// CXmlMonitorTpl: an XML monitor definition. Its layout is QueryWatch's (querywatch/monitor_tpl.h)
// with these differences:
//
//   PluginData\<key>                   a copy of "XmlTemplate" (whatever the device type), with
//                                      zqlabel and zqxmltitle (the XML address)
//   ...\Input\page1\_url               zqdefault: the XML address
//   ...\Input\page1\_encoding          zqdefault: "3" for exactly "UTF-8", "2" for exactly
//                                      "GBK", "1" for anything else (the shown text compared)
//   ...\Input\page1\_retrunSet         "ret" elements with the attributes name, node and id
//   ...\Output\ret_<n>                 zqrow: the counter's result row counted from 0; no zqcol
//
// The record's statement field (m_strSql) holds the XML address. A counter keeps its node's name
// in m_strExtra1 and the node's id in m_strExtra2.
#pragma once

#include <string>
#include <vector>

#include "querywatch/monitor_tpl.h"

namespace markupwatch {

std::string EncodingValue(const std::string& shown);
// The create page's combo line of a stored value: "1" 0, "2" 1, "3" 2; -1 for any other.
int EncodingLine(const std::string& value);

const char* CounterNode(const CReturn& counter);
const char* CounterNodeId(const CReturn& counter);
void SetCounterNode(CReturn& counter, const std::string& node, const std::string& id);

// The return set of the counters: <List><ret name node id/>...</List> as TinyXML prints it.
std::string BuildXmlReturnSetXml(const std::vector<CReturn>& counters);

class CXmlMonitorTpl : public querywatch::CMonitorTpl {
public:
    std::string m_strEncoding;  // the encoding as the create page's combo shows it

    std::string TemplateName() const override { return "XmlTemplate"; }
    bool WriteDefinitionTexts(void*& handle) override;
    std::string ReturnSetXml() const override { return BuildXmlReturnSetXml(m_outputs); }

    // The save of this layout (QueryWatch's rules: all or nothing, versions, name clash).
    int SaveXmlDefinition(const std::string& server, void*& handle) {
        return SaveDefinition(server, handle);
    }
};

// What Copy takes from a stored definition: its zqxmltitle and its encoding's zqdefault. A key
// or property that cannot be read is logged and leaves its field empty.
struct XmlDefinitionSource {
    std::string url;
    std::string encoding;
};
XmlDefinitionSource ReadXmlDefinition(const std::string& server, const std::string& key);

}  // namespace markupwatch
