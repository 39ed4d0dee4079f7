// NetVersionRecord: one collected configuration of a device, made from a record of its
// network-configuration monitor's table (zq_monitortime, zq_stat, Result, Content, Error, as the
// record reads give them). The content's bare line feeds become carriage return and line feed,
// so a device's LF text shows and compares line by line; a CR LF stays as it is.
#pragma once

#include <cstdint>
#include <string>

#include "console/data/record_row.h"
#include "foundation/values/time_face.h"

struct NetVersionRecord {
    vorn::TimeFace m_time;
    std::int64_t m_nSeconds = 0;
    int m_nState = 0;
    std::string m_strResult;
    std::string m_strContent;
    std::string m_strError;

    // The record of a stored row; false, `out` untouched, when the row lacks one of the five
    // fields.
    static bool FromRow(const RecordRow& row, NetVersionRecord& out);
    // `text` with every bare line feed preceded by a carriage return.
    static std::string WithCrLf(const std::string& text);
};
