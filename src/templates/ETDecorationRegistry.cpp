/*
 * Turns XML decoration files into clipart and fading objects and hands out snapshots of the list
 * they form. The first call to instance() finds the files, loads them and only then subscribes to
 * the file watcher, whose reports go through the same loading path. Each path is filtered by
 * suffix, existence and folder, parsed, and passed element by element to readDecoration(); holds()
 * then keeps out entries equal to one already listed. The list has its own mutex: readers work on
 * copies taken under it, while the objects pointed to stay owned by the registry.
 */
#include "ETDecorationRegistry.h"

#include "ETConfigGeneral.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETEnumRegistry.h"
#include "ETFileHandler.h"
#include "ETFileSystemWatcher.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETSplashStatus.h"
#include "ETXMLFileReaders.h"
#include "ETXMLReader.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The resolved form of an existing folder (symbolic links followed).
QString decorationCanonicalFolder(const QString& folder)
{
    // canonicalFilePath() is empty for a path that does not exist, so the cleaned absolute path
    // stands in and the comparisons still have a usable folder.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Whether the path is the folder or lies below it, comparing whole path
// components (so "decorations2" is not inside "decorations").
bool decorationFolderHolds(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    if (path == base)
        return true;
    // The root folder "/" already ends in a slash; appending another would give "//", which no
    // cleaned path starts with.
    return path.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

} // namespace

ETDecorationRegistry* ETDecorationRegistry::instance()
{
    static std::mutex creation;
    static ETDecorationRegistry* registry = nullptr;
    std::scoped_lock lock(creation);
    if (!registry) {
        auto* made = new ETDecorationRegistry;
        made->loadXML(made->findFiles());
        emit made->decorationsReloaded();
        // With a direct connection the slot runs in the thread that reports the change. The
        // registry belongs to whichever thread asked first, and a queued call would need an event
        // loop there.
        connect(ETFileSystemWatcher::instance(), &ETFileSystemWatcher::filesChanged, made,
                &ETDecorationRegistry::filesChangedA, Qt::DirectConnection);
        // The pointer is set last, so callers waiting on the lock receive a registry that has
        // finished its first reading.
        registry = made;
    }
    return registry;
}

ETDecorationRegistry::ETDecorationRegistry(QObject* parent)
    : QObject(parent)
{
}

ETDecorationRegistry::~ETDecorationRegistry()
{
    // Pointers handed out earlier by decorations(), cliparts() or fadings() dangle from here on.
    qDeleteAll(myDecorations);
}

QList<ETAbstractDecoration*> ETDecorationRegistry::decorations() const
{
    std::scoped_lock lock(myDecorationsMutex);
    // The copy is made while the lock is held; a later append changes the member list and leaves
    // the caller's copy as it was.
    return myDecorations;
}

QList<ETAbstractDecoration*> ETDecorationRegistry::cliparts() const
{
    return ETAbstractDecoration::filterByType(decorations(), DECORATION_CLIPART);
}

QList<ETAbstractDecoration*> ETDecorationRegistry::fadings() const
{
    return ETAbstractDecoration::filterByType(decorations(), DECORATION_FADING);
}

ETThematicCategorySet ETDecorationRegistry::allCategories() const
{
    ETThematicCategorySet result;
    for (const ETAbstractDecoration* decoration : decorations())
        result.unite(decoration->categories());
    return result;
}

QStringList ETDecorationRegistry::decorationDirectories() const
{
    return ETConfigGeneral::instance()->contentDirectories(QStringLiteral("decorations"));
}

QStringList ETDecorationRegistry::findFiles() const
{
    QStringList files;
    for (const QString& folder : decorationDirectories()) {
        // A file found twice, for instance through nested folders, adds nothing the second time
        // because holds() recognises its entries.
        files << ETPlatformIndependent::instance()->findFiles(QDir(folder), {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                                                              true, false);
    }
    // This order becomes the order of the decoration list, since loading appends. "/d/b.xml" (8
    // characters) comes before "/d/aa.xml" (9), and paths that differ only in case keep the order
    // in which they were found.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        if (a.length() != b.length())
            return a.length() < b.length();
        return a.toLower() < b.toLower();
    });
    return files;
}

