/*
 * Records an operator's confirmation on a passive monitor's key. The body is read first, then the
 * id is checked, the key opened and its plug-in looked at; the two properties are written only
 * after that, so a request that fails one of these checks changes nothing.
 */
#include "passive_confirm_verb.h"

#include <cstdlib>

#include "object_verbs.h"
#include "verb_support.h"

namespace standins::web {

namespace {

bool IsPassivePlugin(const std::string& plugin) {
    return plugin == "MonitorPassive" || plugin == "SyslogPassive" || plugin == "SnmpTrapPassive" ||
           plugin == "MorePassive";
}

std::string KeyText(void*& handle, const char* name) {
    vorn::VariableData value;
    return GetKeyProperty(handle, name, value) == 1 ? ValueText(value) : std::string();
}

// Looks the property up first to choose between edit and append, so one call serves both the first
// confirmation and later ones.
bool PutText(void*& handle, const char* name, const std::string& text) {
    vorn::VariableData value(text.c_str());
    vorn::VariableData old;
    if (GetKeyProperty(handle, name, old) == 1) return EditProperty(handle, name, value) == 1;
    return AppendProperty(handle, name, value) == 1;
}

}  // namespace

int ReadPassiveConfirmBody(const std::string& data, std::string& id, int& port) {
    ValueCursor cursor(data);
    // The port has to be read to reach the end of the body; bytes left after it fail AtEnd.
    if (!cursor.Text(id) || !cursor.Int(port) || !cursor.AtEnd()) return 5001;
    return 0;
}

bool AnswerPassiveConfirmVerb(const std::string& dataHost, const std::string& verb,
                              const std::string& data, std::int64_t now, std::string& reply) {
    if (verb != "PassiveConfirm") return false;
    std::string id;
    int port = 0;
    if (ReadPassiveConfirmBody(data, id, port) != 0) {
        reply = VerbError(5001);
        return true;
    }
    if (!IsAcceptableObjectId(id)) {
        reply = VerbError(400);
        return true;
    }
    ZqseKey key;
    if (!key.Open(dataHost, id)) {
        reply = VerbError(14);
        return true;
    }
    // A key without a plug-in name gives an empty text here, which matches no passive plug-in and
    // ends in error 2.
    if (id.find(".SubMonitor.") == std::string::npos ||
        !IsPassivePlugin(KeyText(key.handle, "zqpluginname"))) {
        reply = VerbError(2);
        return true;
    }
    // Before the first confirmation there is no count: KeyText gives an empty text, atoi makes it
    // 0, and 1 is written.
    const int count = std::atoi(KeyText(key.handle, "zq_passiveconfirmcount").c_str());
    if (!PutText(key.handle, "zq_passiveconfirm", std::to_string(now)) ||
        !PutText(key.handle, "zq_passiveconfirmcount", std::to_string(count + 1))) {
        reply = VerbError(500);
        return true;
    }
    reply = "ok..=";
    return true;
}

}  // namespace standins::web
