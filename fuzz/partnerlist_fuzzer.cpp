// libFuzzer target: the retail-partner list "generic_keyaccounts.xml" as
// the lab sends it. The input is read with the program's XML reader into
// partner records, whose texts and offers are then read as the selection
// dialog and the controller read them, and deleted.
// fuzz-sources: src/config/ETGenericKeyAccount.cpp
// fuzz-sources: src/core/ETXMLFileReaders.cpp src/core/ETPlatformIndependent.cpp src/core/ETPlatformUnix.cpp
// fuzz-sources: src/core/ETLogInfo.cpp src/core/ETXMLReadTree.cpp src/core/ETBrowserProcess.cpp
// fuzz-packages: Qt6Xml Qt6Network
#include "ETGenericKeyAccount.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_file;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zelkfuzz::startHeadlessApplication(argc, argv);
    // Logos and terms are looked up in empty folders.
    const QDir dir(zelkfuzz::emptyResourceFolders());
    g_file = dir.filePath(QStringLiteral("generic_keyaccounts.xml"));
    zelkfuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    ETGenericKeyAccount current;
    current.setNumber(7001);
    const QDomElement root = readXmlFile(QFileInfo(g_file));
    const ETGenericKeyAccountList partners = ETGenericKeyAccount::readPartners(root, &current, nullptr);
    for (ETGenericKeyAccount* partner : partners) {
        (void)partner->data(Qt::DisplayRole);
        (void)partner->data(Qt::SizeHintRole);
        (void)partner->productNumbers().value(8);
        (void)partner->offersOrderSource(1, 0);
        // The "Kein Logo" placeholder draws text: the font caches it fills
        // live until exit and would count as leaks, so only real logos.
        if (partner->hasLogo() && partner->scaledLogo(QSize(120, 60)).size() != QSize(120, 60))
            std::abort();
    }
    for (ETGenericKeyAccount* partner : partners) {
        if (partner != &current)
            delete partner;
    }
    return 0;
}
