// The files of the batch command dialog, apart from its window: the script cut into command
// lines (last line first, as the server runs them), the history file "Cmd.txt", the time text
// that names saved scripts and result files, and the result files themselves (text, or a page
// with the two pictures in "img/" beside it). Every file written here holds its text followed by
// one NUL byte; every file read is taken up to its first NUL. Any thread.
#pragma once

#include <ctime>
#include <list>
#include <string>
#include <vector>

struct NetShellScript {
    // The script split at "\r\n" (a missing last "\r\n" is supplied; empty lines stay as empty
    // commands; a NUL ends the script), in reverse order.
    static std::list<std::string> ToCommandLines(const std::string& script);

    // "%d年%02d月%02d日 %02d时%02d分%02d秒" of a local time.
    static std::string TimeText(const std::tm& local);

    // The text of a file up to its first NUL; false when it cannot be opened.
    static bool ReadText(const std::string& path, std::string& text);
    // The text and one NUL; false when the file cannot be written.
    static bool WriteText(const std::string& path, const std::string& text);

    // "Cmd.txt": each command followed by "\n"; the piece after the last "\n" is not a command.
    // An unreadable file gives no commands.
    static std::vector<std::string> ReadHistory(const std::string& path);
    static bool WriteHistory(const std::string& path, const std::vector<std::string>& commands);

    // The result page: the log text between <pre> and </pre>, with "&", "<" and ">" escaped so
    // that device output cannot add markup of its own.
    static std::string ResultPage(const std::string& timeText, const std::string& logText);

    // Opens an existing folder on the desktop ("open", the folder passed whole as one argument,
    // blanks and all); false for a missing folder or when nothing could be started.
    static bool OpenFolder(const std::string& folder);

    enum class SaveResult { kWritten, kNotWritten, kNoPictureFolder };
    // Writes the log lines (each followed by "\r\n") into `folder` as "<timeText>.txt"
    // (saveType 0) or "<timeText>.htm" (1). For the page, "img" in `folder` is made when missing
    // (kNoPictureFolder when it cannot be) and "Header.jpg" and "Spacer.jpg" are copied into it
    // from `pictureFolder` unless already there; a failed copy is ignored.
    static SaveResult SaveResults(const std::string& folder, const std::string& pictureFolder,
                                  int saveType, const std::vector<std::string>& logLines,
                                  const std::string& timeText);
};
