// The alert message templates, as the web service pages them:
//
//   alarmTmp.json?command=EmailTmp|MessageTmp&server=&record=        an empty record lists the
//                          e-mail (SMS) templates: a JSON object with one member "EmailTpl_<n>"
//                          ("SmsTpl_<n>") per template, n from 1 in ascending id, each the
//                          template's JSON as a text; an empty object when there are none
//   ...&record=<json>      saves a template: id -1 ("email_Id", "mess_Id") adds it under a new
//                          id, another id replaces that template; "ok", or "error"
//   ...&id=<id>            deletes the template: "ok", or "error"
//
// The templates are data of ZQ_INI, the keys the alert actions offer:
// tongxun\EmailTpl\EmailTpl_<id> (TplName, TplTitle, TplContent) and
// tongxun\SmsTpl\SmsTpl_<id> (TplName, TplContent). Only keys of that name with a whole decimal id
// are templates (the folders' own "Default" and anything else stored there is never listed,
// replaced or deleted), so no key name is ever made from what a client sends. New ids lie above
// every stored template and the last id handed out or deleted (under _STANDIN, key "templates"), so
// that an action naming a deleted template never comes to name another. `server` is not read.
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

// True for the template page; `reply` then holds the answer.
bool AnswerTemplatePage(const std::string& path, const std::map<std::string, std::string>& query,
                        const PageContext& context, HttpReply& reply);

// A template record's JSON as its stored name, title and text and the id it names (-1 when
// none); false when the text is not a JSON object. E-mail: `sms` false.
bool TemplateRecordFromJson(bool sms, const std::string& json, std::string& name,
                            std::string& title, std::string& content, int& id);

}  // namespace standins::web
