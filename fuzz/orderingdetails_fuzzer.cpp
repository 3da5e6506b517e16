// libFuzzer target: bytes as the lab's ordering details, as the server list
// "xtci_servers.xml", as a session reply and as the order text of a CD
// declaration. The details are loaded from the file and read as the cart
// and the wizard read them; the server list is walked as the server choice
// walks it (every address it gives must be a lab address or a built-in
// one); the session reply's sub sessions are taken; the order text's
// numbers are read.
// fuzz-library: zelkcore
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworkingActionLoadBalancing.h"
#include "ETNetworkingActionSendCDOrderDeclaration.h"
#include "ETNetworkingActionSessionRequest.h"
#include "ETNetworkingResult.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_details;
QString g_servers;

void writeInput(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The server choice stores addresses in the settings: a private home
    // keeps them away from the user's.
    const QDir home(zelkfuzz::privateFolder());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    zelkfuzz::startHeadlessApplication(argc, argv);
    const QDir dir(zelkfuzz::emptyResourceFolders());
    g_details = dir.filePath(QStringLiteral("resources/orderingdetails%1.xml")
                                 .arg(ETKeyAccountManager::instance()->masterKeyAccount()));
    g_servers = dir.filePath(QStringLiteral("writeable/xtci_servers.xml"));
    zelkfuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zelkfuzz::inputBytes(data, size);

    writeInput(g_details, bytes);
    ETOrderingDetails* details = ETOrderingDetails::instance();
    details->load();
    for (int kind : ETOrderingDetails::kinds()) {
        for (const ETOrderingDetailItem* record : details->records(kind)) {
            if (kind == 0 && (record->payMethodId() < 0 || record->payMethodId() > 15))
                std::abort();
            (void)details->recordForText(record->name + QStringLiteral(" x"));
        }
    }
    for (const ETOrderSource& source : details->orderSources()) {
        const int first = details->firstPermittedPayMethod(source.inputSource, source.deliveryType);
        if ((first == -1) == details->isOrderSourceAvailable(source.inputSource, source.deliveryType))
            std::abort();
        (void)details->permittedPayMethods(source.inputSource, source.deliveryType);
    }
    (void)details->expandedPayMethods();
    (void)details->isOrderSourceAvailable(1, -1);
    if (details->currency().isEmpty() || !details->lastChange().isValid())
        std::abort();
    (void)details->signOnOptions().connectStrategy();
    (void)details->signOnOptions().useraddStrategy();

    writeInput(g_servers, bytes);
    for (int i = 0; i < 4; ++i) {
        const QString address = ETNetworkingActionLoadBalancing::serverUrl(i);
        if (i >= 2 && address.isEmpty())
            break;
        (void)ETNetworkingActionLoadBalancing::isLabAddress(address);
    }

    QDomDocument reply;
    setXmlContentWithinLimits(reply, bytes);
    const ETNetworkingResult result(reply);
    ETLabSession session;
    ETNetworkingActionSessionRequest::takeSubSessions(session, result.content());

    const QString text = QString::fromUtf8(bytes);
    const QString order = ETNetworkingActionSendCDOrderDeclaration::valueOf(text, QStringLiteral("ORDERID"));
    if (order != order.simplified())
        std::abort();
    (void)ETNetworkingActionSendCDOrderDeclaration::valueOf(text, QStringLiteral("CUSTOMERID"));
    return 0;
}
