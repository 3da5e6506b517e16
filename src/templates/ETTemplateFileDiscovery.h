#pragma once

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

class ETProductType;

// Finds the template files of the content folders once, drops those that
// "blacklist.conf" names, puts the rest into load order and hands the loader
// the files that serve a product type: those that "whitelist.conf" reserves
// for it, then the ones nobody reserves. A file handed out and loaded is
// forgotten, so each file is read at most once through this path.
//
// Patterns are wildcards ("*" any run of characters, "/" included, "?" one
// character, "[...]" a set), matched case-insensitively against the whole
// text: product patterns against the article code, file patterns against the
// absolute path.
class ETTemplateFileDiscovery
{
public:
    // The discovery of the configured content folders, built on first use.
    static ETTemplateFileDiscovery* instance();
    // Forgets the process-wide discovery; the next instance() looks at the
    // folders again (tests change the content root).
    static void resetInstance();

    // Looks through the "categories" content folders (in their order) and
    // reads the two list files from listFolder.
    ETTemplateFileDiscovery(const QStringList& contentFolders, const QString& listFolder);

    // The files to load for the product type, in load order: the reserved
    // ones first (a file matched by two patterns comes twice), then the
    // generic ones.
    QStringList filesForProductType(const ETProductType& type) const;
    // Forgets every occurrence of the paths.
    void markLoaded(const QStringList& paths);

    QStringList files() const { return myFiles; }
    QStringList genericFiles() const { return myGenericFiles; }

    // The load order of two XML files of one folder, by file name:
    // "1_color_backgrounds.xml" first, "z-cover_layouts.xml" last, otherwise
    // the shorter name, then the lower-case names.
    static bool loadsBefore(const QString& fileA, const QString& fileB);
    // Whether an SVG file is the first page of its template: the digits that
    // end its base name read as 1 ("_1", "01", "1"; not "11", "2" or none).
    static bool isFirstPage(const QString& path);
    // The anchored, case-insensitive expression of a wildcard pattern.
    static QRegularExpression wildcardExpression(const QString& pattern);

private:
    struct Pattern
    {
        QString text;
        QRegularExpression expression;
    };

    void readAllowList(const QString& path);
    void readBlockList(const QString& path);
    void findFiles(const QStringList& contentFolders);
    static bool matchesAny(const QList<Pattern>& patterns, const QString& text);

    // The files an allow-list product pattern reserves, with the pattern
    // compiled once (every new document asks for its product's files).
    struct AllowEntry
    {
        QRegularExpression product;
        QList<Pattern> files;
    };
    QMap<QString, AllowEntry> myAllowList;
    QStringList myFiles;
    QStringList myGenericFiles;
    QList<Pattern> myBlockList;
};
