#include "standins/mail_sink.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <list>

#include "datalane/datalane.h"
#include "standins/connection.h"
#include "standins/listener.h"

namespace standins {

namespace {

constexpr std::size_t kSmtpCommandLine = 512;
constexpr std::size_t kSmtpTextLine = 1000;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string DecodeBase64(const std::string& text) {
    static const std::string table =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const std::size_t at = table.find(c);
        if (at == std::string::npos) continue;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Reads lines ended by LF (a CR before it dropped) from a connection.
class SmtpLines {
public:
    explicit SmtpLines(Connection& connection) : connection_(connection) {}
    // 1 a line, 0 the connection ended, -1 a line longer than `limit`.
    int Next(std::string& line, std::size_t limit) {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                if (end > limit + 1) return -1;
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return 1;
            }
            if (buffer_.size() > limit + 1) return -1;
            char chunk[4096];
            const std::size_t n = connection_.ReadSome(chunk, sizeof chunk);
            if (n == 0) return 0;
            buffer_.append(chunk, n);
        }
    }

private:
    Connection& connection_;
    std::string buffer_;
};

}  // namespace

SmtpCommand ParseSmtpCommand(const std::string& line) {
    SmtpCommand command;
    const std::size_t blank = line.find(' ');
    command.verb = Upper(line.substr(0, blank));
    if (blank != std::string::npos) command.argument = line.substr(blank + 1);
    return command;
}

bool ParseSmtpPath(const std::string& argument, const std::string& keyword, std::string& address) {
    const std::string head = keyword + ":";
    if (argument.size() < head.size() || Upper(argument.substr(0, head.size())) != head)
        return false;
    std::string rest = argument.substr(head.size());
    rest.erase(0, rest.find_first_not_of(' '));
    if (rest.empty() || rest[0] != '<') return false;
    const std::size_t close = rest.find('>');
    if (close == std::string::npos) return false;
    address = rest.substr(1, close - 1);
    return address.find_first_of("<>\r\n") == std::string::npos;
}

std::map<std::string, std::string> ReadMailSenders(const std::string& host) {
    std::map<std::string, std::string> senders;
    const std::string parent = "tongxun\\email\\send";
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey(host, "ZQ_INI", parent, key, 8) != 1) return senders;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) == 1) {
        for (const std::string& name : names) {
            if (ReopenSubKey(key, parent + "\\" + name, 8) != 1) continue;
            vorn::VariableData user, password;
            if (GetKeyProperty(key, "username", user) != 1 ||
                GetKeyProperty(key, "password", password) != 1)
                continue;
            const char* u = user.GetString();
            const char* pw = password.GetString();
            if (u != nullptr && *u != '\0' && pw != nullptr) senders[u] = pw;
        }
    }
    CloseCTHandle(key);
    return senders;
}

MailSink::MailSink(MailSinkOptions options) : options_(std::move(options)) {}

MailSink::~MailSink() { Stop(); }

bool MailSink::Start(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    ListenerSettings settings;
    settings.port = options_.smtp_port;
    listener_ = std::make_unique<Listener>(settings, [this](Connection& c) { Serve(c); });
    return listener_->Start(error);
}

void MailSink::Stop() {
    if (listener_) listener_->Stop();
}

uint16_t MailSink::port() const { return listener_ ? listener_->port() : 0; }

std::vector<StoredMail> MailSink::messages() const {
    std::lock_guard<std::mutex> hold(lock_);
    return stored_;
}

void MailSink::Store(StoredMail mail, const std::string& data) {
    std::lock_guard<std::mutex> hold(lock_);
    const std::filesystem::path base = std::filesystem::path(options_.folder);
    const std::string number = std::to_string(next_++);
    mail.path = (base / (number + ".eml")).string();
    std::ofstream(mail.path, std::ios::binary) << data;
    std::ofstream envelope(base / (number + ".envelope"), std::ios::binary);
    envelope << "MAIL " << mail.from << "\n";
    for (const std::string& to : mail.recipients) envelope << "RCPT " << to << "\n";
    stored_.push_back(std::move(mail));
}

