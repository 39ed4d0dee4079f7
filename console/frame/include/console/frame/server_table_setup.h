// CServerTableSetup: the main frame's command that creates the server tables an installation
// needs in the record database "zqdb" of the data server: the address-binding table RightIpMac,
// the operation log OperateLog and the configuration-change log NetDevConfMgrLog.
//
// The command asks first (text 33972, yes/no). The database is opened with flags 1, and with
// flags 2 when that is refused; when neither opens, text 32881 and nothing is done. RightIpMac
// is made through a database handle of its own: a table that exists (201) is deleted and made
// again, so its contents go (the question says so); any other failure goes to the client log
// (LogDatalaneError) and ends the command with text 34358. OperateLog existing is no error;
// another failure shows text 33970 and the command goes on. The result of NetDevConfMgrLog is
// not looked at; its Config field is binary (the task servers' ZIP backups). Text 33971 reports
// the end. Every database handle opened is closed again.
//
// User-interface thread only (the wait cursor shows while it runs).
#pragma once

#include <functional>
#include <string>

class CServerTableSetup {
public:
    // Shows a box (text, box type as ShowNoticeBox takes it) and answers the button pressed.
    using Notice = std::function<unsigned(const std::string& text, int type)>;

    enum class Outcome {
        kDeclined,            // the question was not answered yes
        kNoDatabase,          // "zqdb" did not open (32881)
        kAddressTableFailed,  // RightIpMac could not be made (34358)
        kDone,                // the end was reported (33971)
    };

    // `notice` empty: the console's notice box (ShowNoticeBox).
    explicit CServerTableSetup(Notice notice = {});

    // Runs the command against the data server at `server`.
    Outcome Run(const std::string& server);

    // The result of the last RightIpMac and OperateLog creation (0 before a run got there).
    int GetAddressTableResult() const { return m_nAddressResult; }
    int GetOperateLogResult() const { return m_nOperateLogResult; }

private:
    // OpenDB of "zqdb" with flags 1, then 2; the handle is set only on 1.
    static int OpenDatabase(const std::string& server, void*& db);
    // RightIpMac through its own handle (recreated when it exists); the final result.
    static int CreateAddressTable(const std::string& server);
    unsigned Show(unsigned textId, int type);

    Notice m_notice;
    int m_nAddressResult = 0;
    int m_nOperateLogResult = 0;
};
