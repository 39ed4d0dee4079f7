// Scoped text conversions between UTF-16 and a code page (the thread's ANSI page unless
// named): CW2A makes bytes from UTF-16, CA2W UTF-16 from bytes. Each converts up to the first
// NUL when constructed and holds the result while it lives; a null input gives a null result.
// A conversion that fails (an unknown code page) throws CAtlException.
#pragma once

#include "platform/codepage.h"
#include "platform/win_types.h"

#include <exception>
#include <string>

class CAtlException : public std::exception {
public:
    explicit CAtlException(HRESULT hr) : m_hr(hr) {}
    operator HRESULT() const { return m_hr; }  // NOLINT: implicit as in the original
    const char* what() const noexcept override { return "text conversion failed"; }

    HRESULT m_hr;
};

class CW2A {
public:
    explicit CW2A(LPCWSTR text, UINT codePage = CP_THREAD_ACP);
    CW2A(const CW2A&) = delete;
    CW2A& operator=(const CW2A&) = delete;
    operator LPSTR() { return m_null ? nullptr : m_text.data(); }          // NOLINT
    operator LPCSTR() const { return m_null ? nullptr : m_text.c_str(); }  // NOLINT

private:
    std::string m_text;
    bool m_null = false;
};

class CA2W {
public:
    explicit CA2W(LPCSTR text, UINT codePage = CP_THREAD_ACP);
    CA2W(const CA2W&) = delete;
    CA2W& operator=(const CA2W&) = delete;
    operator LPWSTR() { return m_null ? nullptr : m_text.data(); }          // NOLINT
    operator LPCWSTR() const { return m_null ? nullptr : m_text.c_str(); }  // NOLINT

private:
    std::u16string m_text;
    bool m_null = false;
};
