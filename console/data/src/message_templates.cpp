#include "console/data/message_templates.h"

#include <cstdio>

#include <json/json.h>

#include "console/data/json_text.h"

std::string TemplateList::Json(int kind, TemplateList& tpl) {
    std::lock_guard<std::mutex> hold(tpl.m_lock);
    Json::Value root;
    if (kind == kEmailTemplate) {
        root["email_TplName"] = tpl.email_TplName;
        root["email_Content"] = tpl.email_Content;
        root["email_Title"] = tpl.email_Title;
        root["email_Id"] = tpl.email_Id;
    } else if (kind == kSmsTemplate) {
        root["mess_TplName"] = tpl.mess_TplName;
        root["mess_Title"] = tpl.mess_Title;
        root["mess_Id"] = tpl.mess_Id;
    }
    return WriteJsonStyled(root);
}

std::int32_t TemplateList::Jsonin(const std::string& text, int kind, TemplateList& tpl) {
    std::lock_guard<std::mutex> hold(tpl.m_lock);
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        std::printf("read() failed\n");
        std::fflush(stdout);
        return 1000;
    }
    if (kind == kEmailTemplate) {
        CopyJsonString(root, "email_TplName", tpl.email_TplName);
        CopyJsonString(root, "email_Content", tpl.email_Content);
        CopyJsonString(root, "email_Title", tpl.email_Title);
        CopyJsonInt(root, "email_Id", tpl.email_Id);
    } else if (kind == kSmsTemplate) {
        CopyJsonString(root, "mess_TplName", tpl.mess_TplName);
        CopyJsonString(root, "mess_Title", tpl.mess_Title);
        CopyJsonInt(root, "mess_Id", tpl.mess_Id);
    }
    return 1;
}

std::list<std::unique_ptr<TemplateList>>* TemplateSet::ListOf(int kind) {
    if (kind == kEmailTemplate) return &m_emailTemplates;
    if (kind == kSmsTemplate) return &m_smsTemplates;
    return nullptr;
}

std::int32_t TemplateSet::Jsonin(const std::string& text, int kind) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto* list = ListOf(kind);
    if (list) list->clear();
    Json::Value root;
    if (!ReadJsonText(text, root)) return 1000;
    if (!list || !root.isObject()) return 1;
    const char* prefix = kind == kEmailTemplate ? "EmailTpl_" : "SmsTpl_";
    const Json::ArrayIndex count = root.size();
    for (Json::ArrayIndex n = 1; n <= count; ++n) {
        std::string member;
        CopyJsonString(root, (prefix + std::to_string(n)).c_str(), member);
        auto tpl = std::make_unique<TemplateList>();
        TemplateList::Jsonin(member, kind, *tpl);
        list->push_back(std::move(tpl));
    }
    return 1;
}

void TemplateSet::Clear(int kind) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (auto* list = ListOf(kind)) list->clear();
}
