/*
 * Finds misspelt words by cutting the text at Unicode word boundaries and asking Hunspell about
 * each piece that holds a letter. The constructor loads the dictionary, settles its encoding and
 * adds the learnt words; every later exchange with Hunspell goes through encode() and decode(),
 * which depend on that encoding. Without a dictionary the object still works: no word is reported,
 * there are no guesses, and learnt words still reach the word list file. Ignored words stay in
 * this object and are looked up before Hunspell is asked.
 */
#include "ETSpellCheckerHunspell.h"

#include "ETPlatformIndependent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>

#include <hunspell/hunspell.hxx>

namespace {

const QString SystemDictionary = QStringLiteral("/usr/share/hunspell/de_DE.dic");

// Keeps numbers and punctuation from being judged: "2024" has no letter and is passed over, while
// "A4" is checked.
bool holdsLetter(QStringView word)
{
    for (const QChar c : word) {
        if (c.isLetter())
            return true;
    }
    return false;
}

QStringList readWordList(const QString& path)
{
    // A missing or unreadable file counts as an empty list, as on a first run with no learnt words
    // yet.
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

} // namespace

ETSpellCheckerHunspell::ETSpellCheckerHunspell(const QString& dictionaryPath, const QString& wordListPath)
    : m_wordListPath(wordListPath)
{
    const QFileInfo dic(dictionaryPath);
    // completeBaseName() drops only the last suffix, so "de_DE.dic" leads to "de_DE.aff" in the
    // same folder.
    const QString aff = dic.absolutePath() + QLatin1Char('/') + dic.completeBaseName() + QStringLiteral(".aff");
    if (dictionaryPath.isEmpty() || !dic.isFile() || !QFileInfo(aff).isFile()) {
        qWarning("ETSpellCheckerHunspell::ETSpellCheckerHunspell no dictionary at \"%s\"",
                 qPrintable(dictionaryPath));
        // m_hunspell stays null from here on; the other methods test it before they use it.
        return;
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                            QFile::encodeName(dic.absoluteFilePath()).constData());
    // This must come before the learnt words are added, since encode() reads m_utf8. A dictionary
    // that names no encoding is taken as UTF-8, any other than UTF-8 as Latin-1.
    const QString encoding = QString::fromStdString(m_hunspell->get_dict_encoding()).toUpper();
    m_utf8 = encoding.isEmpty() || encoding.contains(QStringLiteral("UTF-8")) || encoding == QStringLiteral("UTF8");
    for (const QString& word : readWordList(m_wordListPath))
        m_hunspell->add(encode(word));
}

ETSpellCheckerHunspell::~ETSpellCheckerHunspell() = default;

std::string ETSpellCheckerHunspell::encode(const QString& text) const
{
    return m_utf8 ? text.toStdString() : text.toLatin1().toStdString();
}

QString ETSpellCheckerHunspell::decode(const std::string& text) const
{
    return m_utf8 ? QString::fromStdString(text) : QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool ETSpellCheckerHunspell::isKnown(const QString& word, int tag) const
{
    // value() gives an empty set for a tag without ignored words and adds no entry. Words are
    // compared exactly, so ignoring "Foto" does not cover "foto".
    if (m_ignored.value(tag).contains(word))
        return true;
    // Words the dictionary's encoding cannot hold are not judged.
    if (!m_utf8 && QString::fromLatin1(word.toLatin1()) != word)
        return true;
    // Needs a loaded dictionary; checkFrom() has returned before this when there is none.
    return m_hunspell->spell(encode(word));
}

ETMisspelling ETSpellCheckerHunspell::checkFrom(const QString& text, int position, int tag) const
{
    if (!m_hunspell || position >= text.length())
        return {-1, 0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(position);
    // A position inside a word moves on to the next boundary, so the rest of that word is not
    // judged as a word of its own.
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    while (finder.position() >= 0 && finder.position() < text.length()) {
        const int start = int(finder.position());
        // Read before toNextBoundary() moves the finder. In "Das helo" the boundaries are 0, 3, 4
        // and 8: 3 only ends a word, so the space is skipped, and 4 starts "helo", reported as {4,
        // 4} if unknown.
        const bool wordStart = finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
        const int end = int(finder.toNextBoundary());
        if (end < 0)
            break;
        const QString word = text.mid(start, end - start);
        if (wordStart && holdsLetter(word) && !isKnown(word, tag))
            return {start, end - start};
    }
    return {-1, 0};
}

QStringList ETSpellCheckerHunspell::guesses(const QString& word)
{
    QStringList result;
    if (!m_hunspell || word.isEmpty())
        return result;
    for (const std::string& guess : m_hunspell->suggest(encode(word)))
        result << decode(guess);
    return result;
}

void ETSpellCheckerHunspell::learnWord(const QString& word)
{
    const QString clean = word.trimmed();
    // The file holds one word a line, so a line break inside would come back as two words at the
    // next start.
    if (clean.isEmpty() || clean.contains(QLatin1Char('\n')))
        return;
    // Comes before the file is touched, so the word counts for this run even when it cannot be
    // stored.
    if (m_hunspell)
        m_hunspell->add(encode(clean));
    if (m_wordListPath.isEmpty())
        return;
    // Read afresh from the file, so that words added to it since this checker was made are kept.
    QStringList words = readWordList(m_wordListPath);
    if (words.contains(clean))
        return;
    words << clean;
    QDir().mkpath(QFileInfo(m_wordListPath).absolutePath());
    // The new list replaces the old file only at commit(); a write that fails before leaves the
    // old list in place.
    QSaveFile file(m_wordListPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("ETSpellCheckerHunspell::learnWord could not write %s", qPrintable(m_wordListPath));
        return;
    }
    file.write((words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        qWarning("ETSpellCheckerHunspell::learnWord could not write %s", qPrintable(m_wordListPath));
}

void ETSpellCheckerHunspell::ignoreWord(const QString& word, int tag)
{
    if (!word.isEmpty())
        m_ignored[tag].insert(word);
}

bool ETSpellCheckerHunspell::isAvailable()
{
    return m_hunspell != nullptr;
}

QString ETSpellCheckerHunspell::name()
{
    return checkerName();
}

QString ETSpellCheckerHunspell::checkerName()
{
    return QStringLiteral("Hunspell SpellChecker");
}

QString ETSpellCheckerHunspell::defaultDictionary()
{
    const QString folder =
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("international/"), false);
    // Sorted by name, so that the choice among several dictionaries does not hang on the order the
    // file system lists them in.
    const QStringList files = QDir(folder).entryList(QStringList{QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    if (!files.isEmpty())
        return QDir(folder).absoluteFilePath(files.first());
    return QFileInfo::exists(SystemDictionary) ? SystemDictionary : QString();
}

QString ETSpellCheckerHunspell::defaultWordList()
{
    return ETPlatformIndependent::instance()->userDataDir().absoluteFilePath(QStringLiteral("spellchecker_words.txt"));
}
