#include "ETStartScreenPictures.h"

#include "ETBackgroundJob.h"
#include "ETImageLoader.h"
#include "ETStartScreenAbstract.h"

#include <QDir>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QHash>
#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// One picture read ahead. Whoever moves it out of Waiting reads the file:
// its job (Reading, then Read) or the GUI thread when it asks first
// (TakenOver, then Read with the picture it read). Dropped marks a picture
// that no build wants any more.
struct ETStartScreenPictureEntry
{
    enum State { Waiting, Reading, TakenOver, Read, Dropped };

    explicit ETStartScreenPictureEntry(const QString& path)
        : path(path)
    {
    }

    const QString path;
    std::mutex mutex;
    State state = Waiting;
    QImage picture;
};

using ETStartScreenPictureEntryPointer = std::shared_ptr<ETStartScreenPictureEntry>;

struct ETStartScreenPictureStore
{
    std::mutex mutex;
    QHash<QString, ETStartScreenPictureEntryPointer> pictures;
    // Every job stays here until its thread has let go of it.
    std::vector<std::unique_ptr<ETBackgroundJob>> jobs;
    std::function<void(const QString&)> hook;
};

ETStartScreenPictureStore& etStartScreenPictureStore()
{
    // Never destroyed: a worker may still run a job while the program ends.
    static ETStartScreenPictureStore* const store = new ETStartScreenPictureStore;
    return *store;
}

// Reads the pictures of one build ahead, one after another from the last
// the layout names to the first, skipping each one the GUI thread has taken
// over (or a build has dropped) before the job came to it. The GUI thread
// asks for them from the first on, so the two meet in the middle instead of
// reading the same pictures twice. One job on one worker: a job per picture
// spread the few small reads over every worker, each of which then woke up
// and grew a heap of its own for them, more work than the reading itself.
class ETStartScreenPictureJob : public ETBackgroundJob
{
public:
    explicit ETStartScreenPictureJob(std::vector<ETStartScreenPictureEntryPointer> entries)
        : ETBackgroundJob(2)
        , m_entries(std::move(entries))
    {
    }

protected:
    void run() override
    {
        for (auto entry = m_entries.crbegin(); entry != m_entries.crend(); ++entry)
            readAhead(**entry);
    }

private:
    static void readAhead(ETStartScreenPictureEntry& entry)
    {
        {
            std::scoped_lock lock(entry.mutex);
            if (entry.state != ETStartScreenPictureEntry::Waiting)
                return;
            entry.state = ETStartScreenPictureEntry::Reading;
        }
        std::function<void(const QString&)> hook;
        {
            std::scoped_lock lock(etStartScreenPictureStore().mutex);
            hook = etStartScreenPictureStore().hook;
        }
        if (hook)
            hook(entry.path);
        QImage picture = ETImageLoader::loadQImage(QFileInfo(entry.path));
        std::scoped_lock lock(entry.mutex);
        // The GUI thread may have read the file meanwhile; either picture
        // is the same.
        if (entry.state == ETStartScreenPictureEntry::Reading) {
            entry.picture = std::move(picture);
            entry.state = ETStartScreenPictureEntry::Read;
        }
    }

    const std::vector<ETStartScreenPictureEntryPointer> m_entries;
};

QString etStartScreenPictureKey(const QFileInfo& file)
{
    return QDir::cleanPath(file.absoluteFilePath());
}

ETStartScreenPictureEntryPointer etStartScreenPictureEntry(const QFileInfo& file)
{
    std::scoped_lock lock(etStartScreenPictureStore().mutex);
    return etStartScreenPictureStore().pictures.value(etStartScreenPictureKey(file));
}

bool etStartScreenNamesPicture(const QString& value)
{
    static const QStringList suffixes = {QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                         QStringLiteral(".gif"), QStringLiteral(".bmp"), QStringLiteral(".xpm")};
    for (const QString& suffix : suffixes) {
        if (value.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool etStartScreenMarkedDefault(const QDomElement& element)
{
    return element.attribute(QStringLiteral("default"), QStringLiteral("false")).toLower() == QLatin1String("true");
}

// The tab a start screen of sides and tabs shows first, picked as its build
// picks it: on the last titled side marked default (else the first side),
// the tab at the position of the last tab marked default on any side (else,
// or when that side has fewer tabs, its first tab).
QDomElement etStartScreenFirstShownTab(const QDomElement& layout)
{
    QDomElement shownSide = layout.firstChildElement(QStringLiteral("button"));
    int tabPosition = 0;
    for (QDomElement side = shownSide; !side.isNull(); side = side.nextSiblingElement(QStringLiteral("button"))) {
        if (!side.attribute(QStringLiteral("name")).isEmpty() && etStartScreenMarkedDefault(side))
            shownSide = side;
        int position = 0;
        for (QDomElement tab = side.firstChildElement(QStringLiteral("tab")); !tab.isNull();
             tab = tab.nextSiblingElement(QStringLiteral("tab")), ++position) {
            if (etStartScreenMarkedDefault(tab))
                tabPosition = position;
        }
    }
    QDomElement first = shownSide.firstChildElement(QStringLiteral("tab"));
    QDomElement tab = first;
    for (int position = 0; position < tabPosition && !tab.isNull(); ++position)
        tab = tab.nextSiblingElement(QStringLiteral("tab"));
    return tab.isNull() ? first : tab;
}

// The pictures the layout names, each once, in the order it names them;
// the products of a tab other than shownTab are left out.
void etStartScreenCollectPictures(const QDomElement& element, const QDomElement& shownTab, QStringList* names)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString value = attributes.item(i).nodeValue();
        if (etStartScreenNamesPicture(value) && !names->contains(value))
            names->append(value);
    }
    const bool hiddenTab = element.tagName() == QLatin1String("tab")
        && element.parentNode().toElement().tagName() == QLatin1String("button") && element != shownTab;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (hiddenTab && child.tagName() == QLatin1String("product"))
            continue;
        etStartScreenCollectPictures(child, shownTab, names);
    }
}

} // namespace

