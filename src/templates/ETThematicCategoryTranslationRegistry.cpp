/*
 * Loads category translations from .ts files into one table per locale name and answers look-ups
 * from them. The first instance() call reads the files in the content folders; afterwards the file
 * watcher's notices reach filesChangedA(), which reads the changed files and emits
 * translationsReloaded() if one was usable. myMutex guards the tables between look-ups and loads.
 * Each file is parsed before the mutex is taken, so look-ups do not wait for parsing.
 */
#include "ETThematicCategoryTranslationRegistry.h"

#include "ETConfigGeneral.h"
#include "ETFileSystemWatcher.h"
#include "ETHumanReadable.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QDomElement>
#include <QFileInfo>

ETThematicCategoryTranslationRegistry* ETThematicCategoryTranslationRegistry::instance()
{
    static std::mutex creation;
    static ETThematicCategoryTranslationRegistry* registry = nullptr;
    // Held through construction and connection, so a second thread waits and gets a registry with
    // its files already read. The mutex is not recursive: nothing called during construction may
    // call instance().
    std::scoped_lock lock(creation);
    if (!registry) {
        registry = new ETThematicCategoryTranslationRegistry;
        // A direct connection runs the slot on the thread that emits the change, so reloading can
        // coincide with look-ups on another thread; myMutex covers that.
        connect(ETFileSystemWatcher::instance(), &ETFileSystemWatcher::filesChanged, registry,
                &ETThematicCategoryTranslationRegistry::filesChangedA, Qt::DirectConnection);
    }
    return registry;
}

ETThematicCategoryTranslationRegistry::ETThematicCategoryTranslationRegistry()
{
    loadXML(translationFiles());
    emit translationsReloaded();
}

QString ETThematicCategoryTranslationRegistry::translate(const QString& text, const QLocale& locale) const
{
    std::scoped_lock lock(myMutex);
    if (!myTables.isEmpty()) {
        // For de_AT this tries "de_AT", then "de_DE", the name QLocale gives for German alone.
        // Loading normalises the same way, so a file marked "de" is stored under "de_DE" and
        // serves Austrian users too.
        for (const QString& name : {locale.name(), QLocale(locale.language()).name()}) {
            const auto table = myTables.constFind(name);
            // The text must match a source entry exactly, case included, although categories
            // themselves compare without case.
            if (table != myTables.constEnd() && table->contains(text))
                return table->value(text);
        }
    }
    // The mutex is still held here, so frameSeriesName() must not call back into this registry.
    return ETHumanReadable::instance()->frameSeriesName(text);
}

bool ETThematicCategoryTranslationRegistry::loadXML(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    if (!file.exists()) {
        qWarning().noquote() << QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() file=%1 does not exist").arg(path);
        return false;
    }
    bool parsed = false;
    const QDomElement root = readXmlFile(file, &parsed);
    // A file that does not parse completely is skipped whole, so that a
    // broken edit never leaves half its translations behind.
    if (root.isNull() || !parsed) {
        qWarning().noquote() << QStringLiteral(
            "ETThematicCategoryTranslationRegistry::loadXML() file=%1 could not be opened. docElement isNull").arg(path);
        return false;
    }
    if (root.tagName() != QLatin1String("TS")) {
        qWarning().noquote() << QStringLiteral(
            "ETThematicCategoryTranslationRegistry::loadXML(). file %1 has no TS element at beginning.").arg(path);
        return false;
    }
    const QString language = root.attribute(QStringLiteral("language"));
    if (language.isEmpty()) {
        qWarning().noquote() << QStringLiteral(
            "ETThematicCategoryTranslationRegistry::loadXML(). file %1 has no language attirubte.").arg(path);
        return false;
    }
    std::scoped_lock lock(myMutex);
    // Adds to the language's table or creates it, so several files for one language merge and the
    // last one read wins. The reference stays valid because the lock keeps other loads from
    // inserting into myTables.
    QHash<QString, QString>& table = myTables[QLocale(language).name()];
    // Only the first context element is read; messages in later ones are not loaded.
    const QDomElement context = root.firstChildElement(QStringLiteral("context"));
    if (context.isNull()) {
        qWarning().noquote() << QStringLiteral(
            "ETThematicCategoryTranslationRegistry::loadXML. File %1 has no contextElement element after TS.").arg(path);
        return false;
    }
    // nextSibling() also visits comments and other nodes; these have no source child and are
    // dropped by the null test below.
    for (QDomNode node = context.firstChildElement(QStringLiteral("message")); !node.isNull();
         node = node.nextSibling()) {
        const QDomElement source = node.firstChildElement(QStringLiteral("source"));
        const QDomElement translation = node.firstChildElement(QStringLiteral("translation"));
        // An empty translation is skipped rather than stored, so an earlier entry or the fallback
        // in translate() still applies.
        if (!source.isNull() && !translation.isNull() && !translation.text().isEmpty())
            table.insert(source.text(), translation.text());
    }
    return true;
}

bool ETThematicCategoryTranslationRegistry::loadXML(const QStringList& paths)
{
    QStringList folders;
    // Made absolute so that they can be compared as text with each file's absolute folder.
    for (const QString& folder : translationDirectories())
        folders << QDir(folder).absolutePath();
    int read = 0;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // A deleted file is passed over here too, which leaves the entries it once supplied in the
        // tables.
        if (file.suffix().toLower() != QLatin1String("ts") || !file.exists())
            continue;
        const QString folder = file.absoluteDir().absolutePath();
        bool inside = false;
        // The prefix test also accepts files in subfolders of a translation folder.
        for (const QString& root : folders)
            inside = inside || folder.startsWith(root);
        if (inside && loadXML(file))
            ++read;
    }
    logInfo(QStringLiteral("ETThematicCategoryTranslationRegistry::loadXML() loaded %1 ts files").arg(read));
    // One usable file is enough for true; a failed one has logged its own warning and does not
    // stop the rest.
    return read > 0;
}

QStringList ETThematicCategoryTranslationRegistry::translationFiles() const
{
    QStringList files;
    // Files are listed folder by folder, so where two translate the same text, the one from the
    // later folder prevails.
    for (const QString& folder : translationDirectories())
        files << ETPlatformIndependent::instance()->findFiles(QDir(folder), {QStringLiteral("*.ts"), QStringLiteral("*.TS")},
                                                              true, false);
    return files;
}

QStringList ETThematicCategoryTranslationRegistry::translationDirectories() const
{
    return ETConfigGeneral::instance()->contentDirectories(QStringLiteral("thematictranslations"));
}

void ETThematicCategoryTranslationRegistry::filesChangedA(const QStringList& paths)
{
    if (loadXML(paths))
        emit translationsReloaded();
}
