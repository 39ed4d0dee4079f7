/*
 * Loads a monitor's label, device id and colour from its key, and empties or sizes its sample
 * data.
 */
#include "console/reports/traffic/traffic_monitor.h"

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

int CTrafficMonitor::ReadProperties(void*& key) {
    PropertyList properties;
    if (SelectKeyPropertys(key, properties) == kKeyOk) TakeProperties(properties);
    return 1;
}

void CTrafficMonitor::TakeProperties(const PropertyList& properties) {
    m_strKey = FindPropertyString(properties, "zqlabel", "");
    m_strDeviceId = FindPropertyString(properties, "zq_deviceid", "");
    // The present colour serves as the default, so an entry without one keeps it.
    m_nColor = FindPropertyInt(properties, "zq_color", m_nColor);
}

void CTrafficMonitor::ClearData() {
    m_sampleTimes = {};
    m_receiveValues = {};
    m_sendValues = {};
    m_receiveAverages = {};
    m_sendAverages = {};
    m_nSampleCount = 0;
    m_nBadCount = m_nWarningCount = m_nGoodCount = 0;
    m_fFigure1 = m_fFigure2 = m_fFigure3 = 0.0;
}

// A negative count gives empty lists, and earlier averages are overwritten with zeros, not kept.
int CTrafficMonitor::AllocValues(int count) {
    const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
    m_receiveAverages.assign(size, 0.0);
    m_sendAverages.assign(size, 0.0);
    return 1;
}
