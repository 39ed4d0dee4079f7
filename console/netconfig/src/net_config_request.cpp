/*
 * Blanks the id, server and five command texts of a request, so a reused object does not carry
 * those values into its next command.
 */
#include "console/netconfig/net_config_request.h"

#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"

void ClearTaskRecord(CCommObj& request) {
    request.m_strId = "";
    request.m_strServer = std::string();
    CommandTexts& texts = *request.Parts().m_commandTexts;
    texts.m_strFileRequest = "";
    texts.m_strFileResult.clear();
    texts.m_strFileRequest3.clear();
    texts.m_strFileData.clear();
    texts.m_strFileRequest2.clear();
}
