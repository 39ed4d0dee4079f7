// Owners of dotted map keys. Child maps are sub-keys of their owner's "<owner>.ST" (topology,
// NNM) or "<owner>.SD" (logic, ZQSE) key, so the text before the last ".ST." / ".SD." of what
// precedes the key's last dot is its owner; without one, the text before the last dot. A name
// without a dot, or whose only dot is its first character, has the empty owner.
//   KeyOwnerBeforeST: Topo.5.ST.7 -> Topo.5, Topo.5 -> Topo, Topo -> ""
//   KeyOwnerBeforeSD: Logic.SD.17.SD.4 -> Logic.SD.17, Logic.SD.17.prop.quota -> Logic
#pragma once

#include <string>

std::string KeyOwnerBeforeST(const std::string& path);
std::string KeyOwnerBeforeSD(const std::string& path);
