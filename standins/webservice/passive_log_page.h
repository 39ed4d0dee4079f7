// The passive-log page GetPassiveLog.log: the syslog or SNMP-trap entries that the log server
// collected from one device address, as XML. Entries live in two tables of zqdb, "SysLog" and
// "SnmpTrap", one record per entry at the time it arrived, with the sender's address in the
// field "HappendIP" (syslog) or "SourceIp" (traps); every other field of the table is an output
// of the reply.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

struct PassiveLogQuery {
    std::string table;  // "SysLog" or "SnmpTrap"
    std::string host;   // the device address; empty: every sender
    std::int64_t begin = 0;
    std::int64_t end = 0;
    int count = 0;  // newest entries kept; 0: all
};

// Checks and reads the query values: log type "syslog" (or empty) or "snmptrap", tb and te
// whole decimal numbers, count a whole number from 0. False (with the reason) otherwise.
bool ParsePassiveLogQuery(const std::map<std::string, std::string>& query, PassiveLogQuery& out,
                          std::string* why);

// The reply: <result ret="suc"> with <fields> (one <field zqname zqlabel zqdatatype zqunit/> per
// output, the time first, labels in UTF-8) and <datas> (one <data .../> per entry, oldest
// first); <result ret="fail"/> for a query that does not parse.
HttpReply PassiveLog(const std::map<std::string, std::string>& query, const PageContext& context);

}  // namespace standins::web
