// Copies of topology maps on the data server: a map with its child maps, static devices, lines
// and chart under another owner, read from the console's local copy and written to the server.
//
// Map ids name chart files and archive entries, so only plain ids are copied: letters, digits,
// '.', '_' and '-', never "..". A map's chart archive comes from the server and may hold any
// entries: it is unpacked in the operator's private temporary folder and only the entry of the
// source's own chart is taken; nothing else of the archive reaches the chart folder.
//
// Runs on the caller's thread with the caller's two handles (one thread at a time each).
#pragma once

#include <list>
#include <map>
#include <string>

class CMapKeys;

// Whether `id` may name a map's files: not empty, only [0-9A-Za-z._-], no "..".
bool IsPlainMapId(const std::string& id);

// Reads the "fcs" archive of `sourceId` from the local copy and writes its chart, the entry
// "<sourceId>.fcs", as the chart file of `newId` (replacing one there). 1 when written; 0 when
// either id is not plain, the map has no archive (or one above the blob limit), the archive holds
// no such entry, or the private folder cannot be had. No other file is written.
int CopyChartFile(const std::string& sourceId, const std::string& newId, CMapKeys& cacheKeys);

// Copies the map `sourceId` (read from the local copy) as a new map under `parentKey` ("Topo" or
// "<owner>.ST") on the server, with its child maps, static devices and lines; objects and line
// ends that name a copied map or static device take the copy's id. The copy is never the main
// map. The new map's id, or empty when the source cannot be read or a key cannot be made.
std::string CopyMapTree(const std::string& sourceId, const std::string& parentKey,
                        CMapKeys& cacheKeys, CMapKeys& serverKeys);

// Changes the object entries (old id -> new id) of every map below "Topo" on the server, child
// maps included, and stamps the changed maps. The ids of the maps changed, in walk order.
std::list<std::string> RekeyMapObjects(CMapKeys& serverKeys,
                                       const std::map<std::string, std::string>& ids);
