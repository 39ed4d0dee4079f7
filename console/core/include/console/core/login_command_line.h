// The login from the command line. Any argument list that is not empty is a command-line login:
// -a server, -u user and -sc password are required; -pw web port, -pc HqU port, -pt data-server
// port, -c use cache, -syn synchronisation, -single single data server are optional.
//
// Each argument is one token: an option is an argument equal to its name and its value is the
// next argument, which is never read as an option itself. A password such as "x -u y" is
// therefore one value and changes nothing else. The first occurrence of an option counts.
//
// The password's argument is overwritten in the process's argument memory once it has been read
// (so `ps` and /proc/<pid>/cmdline no longer show it); it is never logged.
#pragma once

#include <string>
#include <vector>

#include "console/core/login_settings.h"

class CUser;

// The login texts' ids.
constexpr int kTextNoConnection = 34378;
constexpr int kTextLoginRejected = 34736;
// Something other than the web service answers at the web port (kUserCheckNoWebService).
constexpr int kTextNoWebService = 39717;
// "%s is not a port ...": an option's port value out of 1-65535 or not a number.
constexpr int kTextBadPort = 39718;
// The command-line result for a port value that is not a port (no request is sent).
constexpr int kLoginBadPort = 4;

struct CommandLineLogin {
    bool given = false;   // false: no arguments, the dialog is used
    int result = -1;      // 0 passed, 1 no connection, 2 rejected or options missing,
                          // 3 no web service at that port, kLoginBadPort a port that is not one
    std::string badPort;  // with kLoginBadPort: the option and its value ("-pt 99999")
};

// The options as read from the arguments, before anything is applied.
struct LoginOptions {
    bool complete = false;  // -a, -u and -sc given, every port acceptable
    std::string badPort;    // the first option whose value is not a port, with that value
    std::string server;
    std::string user;
    std::string password;
    int webPort = 0;  // 0: not given
    unsigned short hquPort = 8122;
    unsigned short dataPort = 8123;
    int synchronization = -1;  // -1: not given, else 0 or 1
    int singleServer = -1;
    int useCache = -1;
};

// Reads the options by token and wipes the password's argument. Nothing is applied or sent.
LoginOptions ReadLoginOptions(const std::vector<char*>& args);

// Reads the options from `args` (the program's arguments without the program name and without
// its own "--" options; the pointers point into the process's argument memory, which is
// scrubbed for -sc), applies the ports to Hubclient and Datalane, and runs the user check.
// A port value that is not a decimal number from 1 to 65535 makes the command line bad
// (result 2, no request).
CommandLineLogin ParseLoginCommandLine(const std::vector<char*>& args, CLoginSettings& settings,
                                       CUser& user);

// Overwrites an argument's bytes with NULs.
void ScrubArgument(char* argument);
