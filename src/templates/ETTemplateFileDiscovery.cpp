/*
 * Builds lists of template files once and then answers from memory which of them a product type
 * needs. The constructor does the disk work in a fixed order: it reads both pattern lists, scans
 * the folders, removes blocked files and finally collects those that no pattern reserves. After
 * that filesForProductType() only matches patterns against the remaining paths, and markLoaded()
 * shrinks the lists as files are used up. The mutex covers creating and dropping the shared
 * object, not the use of its lists.
 */
#include "ETTemplateFileDiscovery.h"

#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_instanceMutex;
std::unique_ptr<ETTemplateFileDiscovery> g_instance;

// The "name" attributes of the element's child elements, empty ones left out.
QStringList namesOfChildren(const QDomElement& parent)
{
    QStringList names;
    // A null parent has no children, so an absent list file or section ends as an empty list
    // without further checks. The tag names of the children play no part.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.attribute(QStringLiteral("name"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The list files are optional: a missing one is no error and gives no entries.
QDomElement readListFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QDomElement();
    bool parsed = false;
    const QDomElement root = readXmlFile(QFileInfo(path), &parsed);
    // A half-read list would block or reserve only some of its files.
    return parsed ? root : QDomElement();
}

} // namespace

ETTemplateFileDiscovery* ETTemplateFileDiscovery::instance()
{
    std::scoped_lock lock(g_instanceMutex);
    if (!g_instance) {
        ETConfigGeneral* general = ETConfigGeneral::instance();
        g_instance = std::make_unique<ETTemplateFileDiscovery>(general->contentDirectories(QStringLiteral("categories")),
                                                               general->categoriesDirectory());
    }
    return g_instance.get();
}

// Destroys the object, so pointers obtained earlier from instance() must not be used afterwards.
void ETTemplateFileDiscovery::resetInstance()
{
    std::scoped_lock lock(g_instanceMutex);
    g_instance.reset();
}

ETTemplateFileDiscovery::ETTemplateFileDiscovery(const QStringList& contentFolders, const QString& listFolder)
{
    const QString folder = QDir(listFolder).absolutePath() + QLatin1Char('/');
    readAllowList(folder + QStringLiteral("whitelist.conf"));
    readBlockList(folder + QStringLiteral("blacklist.conf"));
    findFiles(contentFolders);
    for (const Pattern& block : std::as_const(myBlockList)) {
        myFiles.removeIf([&block](const QString& path) { return block.expression.match(path).hasMatch(); });
    }
    // A file reserved for one product pattern is generic for nobody: products outside that pattern
    // no longer receive it.
    for (const QString& path : std::as_const(myFiles)) {
        bool reserved = false;
        for (const AllowEntry& entry : std::as_const(myAllowList)) {
            if (matchesAny(entry.files, path)) {
                reserved = true;
                break;
            }
        }
        if (!reserved)
            myGenericFiles.append(path);
    }
}

void ETTemplateFileDiscovery::readAllowList(const QString& path)
{
    myAllowList.clear();
    const QDomElement root = readListFile(path);
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        // An entry without product names reserves nothing, and its files stay generic unless
        // another entry names them.
        const QStringList products = namesOfChildren(entry.firstChildElement(QStringLiteral("products")));
        QList<Pattern> files;
        for (const QString& file : namesOfChildren(entry.firstChildElement(QStringLiteral("files"))))
            files.append(Pattern{file, wildcardExpression(file)});
        // Each product pattern keeps what earlier entries stored under it and
        // gains this entry's files; nothing passes from one pattern to the next.
        for (const QString& product : products) {
            // The key is the pattern text with its case, so "A*" and "a*" are two entries although
            // both match the same codes.
            auto reserved = myAllowList.find(product);
            if (reserved == myAllowList.end())
                reserved = myAllowList.insert(product, AllowEntry{wildcardExpression(product), {}});
            // Later entries go in front: if "A*" is listed first with f1 and then with f2, its
            // patterns end up as f2, f1.
            reserved->files = files + reserved->files;
        }
    }
}

void ETTemplateFileDiscovery::readBlockList(const QString& path)
{
    myBlockList.clear();
    const QDomElement root = readListFile(path);
    for (const QString& file : namesOfChildren(root.firstChildElement(QStringLiteral("files"))))
        myBlockList.append(Pattern{file, wildcardExpression(file)});
}

void ETTemplateFileDiscovery::findFiles(const QStringList& contentFolders)
{
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    for (const QString& folder : contentFolders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        QStringList xmlFiles =
            platform->findFiles(dir, {QStringLiteral("*.xml"), QStringLiteral("*.XML")}, false, false);
        // Each folder is sorted by itself, so the file that loads last in one folder still
        // precedes every file of the next. Names that differ only in case keep the order in which
        // they were found.
        std::stable_sort(xmlFiles.begin(), xmlFiles.end(), [](const QString& a, const QString& b) {
            return loadsBefore(QFileInfo(a).fileName(), QFileInfo(b).fileName());
        });
        QStringList svgFiles =
            platform->findFiles(dir, {QStringLiteral("*.svg"), QStringLiteral("*.SVG")}, true, false);
        // Only first pages are offered for loading, so that a template of several pages is not
        // listed once per page.
        svgFiles.removeIf([](const QString& path) { return !isFirstPage(path); });
        myFiles += xmlFiles;
        myFiles += svgFiles;
    }
}

