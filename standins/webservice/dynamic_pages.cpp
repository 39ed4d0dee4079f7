#include "dynamic_pages.h"

#include <list>
#include <unordered_map>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

std::string Attr(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + PercentEncodeText(value) + "\"";
}

// One <monitor> element: nothing for a table without records (no state to give).
std::string MonitorElement(void*& db, const std::string& table) {
    TableDYN dyn;
    std::list<vorn::VariableData> values;
    if (GetDYN(db, table, dyn, values) != 1 || dyn.firstTime.GetTime() == 0) return std::string();
    std::string out = "<monitor" + Attr("id", table) + "><mondyn" +
                      Attr("lasttime", std::to_string(dyn.firstTime.GetTime())) +
                      Attr("state", std::to_string(dyn.firstNumber)) +
                      Attr("statetime", std::to_string(dyn.secondTime.GetTime())) +
                      Attr("count", std::to_string(dyn.secondNumber)) + "/><monlist";
    int n = 0;
    for (const vorn::VariableData& value : values)
        out += Attr("v" + std::to_string(n++), ValueText(value));
    return out + "/></monitor>";
}

}  // namespace

HttpReply DynamicData(const std::map<std::string, std::string>& query, const PageContext& context,
                      bool monitor) {
    auto id = query.find("devid");
    ScopedDb db;
    if (id == query.end() || id->second.empty() ||
        OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) {
        HttpReply reply;
        reply.body = "fail";
        return reply;
    }
    std::string body = "<dyn>";
    if (monitor) {
        body += MonitorElement(db.handle, id->second);
    } else {
        // The device's monitors: the tables below its id.
        std::unordered_map<unsigned int, unsigned char> byNumber;
        std::unordered_map<std::string, unsigned char> byName;
        if (GetAllDYNTableState(db.handle, id->second, byNumber, byName, false) == 1) {
            std::map<std::string, unsigned char> ordered(byName.begin(), byName.end());
            for (const auto& [table, state] : ordered)
                if (table != id->second) body += MonitorElement(db.handle, table);
        }
    }
    return XmlReply(body + "</dyn>");
}

}  // namespace standins::web
