/*
 * Holds pictures as items, moves items between clusters, counts the pages they need and turns the
 * tagged ones into page records. The order of the items carries the time: the first and last item
 * stand for start and end without any search, so the items must be kept in capture order. An item
 * belongs to one cluster at a time, which deletes it, so moving one means changing both lists and
 * its cluster pointer. Page counts, best pictures and pages look at tagged items alone.
 */
#include "ETCluster.h"

#include "ETApplicationConfig.h"
#include "ETAutoBackgroundPool.h"
#include "ETAutoTemplateChooser.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETImage.h"
#include "ETLogInfo.h"
#include "ETPhotoFunPageModification.h"
#include "ETPlatformIndependent.h"
#include "ETTemplate.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

ETCluster::ETCluster(ETClusterList* clusterList)
    : clusterList(clusterList)
{
    if (clusterList)
        clusterList->clusters.append(this);
}

ETCluster::~ETCluster()
{
    // Only the items are deleted here, not the sub-clusters; an item left in two clusters' lists
    // would be deleted twice.
    qDeleteAll(items);
}

int ETCluster::taggedCount() const
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const ETClusterItem* item) { return item->tagged; }));
}

QList<ETClusterItem*> ETCluster::taggedItems() const
{
    QList<ETClusterItem*> result;
    for (ETClusterItem* item : items)
        if (item->tagged)
            result << item;
    return result;
}

ETImageList ETCluster::taggedImages() const
{
    ETImageList result;
    for (ETClusterItem* item : items)
        if (item->tagged)
            result << item->image;
    return result;
}

ETImageList ETCluster::images() const
{
    ETImageList result;
    for (ETClusterItem* item : items)
        result << item->image;
    return result;
}

bool ETCluster::containsImage(ETImage* image) const
{
    return std::any_of(items.cbegin(), items.cend(), [image](const ETClusterItem* item) { return item->image == image; });
}

void ETCluster::tagAll()
{
    for (ETClusterItem* item : std::as_const(items))
        item->setTagged(true);
}

QHash<const ETClusterItem*, int> ETCluster::worseCounts() const
{
    ETClusterItem::countClusterSearch();
    // A score that is not a number is lower than none and has none lower.
    std::vector<double> scores;
    scores.reserve(size_t(items.size()));
    for (const ETClusterItem* item : items) {
        if (item && !std::isnan(item->score()))
            scores.push_back(item->score());
    }
    std::sort(scores.begin(), scores.end());
    QHash<const ETClusterItem*, int> counts;
    counts.reserve(items.size());
    for (const ETClusterItem* item : items) {
        if (!item)
            continue;
        // In the sorted list the position of the first score not below the item's own is the
        // number of lower scores: 2, 5, 5, 9 give 0, 1, 1, 3.
        const double own = item->score();
        counts.insert(item, std::isnan(own) ? 0 : int(std::lower_bound(scores.cbegin(), scores.cend(), own) - scores.cbegin()));
    }
    return counts;
}

// Deals the tagged items out in their order, month by month, to the sub-clusters and this cluster;
// untagged items stay here. A second call would deal out this cluster's own share again.
void ETCluster::reorganize()
{
    if (subClusters.isEmpty())
        return;
    const QList<ETClusterItem*> tagged = taggedItems();
    const int n = int(tagged.size());
    QList<ETCluster*> toFill = subClusters;
    // This cluster takes part as a month of its own; added last, it follows sub-clusters of the
    // same month.
    toFill << this;
    std::stable_sort(toFill.begin(), toFill.end(),
                     [](const ETCluster* a, const ETCluster* b) { return a->month < b->month; });
    const double target = double(n) / double(toFill.size());
    int handed = 0;
    for (int c = 0; c < toFill.size() && handed < n; ++c) {
        const int remain = n - handed;
        // Ten items for four clusters make a target of 2.5: the first takes 2, the second 3
        // because only 2 per cluster are handed out so far, the third 3 because 5 / 2 just equals
        // the target, and the last the remaining 2.
        int take = int(target);
        if (c == toFill.size() - 1)
            take = remain;
        else if (c > 0 && target >= double(handed) / double(c))
            take = int(target + 1.0);
        take = std::min(take, remain);
        ETCluster* receiver = toFill.at(c);
        for (int k = 0; k < take; ++k) {
            ETClusterItem* item = tagged.at(handed++);
            if (receiver == this)
                continue;
            items.removeOne(item);
            receiver->items.append(item);
            item->cluster = receiver;
        }
    }
}

