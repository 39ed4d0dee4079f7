/*
 * Plugs the XML record, create page and table page into the base definition list through its
 * factory overrides.
 */
#include "xml_config_dlg.h"

#include "markupwatch/xml_monitor_tpl.h"
#include "xml_create_dialog.h"
#include "xml_table_dialog.h"

namespace markupwatch {

std::unique_ptr<querywatch::CMonitorTpl> CXmlConfigDlg::MakeRecord() {
    return std::make_unique<CXmlMonitorTpl>();
}

std::unique_ptr<CMonitorCtreateDialog> CXmlConfigDlg::MakeCreatePage() {
    return std::make_unique<CXmlCreateDialog>();
}

std::unique_ptr<CSQLTableDialog> CXmlConfigDlg::MakeTablePage() {
    return std::make_unique<CXmlTableDialog>();
}

void CXmlConfigDlg::FillCopy(const std::string& key) {
    // The cast is unchecked, so m_pCreate must hold the type MakeCreatePage builds; change the two
    // together.
    auto* page = static_cast<CXmlCreateDialog*>(m_pCreate.get());
    const XmlDefinitionSource source = ReadXmlDefinition(m_strServer, key);
    page->m_strSql = source.url;
    page->m_nEncodingLine = EncodingLine(source.encoding);
    page->m_strName = key + "_1";
}

}  // namespace markupwatch
