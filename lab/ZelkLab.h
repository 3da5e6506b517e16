// The local lab's scenario around its HTTP core: the demo answers to lab
// requests and the per-run test certificate authority. Used by the program
// zelk-lab and by the tests; it shares no code with the client.
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QString>

namespace ZelkLab {

// The answer to a lab request whose root element is root: the root's name
// with "_request" turned into "_response", the current time as
// "server_timestamp", error code 0 and an empty content.
ZelkHttpServer::Reply xtciReply(const QByteArray& root, int errorCode = 0, const QByteArray& content = QByteArray());

// Makes a self-signed certificate authority for 127.0.0.1 (valid two days,
// an elliptic-curve key: made at once, where an RSA key takes a tenth of a
// second or more of every test that starts a lab)
// with the openssl command in the folder: "lab-ca.crt" and "lab-key.pem".
// False when the command is missing or failed.
bool makeTestCertificate(const QString& folder, QByteArray* certificate, QByteArray* key);

// Starts the server as zelk-lab does: TLS with a new test certificate (kept
// in certificateFolder), or plain HTTP; on the port, or a free one (0); lab
// requests answered by xtciReply; multipart posts kept in receivedFolder.
bool startLab(ZelkHttpServer& server, bool tls, const QString& certificateFolder, const QString& receivedFolder,
              quint16 port = 0);

} // namespace ZelkLab
