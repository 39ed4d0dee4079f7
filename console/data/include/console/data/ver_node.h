// One stored version of a device configuration, as the network-configuration tree hangs it on
// the version's node: its creation time, a number and two texts (the second is the comment).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"

class CVERNode {
public:
    CVERNode(const vorn::TimeFace& created, std::int32_t number, const std::string& first,
             const std::string& second);
    virtual ~CVERNode();

    // Each setter replaces the text with its own copy.
    void SetFirstText(const std::string& text);
    void SetSecondText(const std::string& text);
    const std::string& GetFirstText() const { return m_strFirst; }
    const std::string& GetSecondText() const { return m_strSecond; }

    vorn::TimeFace m_tmCreate;
    std::int32_t m_nNumber;

private:
    std::string m_strFirst;
    std::string m_strSecond;
};
