#include "ETClusterItem.h"

#include "ETCluster.h"
#include "ETImage.h"
#include "ETLogInfo.h"

#include <QDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

ETClusterItem::ETClusterItem(ETImage* image, ETCluster* cluster)
    : cluster(cluster)
    , image(image)
{
    if (cluster) {
        m_place = int(cluster->items.size());
        cluster->items.append(this);
    }
}

void ETClusterItem::setTagged(bool on)
{
    tagged = on && image ? 1 : 0;
}

QDateTime ETClusterItem::dateTime() const
{
    return image ? image->dateTime() : QDateTime();
}

QFileInfo ETClusterItem::fileInfo() const
{
    return image ? image->fileInfo() : QFileInfo();
}

bool ETClusterItem::captureInstant(qint64* msecs) const
{
    if (m_instantState == 0) {
        const QDateTime when = dateTime();
        m_instantState = when.isValid() ? 1 : 2;
        m_instant = when.isValid() ? when.toMSecsSinceEpoch() : 0;
    }
    if (msecs)
        *msecs = m_instant;
    return m_instantState == 1;
}

ETAutoSimilarityTester::Subject& ETClusterItem::similaritySubject()
{
    if (m_similaritySubject.image() != image)
        m_similaritySubject = ETAutoSimilarityTester::Subject(image);
    return m_similaritySubject;
}