void MailSink::Serve(Connection& connection) {
    auto say = [&connection](const std::string& reply) {
        const std::string line = reply + "\r\n";
        return connection.WriteAll(line.data(), line.size());
    };
    if (!say("220 localhost Tarvex mail sink")) return;
    SmtpLines lines(connection);
    StoredMail mail;
    bool greeted = false;
    std::string user;
    auto check = [this, &user](const std::string& name, const std::string& password) {
        if (options_.refuse_auth) return false;
        auto it = options_.senders.find(name);
        if (it == options_.senders.end() || it->second != password) return false;
        user = name;
        return true;
    };
    std::string line;
    for (;;) {
        const int got = lines.Next(line, kSmtpCommandLine);
        if (got == 0) return;
        if (got < 0) {
            say("500 line too long");
            return;
        }
        if (!connection.RequestRead()) return;
        const SmtpCommand command = ParseSmtpCommand(line);
        if (command.verb == "EHLO") {
            greeted = true;
            say("250-localhost");
            say("250-AUTH PLAIN LOGIN");
            say("250-SIZE " + std::to_string(options_.max_message));
            say("250 8BITMIME");
        } else if (command.verb == "HELO") {
            greeted = true;
            say("250 localhost");
        } else if (command.verb == "AUTH") {
            const SmtpCommand how = ParseSmtpCommand(command.argument);
            std::string name, password;
            if (how.verb == "PLAIN") {
                std::string blob = how.argument;
                if (blob.empty()) {
                    say("334 ");
                    if (lines.Next(blob, kSmtpCommandLine) != 1) return;
                }
                const std::string plain = DecodeBase64(blob);
                const std::size_t first = plain.find('\0');
                const std::size_t second =
                    first == std::string::npos ? first : plain.find('\0', first + 1);
                if (second != std::string::npos) {
                    name = plain.substr(first + 1, second - first - 1);
                    password = plain.substr(second + 1);
                }
            } else if (how.verb == "LOGIN") {
                std::string answer = how.argument;
                if (answer.empty()) {
                    say("334 VXNlcm5hbWU6");
                    if (lines.Next(answer, kSmtpCommandLine) != 1) return;
                }
                name = DecodeBase64(answer);
                say("334 UGFzc3dvcmQ6");
                if (lines.Next(answer, kSmtpCommandLine) != 1) return;
                password = DecodeBase64(answer);
            } else {
                say("504 unknown mechanism");
                continue;
            }
            say(check(name, password) ? "235 accepted" : "535 authentication failed");
        } else if (command.verb == "MAIL") {
            std::string from;
            if (!greeted) {
                say("503 say hello first");
            } else if (!ParseSmtpPath(command.argument, "FROM", from)) {
                say("501 bad sender");
            } else {
                mail = StoredMail();
                mail.from = from;
                mail.user = user;
                say("250 sender ok");
            }
        } else if (command.verb == "RCPT") {
            std::string to;
            if (mail.from.empty()) {
                say("503 no sender");
            } else if (!ParseSmtpPath(command.argument, "TO", to)) {
                say("501 bad recipient");
            } else {
                mail.recipients.push_back(to);
                say("250 recipient ok");
            }
        } else if (command.verb == "DATA") {
            if (mail.recipients.empty()) {
                say("503 no recipients");
                continue;
            }
            say("354 end with a line of one dot");
            if (options_.cut_data) return;  // the fault: the connection ends mid-message
            std::string data;
            bool tooLarge = false;
            for (;;) {
                const int read = lines.Next(line, kSmtpTextLine);
                if (read == 0) return;
                if (read < 0) {
                    say("500 line too long");
                    return;
                }
                if (line == ".") break;
                if (!line.empty() && line[0] == '.') line.erase(0, 1);
                if (data.size() + line.size() + 2 > options_.max_message) tooLarge = true;
                if (!tooLarge) data += line + "\r\n";
            }
            if (!connection.RequestRead()) return;
            if (tooLarge) {
                say("552 message too large");
            } else {
                Store(mail, data);
                say("250 stored");
            }
            mail = StoredMail();
        } else if (command.verb == "RSET") {
            mail = StoredMail();
            say("250 reset");
        } else if (command.verb == "NOOP") {
            say("250 ok");
        } else if (command.verb == "QUIT") {
            say("221 bye");
            return;
        } else {
            say("502 not implemented");
        }
    }
}

}  // namespace standins
