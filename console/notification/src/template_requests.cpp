/*
 * Lists, saves and deletes notification templates by web queries. All three build on TemplateBase,
 * and what they append tells them apart: an empty record lists, a filled one saves, an id deletes.
 */
#include "console/notification/template_requests.h"

#include "notification_web.h"

namespace notification_templates {

namespace {

std::string TemplateBase(int kind, const std::string& server, int webPort) {
    return notification_web::WebBase(server, webPort) +
           "/alarmTmp.json?command=" + TemplateCommand(kind) +
           "&server=" + notification_web::QueryValue(server);
}

}  // namespace

// Every kind other than kSmsTemplate is treated as e-mail.
const char* TemplateCommand(int kind) { return kind == kSmsTemplate ? "MessageTmp" : "EmailTmp"; }

bool ListTemplates(int kind, const std::string& server, int webPort, TemplateSet& set) {
    // Cleared before the request, so a server that does not answer leaves no stale templates on
    // show.
    set.Clear(kind);
    const notification_web::Reply reply = notification_web::ExchangeQuiet(
        TemplateBase(kind, server, webPort) + "&record=", notification_web::kDefaultTimeout);
    if (!reply.received) return false;
    if (set.Jsonin(reply.text, kind) == 1) return true;
    // A failed parse may have filled part of the set, so it is cleared again.
    set.Clear(kind);
    return false;
}

bool SaveTemplate(int kind, const std::string& server, int webPort, TemplateList& tpl) {
    const std::string record = notification_web::QueryValue(TemplateList::Json(kind, tpl));
    const notification_web::Reply reply =
        notification_web::ExchangeQuiet(TemplateBase(kind, server, webPort) + "&record=" + record,
                                        notification_web::kDefaultTimeout);
    // The whole reply must be "ok"; a trailing line end would already count as failure.
    return reply.received && reply.text == "ok";
}

bool DeleteTemplate(int kind, const std::string& server, int webPort, int id) {
    const notification_web::Reply reply = notification_web::ExchangeQuiet(
        TemplateBase(kind, server, webPort) + "&id=" + std::to_string(id),
        notification_web::kDefaultTimeout);
    return reply.received && reply.text == "ok";
}

}  // namespace notification_templates
