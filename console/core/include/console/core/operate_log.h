// The operation log: every noteworthy operator action becomes one row of OperateLog in zqdb,
// written through Datalane on the UI thread.
//
// Writing a record: the process-wide zqdb handle is opened on first use and kept. The record is
// appended; on 107 (connection lost) the handle is opened again and the append repeated. Any
// 202 (no such table), first or after the reconnect, creates the table and appends once more,
// so the first record after the table was lost is kept. A table made by an older console that
// declared UserId as a text refuses the integer (207): the record is sent again with the id as
// decimal text. Failures are silent except a table that cannot be made (text 33970).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/core/operate_action.h"

class CUser;

constexpr int kTextOperateLogTableFailed = 33970;
constexpr int kOperateLogin = 131;
constexpr int kOperateExit = 132;

// The type text of an operation code (area * 10 + action); empty for a code without an entry.
std::string GetOperateTypeText(int code);
// The text id of an operation code; 0 when none.
int GetOperateTypeTextId(int code);
// Every operation code that has a text, in ascending order.
std::vector<int> GetOperateTypeCodes();

// Who the records are written for and where: the application state fills it.
struct OperateLogContext {
    std::string serverAddress;
    std::string pcName;
    std::string pcAddress;
    CUser* user = nullptr;
    // Shows a text by id (the table-creation failure); null: nothing shown.
    std::function<void(int)> showText;
};

// Fills the record's time (the data server's, else local), user, description and workstation.
void FillOperateAction(COperateAction& action, const OperateLogContext& context);

// Writes one record as described above; the Datalane result of the last append (1 = written).
int WriteOperateRecord(const COperateAction& action, const OperateLogContext& context);

// Fills and writes a record of `type` for the context's user; nothing without a user.
void WriteOperateLog(int type, const std::string& description, const OperateLogContext& context);

// This workstation's host name and the last IPv4 address listed for it (empty when a lookup
// fails).
void LookupLoginPc(std::string& name, std::string& address);

// Closes the zqdb handle (exit, tests).
void CloseOperateLogHandle();