QDateTime ETCluster::firstDateTime() const
{
    return items.isEmpty() ? QDateTime() : items.first()->dateTime();
}

QDateTime ETCluster::lastDateTime() const
{
    return items.isEmpty() ? QDateTime() : items.last()->dateTime();
}

namespace {

// Seconds from the capture time of one item to that of another, as
// QDateTime::secsTo counts them; 0 when either has none. The items keep
// their capture instants, so that measuring costs no time-zone look-up.
qint64 etClusterSecondsBetween(const ETClusterItem* from, const ETClusterItem* to)
{
    qint64 start = 0;
    qint64 end = 0;
    if (!from || !to || !from->captureInstant(&start) || !to->captureInstant(&end))
        return 0;
    return (end - start) / 1000;
}

} // namespace

qint64 ETCluster::duration() const
{
    return items.isEmpty() ? 0 : etClusterSecondsBetween(items.first(), items.last());
}

qint64 ETCluster::distanceTo(const ETCluster* other) const
{
    // An empty cluster has no time; the answer, about 63 years in seconds, puts it far from the
    // others.
    if (!other || items.isEmpty() || other->items.isEmpty())
        return 2000000000;
    // Measured first as if the other cluster came later. With this one at 100 to 200 and the other
    // at 20 to 40 that gives -180, and the opposite direction then gives 60. Overlapping clusters
    // stay negative: 100 to 200 and 150 to 300 give -200. A missing capture time gives 0, as if
    // the two touched.
    const qint64 gap = etClusterSecondsBetween(items.last(), other->items.first());
    if (gap >= 0)
        return gap;
    return etClusterSecondsBetween(other->items.last(), items.first());
}

// Appends the other's items at the end, so the order by time holds only when the other cluster
// lies later. The other cluster stays alive but empty, and its destructor no longer reaches the
// moved items.
bool ETCluster::join(ETCluster* other)
{
    if (!other || other == this || neverJoin || other->neverJoin)
        return false;
    for (ETClusterItem* item : std::as_const(other->items)) {
        item->cluster = this;
        items.append(item);
    }
    other->items.clear();
    return true;
}

void ETCluster::addSubCluster(ETCluster* cluster)
{
    subClusters.append(cluster);
}

ETImage* ETCluster::bestImage() const
{
    const ETClusterItem* best = nullptr;
    for (const ETClusterItem* item : items)
        if (item->tagged && (!best || item->score() > best->score()))
            best = item;
    return best ? best->image : nullptr;
}

// Without a tagged picture of this shape the best tagged one of any shape stands in.
ETImage* ETCluster::bestImage(int format) const
{
    const ETClusterItem* best = nullptr;
    for (const ETClusterItem* item : items) {
        if (!item->tagged || !item->image || item->image->shape() != format)
            continue;
        if (!best || item->score() > best->score())
            best = item;
    }
    return best ? best->image : bestImage();
}

QString ETCluster::title() const
{
    if (month >= 1)
        return QStringLiteral("Monat %1").arg(month);
    if (items.isEmpty())
        return QStringLiteral("Leerer Cluster");
    const QDateTime first = firstDateTime();
    const QDateTime last = lastDateTime();
    QString text;
    if (first.isValid() && last.isValid()) {
        const QLocale locale;
        auto shortDate = [&locale](const QDateTime& when) { return locale.toString(when.date(), QLocale::ShortFormat); };
        // Pictures from 20:00 to 2:00 the next day are dated by the first day alone: they span
        // less than 20 hours (72000 seconds) and end before 4:00.
        const bool oneNight = first.secsTo(last) < 72000 && last.time().hour() < 4;
        // Within one year the first date is shortened, to its day when the month is the same (3. -
        // and the last date), else to day and month (28.4. - and the last date). For Great Britain
        // both dates are written in full.
        if (first.date() == last.date() || oneNight)
            text = shortDate(first);
        else if (first.date().year() == last.date().year() && !ETApplicationConfig::instance()->isGreatBritain())
            text = first.date().month() == last.date().month()
                ? QStringLiteral("%1. - %2").arg(QString::number(first.date().day()), shortDate(last))
                : QStringLiteral("%1.%2. - %3")
                      .arg(QString::number(first.date().day()), QString::number(first.date().month()), shortDate(last));
        else
            text = QStringLiteral("%1 - %2").arg(shortDate(first), shortDate(last));
    }
    const QFileInfo firstFile = items.first()->fileInfo();
    const QFileInfo lastFile = items.last()->fileInfo();
    if (firstFile.absolutePath() == lastFile.absolutePath()) {
        QString folder = firstFile.absoluteDir().dirName();
        if (!folder.isEmpty()) {
            folder[0] = folder.at(0).toUpper();
            // Both values go in with one arg call, so that a %2 in a folder's name is left as it
            // is.
            return QStringLiteral("%1\n%2").arg(folder, text);
        }
    }
    return text;
}

