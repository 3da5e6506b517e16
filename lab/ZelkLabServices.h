// The local lab's stand-ins for the outside photo services: one route set
// per service on the HTTP core, so that the connectors can be run against
// 127.0.0.1. Each set answers the service's paths with the bodies the test
// or the demo gives.
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>

namespace ZelkLabServices {

// The path of GeoNames' article search.
constexpr const char* GeonamesSearchPath = "/wikipediaSearch";

// An XML answer of a service.
ZelkHttpServer::Reply xmlReply(const QByteArray& body, int status = 200);

// GeoNames: the article search answers with the body (an XML reply).
void setGeonames(ZelkHttpServer& server, const QByteArray& reply);
// A GeoNames reply with count entries "Ort 1" … "Ort n".
QByteArray geonamesReply(int count);

} // namespace ZelkLabServices