QImage ETStartScreenPictures::picture(const QFileInfo& file)
{
    const ETStartScreenPictureEntryPointer entry = etStartScreenPictureEntry(file);
    if (entry) {
        std::scoped_lock lock(entry->mutex);
        if (entry->state == ETStartScreenPictureEntry::Read)
            return entry->picture;
        if (entry->state == ETStartScreenPictureEntry::Waiting)
            entry->state = ETStartScreenPictureEntry::TakenOver;
    }
    // Not read yet: reading it here is never slower than waiting for a job
    // that may not even have begun.
    const QImage picture = ETImageLoader::loadQImage(file);
    if (entry) {
        std::scoped_lock lock(entry->mutex);
        if (entry->state == ETStartScreenPictureEntry::TakenOver
            || entry->state == ETStartScreenPictureEntry::Reading) {
            entry->picture = picture;
            entry->state = ETStartScreenPictureEntry::Read;
        }
    }
    return picture;
}

void ETStartScreenPictures::preload(const QDomElement& layout)
{
    // A new build starts afresh: what an earlier build (one never painted)
    // left behind may be out of date.
    clear();
    QStringList names;
    // A product button reads its picture when it is first shown: only those
    // of the tab shown first are wanted now, the others when their tab is
    // chosen (after the first paint, when what was read ahead is dropped).
    etStartScreenCollectPictures(layout, etStartScreenFirstShownTab(layout), &names);
    ETBackgroundJob* queued = nullptr;
    {
        ETStartScreenPictureStore& store = etStartScreenPictureStore();
        std::scoped_lock lock(store.mutex);
        // Jobs whose thread has let go of them are finished with.
        std::erase_if(store.jobs, [](const auto& job) { return job->executionEnded(); });
        std::vector<ETStartScreenPictureEntryPointer> entries;
        for (const QString& name : std::as_const(names)) {
            const QFileInfo file = ETStartScreenAbstract::resourceFile(name);
            if (!file.isFile())
                continue;
            const QString key = etStartScreenPictureKey(file);
            if (store.pictures.contains(key))
                continue;
            auto entry = std::make_shared<ETStartScreenPictureEntry>(file.absoluteFilePath());
            store.pictures.insert(key, entry);
            entries.push_back(std::move(entry));
        }
        if (!entries.empty()) {
            store.jobs.push_back(std::make_unique<ETStartScreenPictureJob>(std::move(entries)));
            queued = store.jobs.back().get();
        }
    }
    // Queued outside the store's lock: a worker may take the job at once.
    if (queued)
        queued->enqueue();
}

void ETStartScreenPictures::clear()
{
    QHash<QString, ETStartScreenPictureEntryPointer> pictures;
    {
        std::scoped_lock lock(etStartScreenPictureStore().mutex);
        pictures.swap(etStartScreenPictureStore().pictures);
    }
    for (const ETStartScreenPictureEntryPointer& entry : std::as_const(pictures)) {
        std::scoped_lock lock(entry->mutex);
        if (entry->state == ETStartScreenPictureEntry::Waiting)
            entry->state = ETStartScreenPictureEntry::Dropped;
    }
}

bool ETStartScreenPictures::isReadAhead(const QFileInfo& file)
{
    const ETStartScreenPictureEntryPointer entry = etStartScreenPictureEntry(file);
    if (!entry)
        return false;
    std::scoped_lock lock(entry->mutex);
    return entry->state == ETStartScreenPictureEntry::Read;
}

void ETStartScreenPictures::setReadAheadHook(std::function<void(const QString& path)> hook)
{
    std::scoped_lock lock(etStartScreenPictureStore().mutex);
    etStartScreenPictureStore().hook = std::move(hook);
}
