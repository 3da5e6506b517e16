// The spell checker the text areas use to underline misspelt words, offer
// corrections and learn or ignore words.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QDebug;

// A misspelt word: the index of its first character in the checked text and
// its length in characters.
struct ETMisspelling
{
    int index = 0;
    int length = 0;
    bool operator==(const ETMisspelling& other) const = default;
};

QDebug operator<<(QDebug debug, const ETMisspelling& misspelling);

class ETSpellChecker
{
public:
    // The one spell checker, created on first use (GUI thread only).
    static ETSpellChecker* instance();
    // Makes instance() answer with the given checker (tests with their own
    // dictionary); nullptr goes back to the real one. Not owned.
    static void setInstanceForTesting(ETSpellChecker* checker);

    // Every misspelt word of the text, in text order.
    QList<ETMisspelling> misspelledRanges(const QString& text, int tag) const;

    virtual bool isCorrect(const QString& text, int tag);
    virtual QStringList guesses(const QString& word) = 0;
    virtual void learnWord(const QString& word) = 0;
    virtual void ignoreWord(const QString& word, int tag) = 0;
    virtual bool isAvailable() = 0;
    virtual QString name() = 0;
    virtual ~ETSpellChecker();

protected:
    // The first misspelt word at or after the position, for the document of
    // the tag; a negative index when there is none.
    virtual ETMisspelling checkFrom(const QString& text, int position, int tag) const = 0;
};
