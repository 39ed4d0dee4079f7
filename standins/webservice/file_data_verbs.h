// The command-channel verbs of the configuration-file store. Each request is the file-data
// record: packed values, kind 9, then the texts key, second key, server, auxiliary text, name,
// content, kind and time.
//
// A device's files are records {key, name, kind, time, content}. A file's key is
// <device>.NetProperty.<n>, a version's the key of the file (or version) it was made from and
// .<m>; <device>.NetProperty is the device's file root key. A record is kept at the ZQSE key
// <device>.NetConfig.<n>[.<m>...] with the text properties zqname, zqkind, zqtime and zqcontent.
//
//   AddRootName     root key (or device id), name, content, kind, time
//                                                  a new file; "ok..=<new key>"
//   AddChildName    root key: a new file; a file's key: a new version of it; "ok..=<new key>"
//   GetFileData     a file's key                   "ok..=" and the content as one text value
//   DeleteFileData  a file's key                   the file and its versions removed; "ok..="
//   GetAllFileData  root key (or device id)        "ok..=" count n, n (key, name) pairs, n
//                                                  (key, kind) pairs, n (key, time) pairs
//   DownloadFile    device id                      a new file of kind "download" holding the
//                                                  output of the device's stored command
//                                                  "show running-config", named and timed by the
//                                                  data server's clock (local time);
//                                                  "ok..=<14-digit stamp>%<new key>"
//
// Replies as for the object verbs: "error=400" a key that is not acceptable, "error=14" no such
// device, file or stored configuration, "error=5001" a record that does not read whole,
// "error=500" a write the tree refused.
#pragma once

#include <string>

namespace standins::web {

// True when the verb is one of these; `reply` then holds the answer.
bool AnswerFileDataVerb(const std::string& dataHost, const std::string& verb,
                        const std::string& data, std::string& reply);

// The request reader, for fuzzing: 0 when the record reads whole and its key names a device's
// files, else the error number the verbs answer.
int CheckFileDataBody(const std::string& data);

}  // namespace standins::web
