// The stand-in mail server: SMTP on loopback (EHLO or HELO, AUTH PLAIN and LOGIN for the
// senders it is given, MAIL, RCPT, DATA, RSET, NOOP, QUIT) that stores each accepted message as
// a numbered file "<n>.eml" in its folder, with the envelope beside it in "<n>.envelope"
// ("MAIL <from>" and one "RCPT <to>" line each). It sends nothing on.
//
// Limits: a command line of at most 512 bytes and a message line of at most 1,000 (longer ones
// end the connection with 500), a message of at most max_message bytes (552, the message
// dropped), a session that waits longer than the listener's idle limit ends. Faults for tests:
// refuse every AUTH (535), or cut the connection in the middle of DATA.
//
// One worker thread per connection (the shared listener); the message counter and the stored
// list are locked. Stop ends and joins every connection.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standins {

class Listener;
class Connection;

struct MailSinkOptions {
    uint16_t smtp_port = 0;                      // 0: an ephemeral port
    std::string folder;                          // where the messages go (made when missing)
    std::map<std::string, std::string> senders;  // user -> password AUTH accepts
    std::size_t max_message = 16 * 1024 * 1024;
    bool refuse_auth = false;
    bool cut_data = false;
};

// One command line without its CR LF: the verb in upper case and the rest after one blank.
struct SmtpCommand {
    std::string verb;
    std::string argument;
};
SmtpCommand ParseSmtpCommand(const std::string& line);
// The address of "FROM:<a@b>" / "TO:<a@b>" (the keyword's case ignored, parameters after the
// closing bracket dropped); false when the argument is not of that form.
bool ParseSmtpPath(const std::string& argument, const std::string& keyword, std::string& address);

struct StoredMail {
    std::string path;  // the .eml file
    std::string from;
    std::vector<std::string> recipients;
    std::string user;  // who authenticated, empty when nobody did
};

// The senders of the notification settings (ZQ_INI tongxun\\email\\send\\*: username and
// password) on the data server at `host` (the process' Datalane port); none when it cannot be
// read.
std::map<std::string, std::string> ReadMailSenders(const std::string& host);

class MailSink {
public:
    explicit MailSink(MailSinkOptions options);
    ~MailSink();
    MailSink(const MailSink&) = delete;
    MailSink& operator=(const MailSink&) = delete;

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const;
    std::vector<StoredMail> messages() const;

private:
    void Serve(Connection& connection);
    void Store(StoredMail mail, const std::string& data);

    MailSinkOptions options_;
    std::unique_ptr<Listener> listener_;
    mutable std::mutex lock_;
    int next_ = 1;
    std::vector<StoredMail> stored_;
};

}  // namespace standins
