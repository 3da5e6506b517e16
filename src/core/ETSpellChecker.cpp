/*
 * Hands out the program's checker and builds the list of misspelt ranges from repeated calls of
 * the subclass's checkFrom(). isCorrect() rests on the same search, so a subclass supplies only
 * the step to the next misspelling.
 */
#include "ETSpellChecker.h"

#include "ETSpellCheckerHunspell.h"

#include <QDebug>

QDebug operator<<(QDebug debug, const ETMisspelling& misspelling)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "index " << misspelling.index << " lenght " << misspelling.length;
    return debug;
}

namespace {

ETSpellChecker* replacementForTesting = nullptr;

} // namespace

void ETSpellChecker::setInstanceForTesting(ETSpellChecker* checker)
{
    replacementForTesting = checker;
}

ETSpellChecker* ETSpellChecker::instance()
{
    if (replacementForTesting)
        return replacementForTesting;
    // Not reached while a replacement is set, so no dictionary is looked up or loaded for it.
    static ETSpellCheckerHunspell checker(ETSpellCheckerHunspell::defaultDictionary(),
                                          ETSpellCheckerHunspell::defaultWordList());
    return &checker;
}

QList<ETMisspelling> ETSpellChecker::misspelledRanges(const QString& text, int tag) const
{
    QList<ETMisspelling> ranges;
    int position = 0;
    while (position < text.length()) {
        const ETMisspelling found = checkFrom(text, position, tag);
        // With "helo wrld" and both words unknown, the first call gives {0, 4}; the next starts at
        // 4 and gives {5, 4}; position 9 ends the loop.
        if (found.index < 0)
            break;
        ranges.append(found);
        // Always move on, also should a checker report an empty range.
        position = found.index + qMax(1, found.length);
    }
    return ranges;
}

bool ETSpellChecker::isCorrect(const QString& text, int tag)
{
    return misspelledRanges(text, tag).isEmpty();
}

ETSpellChecker::~ETSpellChecker() = default;
