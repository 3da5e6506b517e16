// The local lab's stand-ins for the outside photo services: one route set
// per service on the HTTP core, so that the connectors can be run against
// 127.0.0.1. Each set answers the service's paths with the bodies the test
// or the demo gives. Beside them: the GeoNames article search of the demo
// (a few places, searched by their names), small web pages for the
// services' links, and the keeping of uploaded pictures in a folder.
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QString>

namespace ZelkLabServices {

// The path of GeoNames' article search.
constexpr const char* GeonamesSearchPath = "/wikipediaSearch";

// An XML answer of a service.
ZelkHttpServer::Reply xmlReply(const QByteArray& body, int status = 200);
// A small HTML page with the title and the text (both plain text).
ZelkHttpServer::Reply htmlPage(const QString& title, const QString& text);

// GeoNames: the article search answers with the body (an XML reply).
void setGeonames(ZelkHttpServer& server, const QByteArray& reply);
// A GeoNames reply with count entries "Ort 1" … "Ort n".
QByteArray geonamesReply(int count);
// The demo's article search: a few places (Köln, Berlin, Hamburg, München,
// Rom, Wien), those whose name or summary holds the search word ("q", in
// any case; all of them for an empty word). Each article's address is a
// page of the server ("<host:port>/wiki/<name>", served too): nothing
// leads off this computer.
void setGeonamesDemo(ZelkHttpServer& server);

// Keeps an uploaded file in the folder, in the sub-folder of the album when
// one is named: under the file's own name (folders left out, a name that is
// taken gets " (2)", " (3)" …), readable by everyone, written whole. Names
// that are empty, "." or ".." are refused. The path written, or an empty
// string when nothing was kept.
QString keepUpload(const QString& folder, const QByteArray& album, const QByteArray& fileName,
                   const QByteArray& data);

} // namespace ZelkLabServices
