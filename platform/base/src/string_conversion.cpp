/*
 * Converts text between a code page and UTF-16 in two API passes, one to measure and one to fill.
 * A null source sets a flag and leaves the text empty, while a failed pass throws.
 */
#include "platform/string_conversion.h"

namespace {
constexpr HRESULT kConversionFailed = static_cast<HRESULT>(0x80004005u);  // E_FAIL
}  // namespace

CW2A::CW2A(LPCWSTR text, UINT codePage) {
    if (!text) {
        m_null = true;
        return;
    }
    if (!text[0]) return;
    int n = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) throw CAtlException(kConversionFailed);
    m_text.assign(static_cast<std::size_t>(n), '\0');
    // The second pass must report the same n as the first; a different count, including 0 for
    // failure, throws.
    if (WideCharToMultiByte(codePage, 0, text, -1, m_text.data(), n, nullptr, nullptr) != n)
        throw CAtlException(kConversionFailed);
    m_text.resize(static_cast<std::size_t>(n - 1));  // the terminator was counted
}

CA2W::CA2W(LPCSTR text, UINT codePage) {
    if (!text) {
        m_null = true;
        return;
    }
    if (!text[0]) return;
    int n = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (n <= 0) throw CAtlException(kConversionFailed);
    m_text.assign(static_cast<std::size_t>(n), u'\0');
    if (MultiByteToWideChar(codePage, 0, text, -1, m_text.data(), n) != n)
        throw CAtlException(kConversionFailed);
    m_text.resize(static_cast<std::size_t>(n - 1));
}
