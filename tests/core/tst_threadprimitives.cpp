#include "ZelkTest.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

// The program hands work to other threads only through its background jobs
// or std::thread, and locks with the standard library (see
// src/core/ETThreadSanitizer.h): ThreadSanitizer sees those hand-overs and
// locks. The toolkit's thread pool, futures and locks live in a library that
// is not instrumented, so work passed through them looks like a data race
// (or hides a real one). No file under src/ names them, not even in an
// include; comments and string literals do not count. No file is exempt:
// every toolkit call the program makes that spreads work over threads
// itself (QImage::scaled() on large pictures) keeps its hand-overs inside
// the toolkit, which the suppression file covers.
namespace {

// The text of a C++ source without its comments and the contents of its
// string and character literals; line breaks stay, so lines keep their
// numbers.
QString threadPrimitivesCodeOnly(const QString& text)
{
    QString code;
    code.reserve(text.size());
    enum { Code, LineComment, BlockComment, String, Character } state = Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                state = LineComment;
                ++i;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = BlockComment;
                ++i;
            } else if (c == QLatin1Char('"')) {
                state = String;
                code += c;
            } else if (c == QLatin1Char('\'')) {
                state = Character;
                code += c;
            } else {
                code += c;
            }
            break;
        case LineComment:
            if (c == QLatin1Char('\n')) {
                state = Code;
                code += c;
            }
            break;
        case BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Code;
                ++i;
            } else if (c == QLatin1Char('\n')) {
                code += c;
            }
            break;
        case String:
        case Character:
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char(state == String ? '"' : '\'')) {
                state = Code;
                code += c;
            } else if (c == QLatin1Char('\n')) {
                code += c;
            }
            break;
        }
    }
    return code;
}

} // namespace

class TestThreadPrimitives : public QObject
{
    Q_OBJECT
private slots:
    void codeStripping()
    {
        const QString text = QStringLiteral("int a; // QMutex\n/* QFuture\n */ f(\"QThreadPool\", '\"'); QSemaphore s;\n");
        const QString code = threadPrimitivesCodeOnly(text);
        QCOMPARE(code, QStringLiteral("int a; \n\n f(\"\", ''); QSemaphore s;\n"));
    }

    void noSourceUsesTheToolkitsThreadPoolFuturesOrLocks()
    {
        const QDir sources(ZelkTest::sourceResourcesDir() + QStringLiteral("/../src"));
        QVERIFY2(sources.exists(), qPrintable(sources.absolutePath()));
        const QRegularExpression primitive(QStringLiteral(
            "\\b(QtConcurrent\\w*|QRunnable|QThreadPool|QFuture\\w*|QPromise|QMutex\\w*|QRecursiveMutex|QBasicMutex"
            "|QReadWriteLock|QReadLocker|QWriteLocker|QSemaphore\\w*|QWaitCondition)\\b"));
        QStringList found;
        int files = 0;
        QDirIterator it(sources.absolutePath(), {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.mm")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const QStringList lines =
                threadPrimitivesCodeOnly(QString::fromUtf8(ZelkTest::readFile(path))).split(QLatin1Char('\n'));
            for (int line = 0; line < lines.size(); ++line) {
                auto match = primitive.globalMatch(lines.at(line));
                while (match.hasNext())
                    found << QStringLiteral("%1:%2: %3")
                                 .arg(sources.relativeFilePath(path))
                                 .arg(line + 1)
                                 .arg(match.next().captured(1));
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }
};

ZELK_TEST_MAIN(TestThreadPrimitives)
#include "tst_threadprimitives.moc"
