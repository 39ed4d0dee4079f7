#include "platform/controls.h"

#include <mutex>
#include <vector>

namespace tarvex::controls {
namespace {

struct Registrars {
    std::mutex mutex;
    std::vector<ClassRegistrar> list;
};

Registrars& registrars() {
    static Registrars r;
    return r;
}

}  // namespace

bool AddClassRegistrar(ClassRegistrar registrar) {
    Registrars& r = registrars();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.list.push_back(registrar);
    return registrar();
}

bool EnsureControlsRegistered() {
    Registrars& r = registrars();
    std::lock_guard<std::mutex> lock(r.mutex);
    bool all = true;
    for (ClassRegistrar registrar : r.list) all = registrar() && all;
    return all;
}

}  // namespace tarvex::controls
