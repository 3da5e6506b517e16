// libFuzzer target: bytes as the lab's reply to a request. The input is
// parsed as the client parses replies into an ETNetworkingResult, whose
// code, content, time stamp and message are read; the content is stamped
// and written as a list file; the bytes also go through the log redaction,
// which must leave no password value behind.
// fuzz-library: zelkcore
#include "ETNetworkingRedaction.h"
#include "ETNetworkingResult.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return zelkfuzz::startReplyReader(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zelkfuzz::inputBytes(data, size);
    QDomDocument document;
    setXmlContentWithinLimits(document, bytes);
    ETNetworkingResult result(document);
    (void)result.hasError();
    (void)result.error().text();
    (void)result.serverTimestamp();
    result.stampContent();
    if (!result.serverTimestamp().isEmpty() && !result.content().isNull()
        && result.content().toElement().attribute(QStringLiteral("timestamp")) != result.serverTimestamp())
        std::abort();
    result.writeContent(QFileInfo(QStringLiteral("labreply.xml")));
    // The code as a message on its own (any number).
    (void)ETNetworkingError(result.errorCode() ^ int(size)).text();

    // A password put into the input never survives the redaction.
    const QString text = QString::fromUtf8(bytes);
    const QString secret = QStringLiteral("Zq7Secret");
    if (!text.contains(secret)) {
        const QString logged = ETNetworkingRedaction::redact(text + QStringLiteral("<pwd>") + secret + QStringLiteral("</pwd>&pwd=")
                                                             + secret);
        if (logged.contains(secret))
            std::abort();
    }
    return 0;
}
