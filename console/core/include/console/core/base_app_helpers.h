// Small services around the application state that the whole console calls: the entity-root
// key, the local folders, the device models that support configuration management, bandwidth
// texts, list items and their sorts.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// The name under which a server's cache lives in the Cache folder: the address as one path
// component. Letters, digits, '.', '-' and '_' stay; every other byte becomes %XX, and so do
// the dots of "." and "..", so "../x" can never leave the Cache folder.
std::string CacheFolderName(const std::string& serverAddress);
// <program folder>/Cache/<CacheFolderName(server)>.
std::string GetServerCacheFolder(const std::string& serverAddress);
// Creates <program folder>/Cache and the server's folder in it; TRUE when both exist after.
BOOL CreateCacheFolders(const std::string& serverAddress);
// Creates tmp, log, Report, vio, help and topo in the program folder when missing.
void CreateLocalFolders();

// The process-wide entity-root key (main key ZQSE on `server`), checked before it is handed out:
// opened when not open, pointed at "1" when open; a broken connection (107, 108) closes and
// opens it again. Null when no key could be opened. UI thread only.
void*& GetEntityRootKey(const std::string& server);
// Closes the entity-root key (exit, tests).
void CloseEntityRootKey();

// Device models that support configuration management (start-up adds ("ConfigManager", 1)).
void AddConfigManagedModel(const std::string& model, unsigned char flag);
// The flag of the first pair with that exact name; 1 when none.
unsigned char GetConfigManagedFlag(const std::string& model);
void ClearConfigManagedModels();
// True when a device type path (parts separated by '\') supports configuration management:
// from its second cumulative level on, the level's Property\InputPage\NetworkConfig key of
// EntityTemplate names Model "ConfigManager". A one-part path is never looked up.
BOOL IsConfigManagedType(const std::string& server, const std::string& typePath);

// Two rates in kilobits per second and their display texts.
class BandwidthText {
public:
    BandwidthText();
    // Fills the two texts from the first two rates: "%.2fGb/s" above 1,000,000, "%.2fMb/s"
    // above 1,000, "%.2fKb/s" above 1, else "%db/s" of rate * 1,000.
    void Format();
    static std::string FormatRate(double kilobits);

    double m_values[8];
    std::string m_strIn;
    std::string m_strOut;
};

// A list item of the dialogs: two texts and an untyped pointer.
struct TextPairItem {
    std::string first;
    std::string second;
    void* data = nullptr;
};

// Sorting predicates over list items with a text: by its decimal value (atoi), by the bytes.
bool LessByNumber(const TextPairItem& a, const TextPairItem& b);
bool LessByText(const TextPairItem& a, const TextPairItem& b);

// Draws text with the device context's DrawText.
void DrawStringText(const std::string& text, HDC dc, RECT& rect, UINT format);
// The window's client device context.
HDC GetWndDC(HWND window);
