// CStateDescriptionRewriter: what the record export writes for a record's state description
// (its "zq_statdes"). Only states 3 and 5 have one. In a state-5 text the part after marker
// 61288 (standing after the start) is an object id: the text is cut there and gets marker 61289
// and the object's display path. Then, wherever marker 61290 stands, the part after it starts
// with a schedule number: with a label found for it, the whole text becomes marker 61290 and the
// label; else the text stays. The number is read as a decimal integer (what follows its digits
// is no part of it) and looked up as "task\Schedule_<n>", so record text never names another key.
//
// One rewriter serves one export: a schedule's label is looked up once and kept (a schedule
// without a label is asked again). The lookups are the caller's; by default the monitor display
// path of the console's server and its ZQ_INI tree. One thread.
#pragma once

#include <functional>
#include <map>
#include <string>

class CStateDescriptionRewriter {
public:
    struct Lookups {
        // The display path of an object id; empty when there is none.
        std::function<std::string(const std::string& id)> displayPath;
        // The label of schedule `number`; empty when there is none.
        std::function<std::string(int number)> scheduleLabel;
    };

    static constexpr int kTextOwnerMarker = 61288;
    static constexpr int kTextOwnerPrefix = 61289;
    static constexpr int kTextScheduleMarker = 61290;

    explicit CStateDescriptionRewriter(Lookups lookups = {});

    // The description written for a record of `state` (already collapsed: 4 is 3) and text.
    std::string Rewrite(int state, const std::string& description);

    // The schedule's label from "task\Schedule_<n>" of the console's server's ZQ_INI tree.
    static std::string ReadScheduleLabel(int number);

private:
    std::string Label(int number);

    Lookups m_lookups;
    std::string m_ownerMarker, m_ownerPrefix, m_scheduleMarker;
    std::map<int, std::string> m_labels;
};
