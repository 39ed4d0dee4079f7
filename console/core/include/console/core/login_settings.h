// What a login establishes for the rest of the run, whichever way it ran (command line or
// dialog): the server and its ports and the connection switches. The application state copies
// it after a successful login.
#pragma once

#include <string>

struct CLoginSettings {
    std::string serverAddress;
    int webPort = 8121;
    unsigned short hquPort = 8122;
    unsigned short dataPort = 8123;
    int useCache = 1;
    int synchronization = 1;
    int singleServer = 0;
    int wan = 0;
    unsigned refreshInterval = 120;  // seconds
};
