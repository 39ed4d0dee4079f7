// The alert message templates on the web service (alarmTmp.json): the list of one kind, and the
// save (id -1 adds) and delete of one template. Records travel as their styled JSON in one query
// value, every byte but letters, digits and * - . = _ as %XX. A save or delete succeeds only when
// the request went out, its answer was read and the answer is exactly "ok". User-interface
// thread; each call blocks for its request.
#pragma once

#include <string>

#include "console/data/message_templates.h"

namespace notification_templates {

// The path's command of a kind: "EmailTmp" (kEmailTemplate) or "MessageTmp" (kSmsTemplate).
const char* TemplateCommand(int kind);

// Fills `set`'s list of that kind from the server; false (the list then empty) when the request
// failed or the reply does not read.
bool ListTemplates(int kind, const std::string& server, int webPort, TemplateSet& set);
// Sends one template of that kind (its id -1 for a new one).
bool SaveTemplate(int kind, const std::string& server, int webPort, TemplateList& tpl);
bool DeleteTemplate(int kind, const std::string& server, int webPort, int id);

}  // namespace notification_templates
