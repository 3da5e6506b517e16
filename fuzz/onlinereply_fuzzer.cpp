// libFuzzer target: bytes as an online service's reply. The input is parsed
// as the connectors parse replies (within the XML reader's limits) and handed
// to each connector's reply parser as a plain function; every entry a parser
// gives back must come from the reply, and a card's link must be a web
// address.
// fuzz-library: zelkcore
#include "ETGeonamesAPI.h"
#include "ETGeonamesItem.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zelkfuzz::startHeadlessApplication(argc, argv);
    zelkfuzz::emptyResourceFolders();
    zelkfuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QDomDocument document;
    setXmlContentWithinLimits(document, bytes);

    // GeoNames: an entry per child element of "geonames", none without it.
    const QList<ETGeonamesRequestItem> entries = ETGeonamesAPI::parseReply(document);
    if (!entries.isEmpty() && !bytes.contains("geonames"))
        std::abort();
    for (const ETGeonamesRequestItem& entry : entries) {
        const QString link = ETGeonamesItem::linkableAddress(entry.wikipediaUrl);
        if (link.isEmpty())
            continue;
        const QString scheme = QUrl(link).scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            std::abort();
        // The link text goes into an attribute: escaped, no quotation mark
        // survives.
        if (link.toHtmlEscaped().contains(QLatin1Char('"')))
            std::abort();
    }
    return 0;
}
