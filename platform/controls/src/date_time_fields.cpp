#include "date_time_fields.h"

#include <cstdio>

namespace tarvex::controls::date_time {

std::vector<Piece> ParseFormat(const std::string& format) {
    std::vector<Piece> pieces;
    auto literal = [&](const std::string& text) {
        if (text.empty()) return;
        if (pieces.empty() || pieces.back().kind != 0) pieces.push_back(Piece{});
        pieces.back().literal += text;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'') {
            std::size_t j = i + 1;
            std::string text;
            while (j < format.size()) {
                if (format[j] == '\'') {
                    if (j + 1 < format.size() && format[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += format[j++];
            }
            literal(i + 1 < format.size() && format[i + 1] == '\'' && text.empty() ? "'" : text);
            i = j + 1;
            continue;
        }
        if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's') {
            std::size_t j = i;
            while (j < format.size() && format[j] == c) ++j;
            const int run = static_cast<int>(j - i);
            pieces.push_back(Piece{c, c == 'y' ? 4 : (run >= 2 ? 2 : 1), {}});
            i = j;
            continue;
        }
        literal(std::string(1, c));
        ++i;
    }
    return pieces;
}

std::string PieceText(const Piece& piece, const SYSTEMTIME& st) {
    if (piece.kind == 0) return piece.literal;
    char buffer[16];
    const int value = FieldValue(piece.kind, st);
    if (piece.kind == 'y')
        std::snprintf(buffer, sizeof buffer, "%04d", value);
    else
        std::snprintf(buffer, sizeof buffer, piece.width >= 2 ? "%02d" : "%d", value);
    return buffer;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValidTime(const SYSTEMTIME& st) {
    return st.wYear >= 1601 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 &&
           st.wDay >= 1 && st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour <= 23 &&
           st.wMinute <= 59 && st.wSecond <= 59;
}

long DayNumber(int year, int month, int day) {
    long days = 0;
    const long years = year - 1601;
    days = years * 365 + years / 4 - years / 100 + years / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

void FromDayNumber(long number, SYSTEMTIME& st) {
    if (number < 0) number = 0;
    int year = 1601;
    while (true) {
        const long length = DaysInMonth(year, 2) == 29 ? 366 : 365;
        if (number < length || year >= 9999) break;
        number -= length;
        ++year;
    }
    int month = 1;
    while (month < 12 && number >= DaysInMonth(year, month)) number -= DaysInMonth(year, month++);
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(number + 1);
    if (st.wDay > DaysInMonth(year, month)) st.wDay = static_cast<WORD>(DaysInMonth(year, month));
    FillDayOfWeek(st);
}

void FillDayOfWeek(SYSTEMTIME& st) {
    // 1 January 1601 was a Monday.
    st.wDayOfWeek = static_cast<WORD>((DayNumber(st.wYear, st.wMonth, st.wDay) + 1) % 7);
}

int FieldMin(char kind) { return kind == 'y' ? 1601 : (kind == 'M' || kind == 'd') ? 1 : 0; }

int FieldMax(char kind, const SYSTEMTIME& st) {
    switch (kind) {
        case 'y':
            return 9999;
        case 'M':
            return 12;
        case 'd':
            return DaysInMonth(st.wYear, st.wMonth);
        case 'H':
            return 23;
        default:
            return 59;
    }
}

int FieldValue(char kind, const SYSTEMTIME& st) {
    switch (kind) {
        case 'y':
            return st.wYear;
        case 'M':
            return st.wMonth;
        case 'd':
            return st.wDay;
        case 'H':
            return st.wHour;
        case 'm':
            return st.wMinute;
        case 's':
            return st.wSecond;
        default:
            return 0;
    }
}

bool SetField(char kind, SYSTEMTIME& st, int value) {
    if (value < FieldMin(kind) || value > FieldMax(kind, st)) return false;
    const WORD v = static_cast<WORD>(value);
    switch (kind) {
        case 'y':
            st.wYear = v;
            break;
        case 'M':
            st.wMonth = v;
            break;
        case 'd':
            st.wDay = v;
            break;
        case 'H':
            st.wHour = v;
            break;
        case 'm':
            st.wMinute = v;
            break;
        case 's':
            st.wSecond = v;
            break;
        default:
            return false;
    }
    const int days = DaysInMonth(st.wYear, st.wMonth);
    if (st.wDay > days) st.wDay = static_cast<WORD>(days);
    FillDayOfWeek(st);
    return true;
}

void StepField(char kind, SYSTEMTIME& st, int delta) {
    const int low = FieldMin(kind);
    const int span = FieldMax(kind, st) - low + 1;
    if (span <= 0) return;
    int value = (FieldValue(kind, st) - low + delta) % span;
    if (value < 0) value += span;
    SetField(kind, st, value + low);
}

bool TypeDigit(char kind, SYSTEMTIME& st, Typing& typing, int digit) {
    if (digit < 0 || digit > 9) return false;
    const int maxDigits = kind == 'y' ? 4 : 2;
    const int high = kind == 'y' ? 9999 : FieldMax(kind, st);
    int value = typing.digits > 0 ? typing.value * 10 + digit : digit;
    int digits = typing.digits + 1;
    if (kind != 'y' && value > high) {
        value = digit;
        digits = 1;
    }
    typing.value = value;
    typing.digits = digits;
    if (kind == 'y') {
        if (digits < maxDigits) return false;
        SetField(kind, st, value);
        typing = Typing{};
        return true;
    }
    SetField(kind, st, value);  // a 0 month or day waits for its second digit
    if (digits >= maxDigits || value * 10 > high) {
        typing = Typing{};
        return true;
    }
    return false;
}

}  // namespace tarvex::controls::date_time
