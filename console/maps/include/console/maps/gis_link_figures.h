// The figures of a GIS link and the lines of its information pop-up, apart from any window:
// both ends (device name, interface label) and eight figures from the links' interface monitors
// ("<device>.SubMonitor.networkinterface_<index>"): receive and send traffic (kbit/s), unicast
// packets, loss and error rates (the means of send and receive, 0 above 100), receive and send
// utilisation and the speed (Mbit/s) from the interfaces' "zq_Speed".
//
// Utilisation is traffic x k / speed x 100 with k = 1024 while only the begin end's monitor
// exists and k = 1000 once the end's exists: the console has always shown them so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/maps/gis_item_states.h"

class BandwidthText;

// The speed (bit/s) of one interface: "zq_Speed" of the child of the device data's
// "Auto\Interfaces" whose "Name" is the index (the device data read first when empty); 0 when
// the device, the interface or the speed is missing.
std::int64_t GetGisInterfaceSpeed(CCommObj* device, int index);
// The link's speed: the smaller positive of its ends' speeds, the begin's when the end gives
// none; 0 when neither does.
std::int64_t GetGisLinkSpeed(const CDGisItem& link, const GisMonitorAccess& access);

// Takes the values at the positions into the figures and rate inputs. A value whose position
// two outputs share goes to the first of receive traffic, send traffic, unicast packets,
// receive error, send error, receive loss, send loss. Texts that are no numbers read as 0.
void TakeGisLinkValues(const std::vector<std::string>& values, const TrafficPositions& positions,
                       BandwidthText& record, TrafficInputs& inputs);
// Fills the record: speed (figure 7, Mbit/s; 0 without a speed), the begin end's values when its
// monitor holds a state of 1 to 4, else the end's, then the utilisations and means.
void GetGisLinkFigures(const CDGisItem& link, const GisMonitorAccess& access,
                       BandwidthText& record);

// The pop-up's lines in order: the begin device and interface, the end device and interface,
// then the eight figures (receive, send, unicast, loss, error, receive and send utilisation,
// speed), each formatted into its text or, when not available, the text for a missing value.
std::vector<std::string> GisLinkInfoLines(const CDGisItem& link, const GisMonitorAccess& access);
