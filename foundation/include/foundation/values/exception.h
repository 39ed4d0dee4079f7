// The foundation library's exception: a short kind name and a message held inside the object.
// It is caught by the code that calls into the library and never crosses an exported interface.
#pragma once

namespace vorn {

class exception {
public:
    // A null message or one of 256 characters or more becomes "Exception"; a null kind name or
    // one of 20 characters or more becomes "QsException". Texts are replaced, never truncated.
    exception(const char* message, const char* name);
    exception(const exception& other);
    exception& operator=(const exception& other);
    virtual ~exception();

    virtual const char* GetName() const;
    virtual const char* GetMessage() const;

private:
    char m_name[20];
    char m_message[256];
};

}  // namespace vorn
