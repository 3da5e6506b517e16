/*
 * Builds, sorts and converts lists of pictures, chiefly for drag and drop. A drop is first judged
 * cheaply by canDecodeMimeData and then turned into pictures by fromMimeData, which takes them
 * from the item registry and downloads online ones that the registry does not know yet. The lists
 * hold plain pointers and never delete a picture. Sorting works on a copy and keeps the given
 * order among equals.
 */
#include "ETImageList.h"

#include "ETDownloadFileName.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETItemUserInterface.h"
#include "ETMetaData.h"
#include "ETOnlineAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"
#include "ETUniqueFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The prefix and number of a lower-case file name: "dsc_10.jpg" gives
// ("dsc_", 10); a name without digits before a dot keeps itself and 0.
QPair<QString, qlonglong> etImageListNameKey(const QString& lowerName)
{
    // Both groups are lazy, so the number is the first run of digits that stands directly before a
    // dot: "img2_10.jpg" gives ("img2_", 10), since the 2 is followed by an underscore.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("(.*?)(\\d+?)\\..*")));
    const QRegularExpressionMatch match = pattern.match(lowerName);
    if (!match.hasMatch())
        return {lowerName, 0};
    bool ok = false;
    const qlonglong number = match.captured(2).toLongLong(&ok, 10);
    // A run of digits too long for 64 bits counts as 0 but keeps its prefix.
    return {match.captured(1), ok ? number : 0};
}

// The order of lessByDate: by capture time, undated pictures last.
bool etImageListEarlier(const QDateTime& a, const QDateTime& b)
{
    // Asking a first makes two undated pictures equal (false both ways round), which the sort
    // needs for a consistent order.
    if (!a.isValid())
        return false;
    if (!b.isValid())
        return true;
    return a < b;
}

// Turns filters such as "*.jpg" into bare suffixes ("jpg"); patterns of another form are left out.
QStringList etImageListSuffixes(const QStringList& filters)
{
    QStringList suffixes;
    for (const QString& filter : filters) {
        if (filter.startsWith(QLatin1String("*.")))
            suffixes << filter.mid(2);
    }
    return suffixes;
}

// Downloads an online picture into the private work folder; the path of
// the file, empty when nothing arrived.
QString etImageListDownload(const QUrl& url, const QStringList& filters)
{
    const QDir folder = ETPlatformIndependent::instance()->tempDir();
    const QString name = ETDownloadFileName::safeFileName(url, etImageListSuffixes(filters));
    const QFileInfo target = ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(folder, name));
    // User name and password are cut out of the address and handed over separately, decoded, so
    // that the address itself carries no login.
    const QString address = url.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
    const bool ok = url.userName().isEmpty()
        ? ETOnlineAccess::instance()->downloadFile(address, target.absoluteFilePath())
        : ETOnlineAccess::instance()->downloadFile(address, target.absoluteFilePath(),
                                                   url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded));
    // Success needs both the download's own word and a file that is really there.
    return ok && QFileInfo::exists(target.absoluteFilePath()) ? target.absoluteFilePath() : QString();
}

} // namespace

ETImageList::ETImageList(const ETOrderableItemList& items)
{
    for (ETOrderableItem* item : items) {
        // The static_cast does no check of its own: it relies on isImage() being true only for
        // ETImage objects. Null items are dropped here.
        if (item && item->isImage())
            append(static_cast<ETImage*>(item));
    }
}

// Runs the whole import, so constructing a list this way can download files and process events
// before it returns.
ETImageList::ETImageList(const QMimeData* data)
    : QList<ETImage*>(fromMimeData(data))
{
}

ETOrderableItemList ETImageList::toItemList(const ETImageList& images)
{
    ETOrderableItemList items;
    for (ETImage* image : images)
        items.append(image);
    return items;
}

bool ETImageList::lessByDate(ETImage* a, ETImage* b)
{
    return etImageListEarlier(a->dateTime(), b->dateTime());
}

// Compares folders first, then prefix and number, ignoring case, so that "dsc_2.jpg" comes before
// "dsc_10.jpg". Names such as "dsc_1.jpg" and "dsc_01.jpg" in one folder count as equal. Neither
// pointer may be null.
bool ETImageList::lessByName(ETImage* a, ETImage* b)
{
    const QFileInfo fileA = a->fileInfo();
    const QFileInfo fileB = b->fileInfo();
    const QString folderA = fileA.absolutePath().toLower();
    const QString folderB = fileB.absolutePath().toLower();
    if (folderA != folderB)
        return folderA < folderB;
    const auto keyA = etImageListNameKey(fileA.fileName().toLower());
    const auto keyB = etImageListNameKey(fileB.fileName().toLower());
    if (keyA.first == keyB.first)
        return keyA.second < keyB.second;
    return keyA.first < keyB.first;
}

