// The result codes of the exported functions (the table in arborstore.h), by name. Every
// function but the two closes returns kOk or one of these.
#pragma once

namespace arb {

inline constexpr int kFailed = 0;  // store not opened, or the engine failed to write
inline constexpr int kOk = 1;
inline constexpr int kBadNode = 5;  // node 0 or less
inline constexpr int kEmptyPropertyName = 6;
inline constexpr int kPropertyNotFound = 7;
inline constexpr int kEmptyNodeName = 10;
inline constexpr int kTreeNotOpen = 11;
inline constexpr int kAllocationFailed = 12;
inline constexpr int kMainKeyNotFound = 13;
inline constexpr int kKeyNotFound = 14;  // a path component is missing, or the key was deleted
inline constexpr int kKeyExists = 16;    // main key or sub-key
inline constexpr int kNoOpenMode = 17;   // existing main key opened without flag 2, 4 or 8
inline constexpr int kNameTooLong = 18;  // generated name
inline constexpr int kPropertyExists = 19;
inline constexpr int kBadReopenMode = 20;   // reopen with flag 1, 2 or 4
inline constexpr int kImageMalformed = 40;  // a record or length breaks the image format
inline constexpr int kImageBadLength = 41;  // a header, record or list length field is wrong
inline constexpr int kImageNoKeyPath = 42;
inline constexpr int kImageEmptyPath = 43;
inline constexpr int kImagePlaceFailed = 44;  // a key of the image could not be made
inline constexpr int kImageTooLarge = 45;
inline constexpr int kExportNamesTaken = 46;  // every scratch-region name is in use
inline constexpr int kExportFileExists = 47;
inline constexpr int kImageFileMissing = 48;
inline constexpr int kExportWriteFailed = 49;
inline constexpr int kImageMapFailed = 50;
inline constexpr int kReadOnlyMainKey = 51;
inline constexpr int kMainKeyChangeOff = 52;  // main-key create and rename switched off
inline constexpr int kReservedMainKey = 53;
inline constexpr int kMainKeyDeleteOff = 54;
inline constexpr int kExportPathTooLong = 55;
inline constexpr int kBufferTooSmall = 100;
inline constexpr int kCopyFailed = 101;
inline constexpr int kBadHandle = 102;  // handle -1 or bad name length
inline constexpr int kNoPath = 103;
inline constexpr int kExportTooLarge = 104;
inline constexpr int kUndecodableValue = 108;
inline constexpr int kNullHandle = 109;
inline constexpr int kNoBuffer = 110;
inline constexpr int kUnserialisableValue = 111;
inline constexpr int kImageChecksum = 112;
inline constexpr int kImageBadFormat = 113;
inline constexpr int kException = 1000;  // an exception was caught inside the call

}  // namespace arb
