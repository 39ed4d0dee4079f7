/*
 * Passes each call on to the one ListenerCore it owns, which holds the sockets, threads and
 * counters.
 */
#include "standins/listener.h"

#include "listener_core.h"

namespace standins {

Listener::Listener(ListenerSettings settings, Serve serve)
    : core_(std::make_unique<ListenerCore>(std::move(settings), std::move(serve))) {}
// Defined here, where ListenerCore is a complete type, as unique_ptr needs to delete it; the
// core's destructor calls Stop.
Listener::~Listener() = default;
bool Listener::Start(std::string* error) { return core_->Start(error); }
void Listener::Stop() { core_->Stop(); }
uint16_t Listener::port() const { return core_->port(); }
ListenerStats Listener::stats() const { return core_->stats(); }
bool Listener::WaitFor(const std::function<bool(const ListenerStats&)>& holds,
                       std::chrono::milliseconds bound) const {
    return core_->WaitFor(holds, bound);
}
void Listener::Tick() { core_->Tick(); }

}  // namespace standins
