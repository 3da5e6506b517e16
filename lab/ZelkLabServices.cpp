#include "ZelkLabServices.h"

namespace ZelkLabServices {

ZelkHttpServer::Reply xmlReply(const QByteArray& body, int status)
{
    ZelkHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "text/xml; charset=UTF-8";
    return reply;
}

void setGeonames(ZelkHttpServer& server, const QByteArray& reply)
{
    server.setRoute(GeonamesSearchPath, xmlReply(reply));
}

QByteArray geonamesReply(int count)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<geonames>\n";
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        body += "<entry><lang>de</lang><title>Ort " + n + "</title><summary>Zusammenfassung " + n
            + "</summary><population>" + QByteArray::number(i * 1000) + "</population><elevation>" + n
            + "</elevation><lat>50.9" + n + "</lat><lng>6.9" + n + "</lng><wikipediaUrl>de.wikipedia.invalid/wiki/Ort_"
            + n + "</wikipediaUrl></entry>\n";
    }
    return body + "</geonames>\n";
}

} // namespace ZelkLabServices
