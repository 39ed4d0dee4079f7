#include "foundation/values/exception.h"

#include <cstring>

namespace vorn {

exception::exception(const char* message, const char* name) {
    std::memset(m_name, 0, sizeof m_name);
    std::memset(m_message, 0, sizeof m_message);
    if (message == nullptr || std::strlen(message) >= sizeof m_message) message = "Exception";
    std::strcpy(m_message, message);
    if (name == nullptr || std::strlen(name) >= sizeof m_name) name = "QsException";
    std::strcpy(m_name, name);
}

exception::exception(const exception& other) {
    std::memcpy(m_name, other.m_name, sizeof m_name);
    std::memcpy(m_message, other.m_message, sizeof m_message);
}

exception& exception::operator=(const exception& other) {
    std::memcpy(m_name, other.m_name, sizeof m_name);
    std::memcpy(m_message, other.m_message, sizeof m_message);
    return *this;
}

exception::~exception() = default;

const char* exception::GetName() const { return m_name; }
const char* exception::GetMessage() const { return m_message; }

}  // namespace vorn