namespace {

std::atomic<qint64> g_clusterItemSearches {0};

// The first slot to try for an item in a distance index of mask + 1 slots
// (a power of two): the address times the golden ratio, whose upper bits
// spread addresses that differ only in their low bits.
size_t etClusterItemSlot(const ETClusterItem* item, size_t mask)
{
    return size_t((quint64(quintptr(item)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

} // namespace

bool ETClusterItem::hasDistance(const ETClusterItem* other) const
{
    // The list grows at its end (setDistance); one made shorter than the
    // index knows (cleared) is indexed anew.
    if (distances.size() < m_indexedDistances) {
        m_distanceIndex.clear();
        m_indexedDistances = 0;
        m_indexFill = 0;
    }
    // A short list is searched: most items have few near-copies.
    constexpr qsizetype searched = 16;
    if (!other || (m_indexedDistances == 0 && distances.size() <= searched))
        return std::any_of(distances.cbegin(), distances.cend(),
                           [other](const QPair<ETClusterItem*, double>& entry) { return entry.first == other; });
    for (; m_indexedDistances < distances.size(); ++m_indexedDistances)
        indexDistance(distances.at(m_indexedDistances).first);
    const size_t mask = m_distanceIndex.size() - 1;
    for (size_t slot = etClusterItemSlot(other, mask); m_distanceIndex[slot]; slot = (slot + 1) & mask) {
        if (m_distanceIndex[slot] == other)
            return true;
    }
    return false;
}

void ETClusterItem::indexDistance(const ETClusterItem* item) const
{
    if (!item)
        return;
    // At most half the slots are taken, so that a search soon comes to an
    // empty one.
    if (2 * (m_indexFill + 1) > m_distanceIndex.size()) {
        std::vector<const ETClusterItem*> indexed(std::max<size_t>(64, 2 * m_distanceIndex.size()), nullptr);
        indexed.swap(m_distanceIndex);
        m_indexFill = 0;
        for (const ETClusterItem* kept : indexed) {
            if (kept)
                indexDistance(kept);
        }
    }
    const size_t mask = m_distanceIndex.size() - 1;
    size_t slot = etClusterItemSlot(item, mask);
    for (; m_distanceIndex[slot]; slot = (slot + 1) & mask) {
        if (m_distanceIndex[slot] == item)
            return;
    }
    m_distanceIndex[slot] = item;
    ++m_indexFill;
}

void ETClusterItem::setDistance(ETClusterItem* other, double distance)
{
    if (!other || other == this || hasDistance(other))
        return;
    distances.append(qMakePair(other, distance));
    if (!other->hasDistance(this))
        other->distances.append(qMakePair(this, distance));
}

double ETClusterItem::score() const
{
    return 10.0 * dynamicRank + staticRank;
}

int ETClusterItem::clusterSize() const
{
    return cluster ? int(cluster->items.size()) : 1;
}

qint64 ETClusterItem::clusterSearches()
{
    return g_clusterItemSearches.load(std::memory_order_relaxed);
}

void ETClusterItem::countClusterSearch()
{
    g_clusterItemSearches.fetch_add(1, std::memory_order_relaxed);
}

int ETClusterItem::place() const
{
    if (!cluster)
        return 0;
    const QList<ETClusterItem*>& items = cluster->items;
    const auto listedAtPlace = [this, &items] { return m_place >= 0 && m_place < items.size() && items.at(m_place) == this; };
    if (listedAtPlace())
        return m_place;
    // Numbered from the end, so that an item listed twice keeps its first
    // place, as a search from the front finds it.
    countClusterSearch();
    for (qsizetype k = items.size() - 1; k >= 0; --k) {
        if (ETClusterItem* item = items.at(k))
            item->m_place = int(k);
    }
    if (!listedAtPlace())
        m_place = -1;
    return m_place;
}

int ETClusterItem::worseCount() const
{
    if (!cluster)
        return 0;
    countClusterSearch();
    const double own = score();
    return int(std::count_if(cluster->items.cbegin(), cluster->items.cend(),
                             [own](const ETClusterItem* item) { return item && item->score() < own; }));
}

int ETClusterItem::rankPosition() const
{
    return rankPosition(clusterSize() <= 1 ? 0 : worseCount());
}

int ETClusterItem::rankPosition(int worse) const
{
    const int size = clusterSize();
    return size <= 1 ? 1 : size - worse;
}

double ETClusterItem::relativeRank() const
{
    const int size = clusterSize();
    return size <= 1 ? 1.0 : double(worseCount() + 1) / size;
}

bool ETClusterItem::isSelected(double threshold) const
{
    return isSelected(threshold, clusterSize() <= 1 ? 0 : worseCount());
}

bool ETClusterItem::isSelected(double threshold, int worse) const
{
    const int size = clusterSize();
    if (size <= 1)
        return threshold > 0.5;
    return 1.0 - double(worse) / size < threshold;
}

qint64 ETClusterItem::timeDistance(const ETClusterItem* other) const
{
    qint64 mine = 0;
    qint64 theirs = 0;
    if (!other || !captureInstant(&mine) || !other->captureInstant(&theirs))
        return 0;
    // Whole seconds of the difference, as QDateTime::secsTo counts them.
    return std::llabs((theirs - mine) / 1000);
}

bool ETClusterItem::isBetterThan(const ETClusterItem* other) const
{
    if (staticRank != other->staticRank)
        return staticRank > other->staticRank;
    qint64 mine = 0;
    qint64 theirs = 0;
    const bool mineKnown = captureInstant(&mine);
    const bool theirsKnown = other->captureInstant(&theirs);
    if (mineKnown && theirsKnown && mine != theirs)
        return mine < theirs;
    if (mineKnown != theirsKnown)
        return mineKnown;
    return place() < other->place();
}

double ETClusterItem::similarityTerm(const ETClusterItem* other, double distance) const
{
    const double likeness = 1.0 - distance;
    const double t = (isBetterThan(other) ? 1.0 : -2.0) * likeness * likeness;
    if (t >= 0.0)
        return t;
    // The length of the event; its absolute value, since a cluster whose
    // items are not in time order (folder clusters) has a negative one.
    const double length = cluster ? std::fabs(double(cluster->duration())) : 0.0;
    const double share = length == 0.0 ? 0.0 : double(timeDistance(other)) / length;
    return share == 0.0 ? t : t / share;
}

void ETClusterItem::computeDynamicRank()
{
    dynamicRank = 0.0;
    if (distances.isEmpty())
        return;
    // In the order of the other items' places, so that the sum comes out the
    // same whatever order the pairs were recorded in. The ranking records
    // them in that order already (each item against the earlier ones, item
    // after item): then there is nothing to sort.
    const auto byPlace = [](const QPair<ETClusterItem*, double>& a, const QPair<ETClusterItem*, double>& b) {
        return a.first->place() < b.first->place();
    };
    QList<QPair<ETClusterItem*, double>> sorted;
    const QList<QPair<ETClusterItem*, double>>* ordered = &distances;
    if (!std::is_sorted(distances.cbegin(), distances.cend(), byPlace)) {
        sorted = distances;
        std::stable_sort(sorted.begin(), sorted.end(), byPlace);
        ordered = &sorted;
    }
    double rank = 0.0;
    double likenesses = 0.0;
    for (const QPair<ETClusterItem*, double>& entry : *ordered) {
        rank += similarityTerm(entry.first, entry.second);
        likenesses += 1.0 - entry.second;
    }
    if (likenesses == 0.0)
        return;
    dynamicRank = rank * (20.0 / likenesses) * std::max<double>(double(ordered->size()), 10.0);
}

void ETClusterItem::dump() const
{
    logInfo(QStringLiteral("ETClusterItem::dump() fileName=%1").arg(fileInfo().absoluteFilePath()));
}

QString ETClusterItem::htmlRow() const
{
    // The picture's address as a file URL, escaped for the attribute; the
    // texts are filled in one go so that no filled text is read as a marker.
    const QString url = QUrl::fromLocalFile(fileInfo().absoluteFilePath()).toString(QUrl::FullyEncoded).toHtmlEscaped();
    const int alike = int(std::count_if(distances.cbegin(), distances.cend(),
                                        [](const QPair<ETClusterItem*, double>& entry) { return entry.second <= 0.1; }));
    return QStringLiteral("<tr><td><font color=\"%5\"><div align=center>%4</div></font></td>"
                          "<td><a href=\"%1\"><img src=\"%1\" height=\"100\"></a></td>"
                          "<td><div align=right>%2<br>%3<br><b>%6</b></div></td>"
                          "<td><div align=center>%7<div></td></tr>\n")
        .arg(url, QString::number(staticRank), QString::number(dynamicRank * 10.0), QString::number(rankPosition()),
             tagged ? QStringLiteral("#ff0000") : QStringLiteral("#000000"), QString::number(score()),
             QString::number(alike));
}
