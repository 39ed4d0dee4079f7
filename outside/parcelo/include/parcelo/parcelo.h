// Parcelo: mails an HTML report with its pictures. libParcelo.so exports SendHtmlEmail only.
//
// Texts are NUL-terminated in the process code page. The server is "host[:port]" (port 25 when
// none; 465 speaks TLS from the start, any other port switches to TLS when the server offers
// it). The sender authenticates only when a user is given. The message is multipart/related:
// the page at `indexPath` as its HTML part, then each file of `attachments` (names separated by
// ';', each a plain file name in `folder`) as a part whose Content-ID the page's src now names.
// The subject is the mail title followed by the report title. Recipients are separated by ';',
// ',' or blanks. A recipient, title or address holding CR or LF is refused before anything is
// sent. The password goes to the mail library only, is wiped after the call and never logged.
// Every step has a time-out. The call blocks the calling thread.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// 1 when the server accepted the message, else 0.
int SendHtmlEmail(const char* server, const char* sender, const char* recipients,
                  const char* reportTitle, const char* user, const char* password,
                  const char* indexPath, const char* attachments, const char* folder,
                  const char* mailTitle);

#ifdef __cplusplus
}
#endif
