// The icons the combo trees show in network-configuration mode: the icon name of the network
// node that the network-configuration area keeps for an object id. That area fills the lookup
// when it registers; until then (or for an id it has no node for) the lookup answers empty and
// the item keeps its entity icon.
#pragma once

#include <functional>
#include <string>

namespace controls {

using NetConfigIconLookup = std::function<std::string(const std::string& id)>;

// Set once, before the main frame exists; an empty function clears it.
void SetNetConfigIconLookup(NetConfigIconLookup lookup);
// The icon name for `id`, empty when there is no lookup or no node.
std::string LookUpNetConfigIcon(const std::string& id);

}  // namespace controls
