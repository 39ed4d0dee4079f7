// Alert message templates as the web service keeps them: e-mail templates (kind 3) and SMS
// templates (kind 4), each an indented JSON object of its kind's members; a set arrives as one
// object whose members "EmailTpl_<n>" or "SmsTpl_<n>" (n from 1) hold one template's JSON text.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

constexpr int kEmailTemplate = 3;
constexpr int kSmsTemplate = 4;

class TemplateList {
public:
    // The indented JSON of the members of that kind (e-mail: email_TplName, email_Content,
    // email_Title, email_Id; SMS: mess_TplName, mess_Title, mess_Id); for another kind the text
    // of an empty JSON value. Written under the template's lock.
    static std::string Json(int kind, TemplateList& tpl);
    // Copies the members of that kind whose JSON type matches; 1, or 1000 after "read() failed"
    // on standard output when the text does not parse.
    static std::int32_t Jsonin(const std::string& text, int kind, TemplateList& tpl);

    std::string email_TplName;
    std::string email_Content;
    std::string email_Title;
    std::int32_t email_Id = -1;
    std::string mess_TplName;
    std::string mess_Title;
    std::int32_t mess_Id = -1;

private:
    std::mutex m_lock;
};

class TemplateSet {
public:
    // Empties the list of that kind, then reads members 1 to the object's member count by number
    // (whatever the members are named) and appends one template per number, read or not (a
    // missing member gives a template with its defaults). 1, or 1000 when the text does not parse.
    std::int32_t Jsonin(const std::string& text, int kind);
    void Clear(int kind);

    std::list<std::unique_ptr<TemplateList>> m_emailTemplates;
    std::list<std::unique_ptr<TemplateList>> m_smsTemplates;

private:
    std::list<std::unique_ptr<TemplateList>>* ListOf(int kind);
    std::mutex m_lock;
};