ETImageList ETImageList::sorted(const ETImageList& images, bool byDate)
{
    ETImageList copy = images;
    // The comparisons and the reading of dates below dereference each entry, so nulls have to go
    // first.
    copy.removeAll(nullptr);
    if (!byDate) {
        std::stable_sort(copy.begin(), copy.end(), &ETImageList::lessByName);
        return copy;
    }
    // lessByDate on the capture times read once per picture rather than
    // twice per comparison.
    std::vector<std::pair<QDateTime, ETImage*>> dated;
    dated.reserve(size_t(copy.size()));
    for (ETImage* image : std::as_const(copy))
        dated.emplace_back(image->dateTime(), image);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return etImageListEarlier(a.first, b.first); });
    // dated was filled from copy one to one, so both have the same length and each place is
    // overwritten exactly once.
    for (qsizetype i = 0; i < copy.size(); ++i)
        copy[i] = dated[size_t(i)].second;
    return copy;
}

// A picture with an online address is passed on by that address, any other by its local file. The
// new object has no parent, so it belongs to the caller.
QMimeData* ETImageList::mimeData(const ETImageList& images)
{
    QList<QUrl> urls;
    for (ETImage* image : images) {
        if (!image)
            continue;
        const QUrl online = image->sourceUrl();
        urls.append(online.isValid() && !online.isEmpty() ? online : QUrl::fromLocalFile(image->absoluteFilePath()));
    }
    auto* data = new QMimeData();
    data->setUrls(urls);
    return data;
}

// Decides from the addresses alone and stops at the first that fits, without downloading or
// searching folders. A yes is therefore no promise of pictures: a folder may hold none, and
// fromMimeData takes only http and https from addresses with a host.
bool ETImageList::canDecodeMimeData(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QStringList filters = ETImageLoader::fileFilters();
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (!url.host().isEmpty())
            return true;
        if (!url.isLocalFile())
            continue;
        const QFileInfo file(url.toLocalFile());
        if (file.isDir())
            return true;
        if (QDir::match(filters, file.fileName()))
            return true;
    }
    return false;
}

// Keeps the order of the addresses and skips whatever yields no picture. A picture named twice
// also appears twice in the result.
ETImageList ETImageList::fromMimeData(const QMimeData* data)
{
    ETImageList result;
    if (!data || !data->hasUrls())
        return result;
    // Events run while online pictures arrive: the drop's data may go away.
    const QList<QUrl> urls = data->urls();
    const QStringList filters = ETImageLoader::fileFilters();
    ETItemRegistry* registry = ETItemRegistry::instance();
    std::unique_ptr<ETProgressDisplay> progress;
    bool progressStarted = false;

    for (const QUrl& url : urls) {
        if (!url.host().isEmpty()) {
            const QString scheme = url.scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                continue;
            // The password serves the download only: it is no part of the
            // address the picture keeps.
            const QUrl address = url.adjusted(QUrl::RemovePassword);
            // A picture already registered under this address is reused without a second download.
            // The lookup and the registration below must use the same form of the address, or the
            // picture would not be found again.
            ETImage* image = registry->imageForUrl(address);
            if (!image) {
                if (!progressStarted) {
                    // The display starts only with the first real download, so a drop of local or
                    // known pictures shows none. The separate flag keeps it from being requested
                    // again if none was returned.
                    progress = ETItemUserInterface::startProgress(
                        QCoreApplication::translate("ETImageList", "Bilder in hoher  Auflösung laden."),
                        int(urls.size()));
                    progressStarted = true;
                }
                // The download gets the full url, since address no longer holds the password.
                const QString path = etImageListDownload(url, filters);
                if (!path.isEmpty()) {
                    image = registry->imageForFile(QFileInfo(path), address);
                    if (image)
                        image->metaData()->setValue(ETMetaData::OnlineUrl, address);
                }
            }
            if (image)
                result.append(image);
            if (progress)
                progress->increaseProgress(1);
            // Keeps the window responsive between online pictures; code that runs here may change
            // the program's state, so nothing from data is used after this point.
            QCoreApplication::processEvents();
            continue;
        }
        if (!url.isLocalFile())
            continue;
        // Local entries are chosen by file name only; a folder contributes the files that
        // findFiles returns for the same filters.
        const QFileInfo file(url.toLocalFile());
        if (file.isDir()) {
            const QStringList paths =
                ETPlatformIndependent::instance()->findFiles(QDir(file.absoluteFilePath()), filters, true, false);
            for (const QString& path : paths) {
                if (ETImage* image = registry->imageForFile(QFileInfo(path)))
                    result.append(image);
            }
        } else if (QDir::match(filters, file.fileName())) {
            if (ETImage* image = registry->imageForFile(file))
                result.append(image);
        }
    }
    return result;
}
