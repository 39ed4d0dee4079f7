// A listening socket on 127.0.0.1 with an ephemeral port, whose connections a test accepts and
// drives by hand (see loopback_io.h).
#pragma once

#include <string>

#include "testing/loopback_io.h"

namespace tarvex_test {

class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port_; }
    int Fd() const { return fd_; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    // Accepts one connection, waiting at most `ms`; -1 when none came.
    int Accept(int ms = 5000) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace tarvex_test