bool ETDecorationRegistry::loadXML(const QStringList& paths)
{
    if (paths.isEmpty())
        qWarning().noquote() << QStringLiteral("ETDecorationRegistry::loadXML no files found.");
    else
        qCDebug(zelkLog).noquote() << QStringLiteral("ETDecorationRegistry::loadXML %1 files found.").arg(paths.size());

    // The decoration folders are resolved once before the loop, so that each file can be compared
    // with them in the same link-free form.
    QStringList folders;
    for (const QString& folder : decorationDirectories())
        folders << decorationCanonicalFolder(folder);

    bool read = false;
    const qsizetype count = paths.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The splash text changes with every tenth path: index 30 of 120 shows 30 * 100 / 120 = 25
        // percent. The division cannot meet a zero count, because an empty list never enters the
        // loop.
        if (i % 10 == 0)
            ETSplashStatus::show(tr("Lade Cliparts: %1%").arg(i * 100 / count));
        const QFileInfo file(paths.at(i));
        // The watcher's reports come through here as well, so paths of other kinds are passed over
        // without a warning.
        if (file.suffix().toLower() != QLatin1String("xml"))
            continue;
        if (!file.exists()) {
            qWarning().noquote()
                << QStringLiteral("ETDecorationRegistry::loadXML file %1 does not exist").arg(file.absoluteFilePath());
            continue;
        }
        // The file's own link is followed before its folder is taken, so a linked file is judged
        // by where its target lies.
        const QString folder = decorationCanonicalFolder(QFileInfo(file.canonicalFilePath()).absolutePath());
        const bool inside = std::any_of(folders.cbegin(), folders.cend(),
                                        [&folder](const QString& base) { return decorationFolderHolds(folder, base); });
        // One parsed file is enough for true, even if it added no decoration; filesChangedA()
        // sends its signal on this result.
        if (inside && loadXML(file))
            read = true;
    }
    return read;
}

bool ETDecorationRegistry::loadXML(const QFileInfo& file)
{
    if (!file.exists()) {
        qWarning().noquote() << QStringLiteral("ETDecorationRegistry::loadXML(%1) does not exist").arg(file.absoluteFilePath());
        return false;
    }
    bool parsed = false;
    const QDomElement root = readXmlFile(file, &parsed);
    // A root element alone is not enough: without the parsed flag the file is refused as a whole,
    // so no entries are taken from a partial reading.
    if (!parsed || root.isNull()) {
        qWarning().noquote() << QStringLiteral("ETDecorationRegistry::loadXML could not read file %1").arg(file.absoluteFilePath());
        return false;
    }

    // Pictures must lie in the decoration folder that holds the file (or,
    // for a file outside them, in the file's own folder).
    const QString fileFolder = decorationCanonicalFolder(QFileInfo(file.canonicalFilePath()).absolutePath());
    QString boundary = fileFolder;
    for (const QString& folder : decorationDirectories()) {
        const QString base = decorationCanonicalFolder(folder);
        if (decorationFolderHolds(fileFolder, base)) {
            // The first matching folder wins, so with nested decoration folders the order of
            // decorationDirectories() decides the boundary.
            boundary = base;
            break;
        }
    }

    // Only the first element is looked up by name. The following siblings may be comments or text,
    // hence the element test, and readDecoration() judges them by their "type" attribute.
    for (QDomNode node = root.firstChildElement(QStringLiteral("decoration")); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        std::unique_ptr<ETAbstractDecoration> decoration(readDecoration(node.toElement(), file, boundary));
        // holds() locks the list mutex itself through decorations(), so it has to finish before
        // the lock below is taken; std::mutex is not recursive. A duplicate is deleted by the
        // unique_ptr, while release() hands a new decoration to the list.
        if (decoration && !holds(decoration.get())) {
            std::scoped_lock lock(myDecorationsMutex);
            myDecorations.append(decoration.release());
        }
    }
    return true;
}