int ETCluster::pagesFor(double picturesPerPage) const
{
    const int n = taggedCount();
    if (n == 0)
        return 0;
    // Fewer than one picture per page would divide by zero below.
    const double p = picturesPerPage >= 1.0 ? picturesPerPage : 1.0;
    const int q = int(p);
    const int k = int(n / p);
    const int r = n % q;
    if (r == 0)
        return k;
    // At 4 per page, 7 pictures fill 1 page and leave 3 over, too many to spread one to a page, so
    // a second page is added.
    if (k <= r)
        return k + 1;
    // Few left-over pictures go onto the full pages, one more each: 13 at 4 per page stay at 3
    // pages. Fuller pages may even save one: 25 make 5 pages, not 6.
    const int c = int(std::ceil(double(n) / (q + 1)));
    return std::max(1, std::min(k, c));
}

int ETCluster::pageCount(double picturesPerPage) const
{
    // At least 1, even when nothing is tagged or a negative adjustment takes more away, so that
    // density can divide by it.
    return std::max(1, pagesFor(picturesPerPage) + pageAdjustment);
}

double ETCluster::density(double picturesPerPage) const
{
    return double(taggedCount()) / pageCount(picturesPerPage);
}

QString ETCluster::titleMarkup(const ETTemplate* background, const QString& text) const
{
    // headlineColour in createPages makes the same test, so the two must change together.
    if (background && background->backgroundId() == 212)
        return QStringLiteral("<font color=\"white\">%1</font>").arg(text);
    return text;
}

QList<ETPhotoFunPageModification*> ETCluster::createPages(int pages, ETAutoTemplateChooser* chooser,
                                                          ETAutoBackgroundPool* pool, bool sideFlag, int mode) const
{
    QList<ETPhotoFunPageModification*> records;
    // A month gets two pages, whatever number was asked for.
    if (month > 0)
        pages = 2;
    ETImageList photos = taggedImages();
    if (photos.isEmpty() || pages < 1)
        return records;
    const int total = int(photos.size());
    const double average = double(total) / pages;
    const int base = int(average);
    ETTemplate* background = pool ? pool->backgroundFor(photos) : nullptr;
    // The first photo that is whole and good enough to cover its page or
    // spread; without one the pages keep the pool's background.
    ETImage* firstPhoto = pool && (pool->flags & 32) ? pool->photoBackgroundFor(photos) : nullptr;
    bool landscapeBackground = false;
    const QString text = title();
    auto newRecord = [] {
        auto* record = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
        record->imageMode = 1;
        record->value5 = 1;
        return record;
    };
    // Takes the next photos off the front of the list, so the pages must be placed in order.
    // choose also turns its groups with each call, which makes the layouts depend on that order
    // too.
    auto placePhotos = [&photos, chooser](ETPhotoFunPageModification* record, int count) {
        const ETImageList pagePhotos = photos.mid(0, count);
        photos.remove(0, std::min<qsizetype>(count, photos.size()));
        // A page without photos (a month's title page) gets no layout.
        if (pagePhotos.isEmpty())
            return;
        ETTemplate* layout = chooser ? chooser->choose(pagePhotos, 0) : nullptr;
        if (layout)
            record->templates << layout;
        record->images = chooser ? chooser->arrange(pagePhotos, layout) : pagePhotos;
    };
    auto headlineColour = [background] {
        return background && background->backgroundId() == 212 ? QColor(Qt::white) : QColor(Qt::black);
    };
    int placed = 0;
    int i = 0;
    for (; pages - i > 1; ++i) {
        // A fractional average is evened out by one more photo whenever the pages so far hold
        // fewer than the average: 10 photos on 4 pages go 2, 3, 2, and the last page takes 3. With
        // more pages than photos some stay empty: 2 photos on 5 pages go 0, 1, 0, 1, 0.
        int count = base;
        if (i > 0 && average > double(placed) / i && average != std::floor(average))
            count = base + 1;
        ETPhotoFunPageModification* record = newRecord();
        if (sideFlag && firstPhoto) {
            record->imageBackground = firstPhoto;
            // After a background photo of shape 2 the next page must get no background from the
            // pool; the flag carries this over, and the else branch below clears it again.
            landscapeBackground = firstPhoto && firstPhoto->shape() == 2;
            record->imageBackgroundOption = landscapeBackground ? 1 : 0;
        } else if (background && !landscapeBackground) {
            record->templates << background;
        } else {
            landscapeBackground = false;
        }
        placePhotos(record, count);
        placed += count;
        if ((mode & 1) || (i == 0 && (mode & 2))) {
            record->headline = text;
            record->color = headlineColour();
        }
        records << record;
        sideFlag = !sideFlag;
    }
    ETPhotoFunPageModification* last = newRecord();
    if (background && !landscapeBackground)
        last->templates << background;
    // The last page takes all the photos left, so that none is lost to rounding.
    placePhotos(last, int(photos.size()));
    // i is still 0 only when the loop did not run, so this single page is also the first.
    if (i == 0 && (mode & 2)) {
        last->headline = text;
        last->color = headlineColour();
    }
    records << last;
    return records;
}

