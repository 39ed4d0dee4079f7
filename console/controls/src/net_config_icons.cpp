#include "console/controls/net_config_icons.h"

#include <utility>

namespace controls {
namespace {

NetConfigIconLookup& Lookup() {
    static NetConfigIconLookup lookup;
    return lookup;
}

}  // namespace

void SetNetConfigIconLookup(NetConfigIconLookup lookup) { Lookup() = std::move(lookup); }

std::string LookUpNetConfigIcon(const std::string& id) {
    const NetConfigIconLookup& lookup = Lookup();
    return lookup ? lookup(id) : std::string();
}

}  // namespace controls
