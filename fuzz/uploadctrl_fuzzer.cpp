// libFuzzer target: bytes as an answer of the lab's order upload and of the
// partner's sign-on. The input is parsed as a reply; its content is merged
// twice into an upload status list (an upload id stays unique, the byte
// total stays the first non-zero one), searched for a sign-on ticket and
// read as a store list.
// fuzz-library: zelkcore
#include "ETNetworkingActionLocationList.h"
#include "ETNetworkingResult.h"
#include "ETSoapVSOLogin.h"
#include "ETUploadStatusList.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QSet>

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
    const ETNetworkingResult result(document);
    const QDomElement content = result.content().toElement();

    ETUploadStatusList list;
    list.read(content);
    const qint64 total = list.totalBytes();
    const int count = list.count();
    list.read(content);
    if (list.count() != count || (total != 0 && list.totalBytes() != total))
        std::abort();
    QSet<QString> ids;
    for (int i = 0; i < list.count(); ++i) {
        const ETUploadStatusEntry* entry = list.at(i);
        if (entry->uploadId().isEmpty() || ids.contains(entry->uploadId()) || entry->attempts() < 1
            || list.find(entry->uploadId()) != entry)
            std::abort();
        ids.insert(entry->uploadId());
    }

    (void)ETSoapVSOLogin::findTicket(document);
    (void)ETNetworkingActionLocationList::readStores(document.documentElement());
    (void)ETNetworkingActionLocationList::readStores(content);
    return 0;
}
