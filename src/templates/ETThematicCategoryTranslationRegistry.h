#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <mutex>

class QFileInfo;

// The translations of thematic category names, read from translation files
// (the toolkit's translation source format) in the content folders named
// "thematictranslations". Category names stay as the template files write
// them; only the text shown to the user is translated. Tables only grow: a
// changed file is read again and overwrites entries.
class ETThematicCategoryTranslationRegistry : public QObject
{
    Q_OBJECT

public:
    // Made on first use, guarded; reads every translation file and follows
    // the file watcher.
    static ETThematicCategoryTranslationRegistry* instance();

    // The text's translation for the locale, else for its language, else the
    // display-name table's text for it (the text itself when it has none).
    QString translate(const QString& text, const QLocale& locale) const;
    // Reads one translation file; false (with a warning) when it is unusable.
    bool loadXML(const QFileInfo& file);
    // Reads the translation files among the paths; true when one was read.
    bool loadXML(const QStringList& paths);
    QStringList translationFiles() const;
    QStringList translationDirectories() const;

public slots:
    void filesChangedA(const QStringList& paths);

signals:
    void translationsReloaded();

private:
    ETThematicCategoryTranslationRegistry();

    mutable std::mutex myMutex;
    QHash<QString, QHash<QString, QString>> myTables;
};
