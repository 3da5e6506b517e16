// Spell checker over Hunspell. The dictionary is a "*.dic" file (its ".aff"
// beside it); learnt words are kept in a word list file, one word a line, and
// added to every new checker; ignored words are kept per document tag for the
// run only.
#pragma once

#include "ETSpellChecker.h"

#include <QHash>
#include <QSet>

#include <memory>

class Hunspell;

class ETSpellCheckerHunspell : public ETSpellChecker
{
public:
    ETSpellCheckerHunspell(const QString& dictionaryPath, const QString& wordListPath);
    ~ETSpellCheckerHunspell() override;

    QStringList guesses(const QString& word) override;
    void learnWord(const QString& word) override;
    void ignoreWord(const QString& word, int tag) override;
    bool isAvailable() override;
    QString name() override;
    // The checker's name without reading a dictionary (for the About text).
    static QString checkerName();

    // The first "*.dic" of the resource folder's "international/", else the
    // system's German dictionary; empty when there is neither.
    static QString defaultDictionary();
    // The learnt words' file in the user data folder.
    static QString defaultWordList();

protected:
    ETMisspelling checkFrom(const QString& text, int position, int tag) const override;

private:
    bool isKnown(const QString& word, int tag) const;
    std::string encode(const QString& text) const;
    QString decode(const std::string& text) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_wordListPath;
    QHash<int, QSet<QString>> m_ignored;
};