void ETCluster::dump() const
{
    const int count = int(items.size());
    const int months = count == 0 ? 0 : int(subClusters.size()) + 1;
    const double average = count == 0 ? 0.0 : double(count) / (subClusters.size() + 1);
    QStringList lines;
    lines << QStringLiteral("ETCluster::dump()  Has %1 items & %2 months to fill (avg=%3)")
                 .arg(count)
                 .arg(months)
                 .arg(average);
    for (const ETCluster* sub : subClusters)
        lines << QStringLiteral("  - %1").arg(sub->title());
    for (const QString& line : std::as_const(lines))
        logInfo(line);
}

void ETCluster::summary(double picturesPerPage) const
{
    logInfo(QStringLiteral("ETCluster::summary(%5) Cluster Data: tagged: %1 of %2. Time: '%3'. Pages Assigned: %4")
                .arg(QString::number(taggedCount()), QString::number(items.size()), title(),
                     QString::number(pageCount(picturesPerPage)), QString::number(picturesPerPage)));
}

// Writes the items' table to a page of its own and returns a table row that links to it; the same
// number overwrites the earlier page. The result is empty when the page cannot be opened or there
// are no items.
QString ETCluster::htmlReport(int number) const
{
    const QString folder = ETPlatformIndependent::instance()->userDataDir().filePath(QStringLiteral("test"));
    QDir().mkpath(folder);
    const QString pagePath = QDir(folder).filePath(QStringLiteral("clusters-%1.html").arg(number));
    QFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QString();
    QList<ETClusterItem*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ETClusterItem* a, const ETClusterItem* b) {
        return a->rankPosition() < b->rankPosition();
    });
    const int count = int(sorted.size());
    const int half = count / 2;
    QString html = QStringLiteral("<table border=0 margin=20><tr><td>");
    double sum = 0.0;
    const ETClusterItem* best = sorted.isEmpty() ? nullptr : sorted.first();
    double worst = 0.0;
    for (int j = 0; j < count; ++j) {
        const ETClusterItem* item = sorted.at(j);
        if (j == half)
            html += QStringLiteral("</table></td><td>");
        if (j == 0 || j == half)
            html += QStringLiteral("<table border=1><tr><td>absoluter Rank</td><td>Bild</td><td>Statisch<br>+Dynamisch</td>"
                                   "<td>#ähnliche<br>Bilder</td></tr>");
        html += item->htmlRow();
        sum += item->score();
        const int place = item->rankPosition();
        if (place == 1 && best->rankPosition() != 1)
            best = item;
        if (place == count)
            worst = item->score();
    }
    html += QStringLiteral("</table></td></tr></table>");
    page.write(html.toUtf8());
    page.close();
    // The page is written even for an empty cluster; returning here keeps the average below from
    // dividing by a count of 0.
    if (!best)
        return QString();
    auto link = [](const QString& path) {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped();
    };
    // The values go in with one arg call, because the links can hold escapes such as %20, which
    // further arg calls would take for place markers.
    return QStringLiteral("<tr><td><a href =\"%1\">von %2 bis %3</a></td><td>%4</td><td>%5</td>"
                          "<td>%6<br>%7<br>%8</td><td><img height=100 src=\"%9\"></td></tr>\n")
        .arg(link(pagePath), firstDateTime().toString(Qt::TextDate).toHtmlEscaped(),
             lastDateTime().toString(Qt::TextDate).toHtmlEscaped(), QString::number(count),
             QString::number(taggedCount()), QString::number(best->score()), QString::number(sum / count),
             QString::number(worst), link(best->fileInfo().absoluteFilePath()));
}