ETAbstractDecoration* ETDecorationRegistry::readDecoration(const QDomElement& element, const QFileInfo& file,
                                                           const QString& boundary) const
{
    const ETXMLReader reader;
    const ETDecorationType type = ETEnumRegistry::instance()->decorationTypeFromString(
        reader.getAttribute(element, QStringLiteral("type"), QStringLiteral("unknown")));

    ETThematicCategorySet categories;
    for (QDomNode list = element.firstChildElement(QStringLiteral("categories")); !list.isNull(); list = list.nextSibling()) {
        for (QDomNode entry = list.firstChildElement(QStringLiteral("category")); !entry.isNull();
             entry = entry.nextSibling()) {
            if (entry.isElement())
                categories.insert(ETThematicCategory(entry.toElement().text()));
        }
    }

    QString childName;
    if (type == DECORATION_CLIPART)
        childName = QStringLiteral("clipart");
    else if (type == DECORATION_FADING)
        childName = QStringLiteral("fading");
    else
        return nullptr;
    // The child's name must agree with the type: a clipart entry that has only a "fading" child
    // yields null.
    const QDomElement child = element.firstChildElement(childName);
    if (child.isNull())
        return nullptr;

    const QString value = reader.getAttribute(child, QStringLiteral("file"), QString());
    // An entry naming no picture still gives a decoration (with empty
    // pictures); a named picture must lie inside the boundary, links followed.
    ETFileHandler files;
    // Absolute paths are refused outright. A relative one may climb as long as it stays within the
    // boundary: from "/c/decorations/a", "../x.svg" still lies in "/c/decorations", but
    // "../../x.svg" does not.
    if (!value.isEmpty()
        && (QDir::isAbsolutePath(value)
            || files.absoluteFilePath(QDir(boundary), decorationCanonicalFolder(file.absolutePath()) + QLatin1Char('/') + value)
                   .isEmpty())) {
        qWarning().noquote() << QStringLiteral("ETDecorationRegistry::loadXML file %1: picture \"%2\" lies outside the "
                                               "decoration folder, entry skipped")
                                    .arg(file.absoluteFilePath(), value);
        return nullptr;
    }
    // The unique name comes from the file name the entry gives.
    const QString joined = file.absolutePath() + QLatin1Char('/') + value;
    // Without a picture name the path keeps its trailing slash, as in "/d/a/", and therefore has
    // an empty file name. Cleaning it would leave "/d/a" and make the folder's name "a" look like
    // the picture's.
    const QFileInfo svg(value.isEmpty() ? joined : QDir::cleanPath(joined));
    if (type == DECORATION_CLIPART)
        return new ETDecorationClipart(categories, svg);
    return new ETDecorationFading(categories, svg);
}

bool ETDecorationRegistry::holds(const ETAbstractDecoration* decoration) const
{
    const QList<ETAbstractDecoration*> list = decorations();
    // Kind, unique name and picture paths make two entries equal. Categories are not compared, so
    // an entry read again with only other categories counts as held and the listed object stays
    // unchanged.
    return std::any_of(list.cbegin(), list.cend(), [decoration](const ETAbstractDecoration* held) {
        return held->type() == decoration->type() && held->uniqueName() == decoration->uniqueName()
            && held->svgFilePaths() == decoration->svgFilePaths();
    });
}

void ETDecorationRegistry::filesChangedA(const QStringList& paths)
{
    // The signal goes out after loading has released the list mutex, so directly connected
    // receivers can call decorations().
    if (loadXML(paths))
        emit decorationsReloaded();
}
