/*
 * Turns the reply to a list request into a file: a new list is stamped and written, an unchanged
 * one has the time in its existing file renewed. The request name, not the subclass, decides the
 * extra work for price lists and ordering details. Write errors are put on the result, which run()
 * returns to the caller.
 */
#include "ETNetworkingActionListRequest.h"

#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>

namespace {

// Lists are shared by the users of the machine, but writable only by
// their owner.
void listRequestPermissions(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                    | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

ETNetworkingActionListRequest::ETNetworkingActionListRequest(int keyAccount, const QString& requestName,
                                                             const QString& document, const QFileInfo& targetFile,
                                                             const QString& progressText)
    : ETNetworkingAction(keyAccount, requestName, document, progressText)
    , m_targetFile(targetFile)
{
}

bool ETNetworkingActionListRequest::isPriceListRequest() const
{
    return requestName() == QLatin1String("pricelist_request");
}

bool ETNetworkingActionListRequest::isOrderingDetailsRequest() const
{
    return requestName() == QLatin1String("orderingdetails_request");
}

void ETNetworkingActionListRequest::handleResult(ETNetworkingResult& result)
{
    if (result.errorCode() != Unchanged) {
        // Stamping comes before writing so that the file already carries the server's time.
        result.stampContent();
        result.writeContent(m_targetFile);
    } else {
        // The list itself is where it was written, in the writable resource
        // folder.
        const QFileInfo present(
            ETPlatformIndependent::instance()->resourcePath(m_targetFile.fileName(), true));
        // With no file present, or one without a root element, nothing is stamped or saved and the
        // result keeps its code.
        QDomDocument document = present.exists() ? readXmlDocument(present) : QDomDocument();
        if (!document.isNull() && !document.documentElement().isNull()) {
            document.documentElement().setAttribute(QStringLiteral("timestamp"), result.serverTimestamp());
            ETXMLBuilder builder;
            if (builder.saveDocument(document, present)) {
                listRequestPermissions(present.absoluteFilePath());
                // The manager's time moves only after the file was saved. precondition() compares
                // this time, so setting it after a failed save would make the list seem newer than
                // the file is.
                if (isPriceListRequest())
                    ETKeyAccountManager::instance()->setPriceListTimestamp(
                        keyAccount(), QDateTime::fromString(result.serverTimestamp(), Qt::ISODate));
            } else {
                result.setErrorCode(2000);
            }
        }
    }
    // This has to follow the branches above, since loading earlier would miss the file just
    // written.
    if (isOrderingDetailsRequest())
        ETOrderingDetails::instance()->load();
}
