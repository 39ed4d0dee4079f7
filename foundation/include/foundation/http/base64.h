// Base64 text with the standard alphabet and '=' padding, no line breaks. Both functions work
// on caller buffers and count in 16 bits: encoding needs 4 characters per started group of 3
// bytes plus the NUL, decoding 3 bytes per 4 characters.
#pragma once

namespace vorn {

// Writes the text and a NUL; returns the characters written (NUL not counted). The length is
// taken modulo 65536; 0 writes nothing, not even the NUL.
unsigned short Base64Encode(const unsigned char* source, int length, char* destination);
// Writes the decoded bytes (no terminator) and returns their number; 0 when the text's length
// is not a multiple of 4. Decoding stops after the first group that holds padding; characters
// outside the alphabet count as 0.
unsigned short Base64Decode(const char* text, unsigned char* destination);

}  // namespace vorn
