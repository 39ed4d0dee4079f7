// The traffic figures of a network interface, from the "networkinterface" monitor the console
// keeps for each interface of a device: receive and send rates, unicast packets, the mean error
// and loss rates and, for a link of a known bandwidth, the utilisation of each direction.
//
// The monitor's latest values are a list in the plug-in's output order; which position holds
// which figure is read from the local copy of the plug-in data (tree "PluginData", key
// "networkinterface\Output": its k-th sub-key, from 1, names position k - 1). Positions the key
// does not name keep their defaults.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <vector>

class BandwidthText;
class CCommObj;

struct TrafficPositions {
    std::size_t receive = 1;       // "recivetraffic"
    std::size_t send = 2;          // "sendtraffic"
    std::size_t unicast = 11;      // "ucastpks"
    std::size_t receiveError = 7;  // "recverrorrate"
    std::size_t sendError = 6;     // "senderrorrate"
    std::size_t receiveLoss = 9;   // "recvlossrate"
    std::size_t sendLoss = 8;      // "sendlossrate"

    // The defaults, replaced by the position of each name the output list holds: the list's
    // first name names position `first` (the topology editor counts from 0, the GIS page's
    // link figures from 1).
    static TrafficPositions FromOutputNames(const std::list<std::string>& names,
                                            std::size_t first = 0);
    // From the local copy of the plug-in data; the defaults when it cannot be read.
    static TrafficPositions FromLocalTree(void*& treeFile, std::size_t first = 0);
};

// Error and loss inputs gathered while the values are read (0 until read).
struct TrafficInputs {
    double receiveError = 0;
    double sendError = 0;
    double receiveLoss = 0;
    double sendLoss = 0;
};

// Takes the figures at the positions from a monitor's value texts into the record (texts that
// are no numbers read as 0).
void TakeTrafficValues(const std::vector<std::string>& values, const TrafficPositions& positions,
                       BandwidthText& record, TrafficInputs& inputs);
// The derived figures: the mean error and loss rates (0 above 100), the utilisations when
// `bandwidth` (bits per second) is above 0 (rate x `scale` / bandwidth x 100), and the texts.
void FinishTraffic(BandwidthText& record, const TrafficInputs& inputs, double bandwidth,
                   double scale);

// Fetches an object's dynamic data (the caller's per-pass cache may skip a repeat).
using TrafficFetch = std::function<void(CCommObj&)>;

// Reads one interface monitor into the record: its dynamic data fetched, and when its state is 1
// to 4 its values taken (fetched once more first when it holds none and `fetchAgainWhenEmpty`).
// True when the values were taken. Error and loss means and the texts are left to FinishTraffic.
bool ReadInterfaceTraffic(CCommObj& monitor, const TrafficPositions& positions,
                          BandwidthText& record, TrafficInputs& inputs, const TrafficFetch& fetch,
                          bool fetchAgainWhenEmpty);

// The receive and send traffic texts ("recivetraffic", "sendtraffic") of the monitor's newest
// record over the web service at `server`:`port`, one request for both: each from the first row
// that holds it, empty when none does.
void ReadNewestTrafficTexts(const CCommObj& monitor, const std::string& server, int port,
                            std::string& receive, std::string& send);

// The rates of one interface monitor without a link: ReadInterfaceTraffic (no second fetch) and
// FinishTraffic without utilisation.
void GetMonitorTraffic(CCommObj& monitor, BandwidthText& record, const TrafficPositions& positions,
                       const TrafficFetch& fetch);