bool ETTemplateFileDiscovery::matchesAny(const QList<Pattern>& patterns, const QString& text)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&text](const Pattern& pattern) { return pattern.expression.match(text).hasMatch(); });
}

QStringList ETTemplateFileDiscovery::filesForProductType(const ETProductType& type) const
{
    QStringList result;
    const QString code = type.name();
    // Entries come in the sorted order of their pattern texts, not in that of the list file;
    // within an entry the order of myFiles holds. Nothing is removed here: without a later
    // markLoaded() the next call returns the same files again.
    for (auto entry = myAllowList.cbegin(); entry != myAllowList.cend(); ++entry) {
        if (!entry->product.match(code).hasMatch())
            continue;
        for (const QString& path : myFiles) {
            for (const Pattern& pattern : entry->files) {
                if (pattern.expression.match(path).hasMatch())
                    result.append(path);
            }
        }
    }
    result += myGenericFiles;
    return result;
}

void ETTemplateFileDiscovery::markLoaded(const QStringList& paths)
{
    for (const QString& path : paths) {
        // Generic files stand in both lists and must leave both. The comparison is exact, so paths
        // have to be spelled as filesForProductType() returned them.
        myFiles.removeAll(path);
        myGenericFiles.removeAll(path);
    }
}

bool ETTemplateFileDiscovery::loadsBefore(const QString& fileA, const QString& fileB)
{
    const QString a = fileA.toLower();
    const QString b = fileB.toLower();
    const QString first = QStringLiteral("1_color_backgrounds.xml");
    const QString last = QStringLiteral("z-cover_layouts.xml");
    // Must be tested first: otherwise "1_color_backgrounds.xml" would come before itself, and the
    // sort requires that no name precedes its equal.
    if (a == b)
        return false;
    if (a == first || b == last)
        return true;
    if (b == first || a == last)
        return false;
    // Length before alphabet keeps numbered names in order: "page2.xml" comes before "page10.xml",
    // which a plain text comparison would reverse.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool ETTemplateFileDiscovery::isFirstPage(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    // The base name ends at the first dot, so "a_1.v2.svg" is judged by "a_1".
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    qsizetype start = baseName.size();
    while (start > 0 && baseName.at(start - 1) >= QLatin1Char('0') && baseName.at(start - 1) <= QLatin1Char('9'))
        --start;
    bool isNumber = false;
    // For "cover_01" the digits are "01", read as 1; "cover_11" gives 11 and is refused. A name
    // without final digits leaves an empty text, which fails to convert, as does a number too
    // large for the type.
    const qulonglong number = baseName.mid(start).toULongLong(&isNumber, 10);
    return isNumber && number == 1;
}

QRegularExpression ETTemplateFileDiscovery::wildcardExpression(const QString& pattern)
{
    // Our own translation: the toolkit's wildcard conversion stops "*" at "/",
    // while the list files rely on "*/old.xml" reaching into every folder.
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            qsizetype end = i + 1;
            if (end < pattern.size() && pattern.at(end) == QLatin1Char('!'))
                ++end;
            // A "]" right after "[" or "[!" is a member of the set, not its end: "[]a]" matches
            // "]" or "a".
            if (end < pattern.size() && pattern.at(end) == QLatin1Char(']'))
                ++end;
            end = pattern.indexOf(QLatin1Char(']'), end);
            // Without a closing bracket the "[" stands for itself, and the characters after it are
            // translated as usual.
            if (end < 0) {
                expression += QStringLiteral("\\[");
                continue;
            }
            QString set = pattern.mid(i + 1, end - i - 1);
            QString converted = QStringLiteral("[");
            if (set.startsWith(QLatin1Char('!'))) {
                converted += QLatin1Char('^');
                set.remove(0, 1);
            }
            // Characters special inside a set are escaped, but "-" is not, so ranges such as
            // "[0-9]" work.
            for (const QChar member : std::as_const(set)) {
                if (member == QLatin1Char('\\') || member == QLatin1Char('[') || member == QLatin1Char(']')
                    || member == QLatin1Char('^'))
                    converted += QLatin1Char('\\');
                converted += member;
            }
            expression += converted + QLatin1Char(']');
            // Stops on the closing bracket; the loop's own step then moves past it.
            i = end;
        } else {
            // Everything else is literal: "*.xml" becomes ".*\.xml", whose dot matches only a dot.
            expression += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}
