/*
 * Checks the log writer against real files: what it writes, when the text reaches the disk, and
 * what happens when a log cannot be moved or opened. The log is stored with its bytes inverted, so
 * the tests read it back through logLines(), which undoes this and splits the text. A log consists
 * of blocks, each with an empty line, a start line with the time and then the entries; the line
 * counts and indexes in the tests follow from that. Apart from the shared instance, the loggers
 * write below a folder that init() makes anew before each test.
 */
#include "ZelkTest.h"

#include "ETLogger.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"

#include <QAction>
#include <QThread>

#include <memory>
#include <sys/stat.h>

namespace {

// Latin-1 maps each byte to the character of the same value, so no byte is lost on the way to
// text. A new log with two entries gives four lines, with the entries at index 2 and 3.
QStringList logLines(const QString& path)
{
    const QString text = QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(path)));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Every line ends with a line feed, so the text ends with an empty piece.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The pattern is anchored at both ends, so extra text around the time makes the match fail. It
// checks only the shape of the time, not its value.
const QRegularExpression startLine(QRegularExpression::anchoredPattern(
    QStringLiteral("qpt start: \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}")));

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private:
    // Set by init() before each test function: a log left by one test would otherwise add its
    // blocks to the line counts of the next.
    QString m_dir;
    QString logPath() const { return m_dir + QStringLiteral("/pjjdxs.hgr"); }

private slots:
    void init() { m_dir = ZelkTest::makeTempDir(QStringLiteral("log")); }

    void sharedLoggerLivesInTheWorkFolder()
    {
        ETLogger* logger = ETLogger::instance();
        QCOMPARE(ETLogger::instance(), logger);
        QCOMPARE(QFileInfo(logger->path()).absolutePath(),
                 ETPlatformIndependent::instance()->tempDir().absolutePath());
        QCOMPARE(QFileInfo(logger->path()).fileName(), QStringLiteral("pjjdxs.hgr"));
        QVERIFY(QFileInfo::exists(logger->path()));
        struct stat info {};
        // encodeName() gives the path in the bytes the system call expects. The mask drops the
        // file type from st_mode and leaves the permission bits; 0600 means that only the owner
        // may read and write.
        QCOMPARE(::stat(QFile::encodeName(logger->path()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
    }

    void firstEntryFollowsTheStartBlock()
    {
        ETLogger logger(logPath());
        logger.log(QStringLiteral("Projekt gespeichert"));
        logger.close();
        const QStringList lines = logLines(logPath());
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QString());
        QVERIFY2(startLine.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QStringLiteral("0: Projekt gespeichert"));
        const QByteArray raw = ZelkTest::readFile(logPath());
        // A line feed, 0x0A, is stored as 0xF5. A raw 0x0A would stand for the character õ, which
        // this log does not contain, so finding one would mean that a line feed was written
        // without being inverted.
        QCOMPARE(raw.back(), char(~'\n'));
        QVERIFY(!raw.contains('\n'));
    }

    // The file holds each line as soon as it is logged: a program that is
    // killed leaves its log up to then.
    void linesReachTheFileAsTheyCome()
    {
        ETLogger logger(logPath());
        QStringList lines = logLines(logPath());
        // The constructor alone has already written the empty line and the start line.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(startLine.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
        logger.log(QStringLiteral("Projekt gespeichert"));
        lines = logLines(logPath());
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2), QStringLiteral("0: Projekt gespeichert"));
    }

    // close() ends the block but leaves the logger usable: the next log() opens the file again and
    // puts a new start block ahead of its entry.
    void closeStartsANewBlock()
    {
        ETLogger logger(logPath());
        logger.log(QStringLiteral("eins"));
        logger.close();
        logger.log(QStringLiteral("zwei"));
        logger.close();
        // A later run appends to the same file.
        ETLogger laterRun(logPath());
        laterRun.log(QStringLiteral("drei"));
        laterRun.close();

        const QStringList lines = logLines(logPath());
        // Three blocks of three lines: empty lines at 0, 3 and 6, start lines at 1, 4 and 7,
        // entries at 2, 5 and 8.
        QCOMPARE(lines.size(), 9);
        for (int block = 0; block < 3; ++block) {
            QCOMPARE(lines.at(block * 3), QString());
            QVERIFY(startLine.match(lines.at(block * 3 + 1)).hasMatch());
        }
        QCOMPARE(lines.at(2), QStringLiteral("0: eins"));
        QCOMPARE(lines.at(5), QStringLiteral("0: zwei"));
        QCOMPARE(lines.at(8), QStringLiteral("0: drei"));
    }

    // A move takes the whole log away, and the logger keeps its own path: the next entry starts a
    // new file there instead of following the moved one.
    void moveLogToTheOrderFolder()
    {
        ETLogger logger(logPath());
        logger.log(QStringLiteral("vor dem Verschieben"));
        const QString orderFolder = ZelkTest::makeTempDir(QStringLiteral("order"));
        const QString target = orderFolder + QStringLiteral("/log.hgr");
        QVERIFY(logger.moveLogTo(QFileInfo(target)));
        QVERIFY(!QFileInfo::exists(logPath()));
        const QStringList moved = logLines(target);
        QCOMPARE(moved.size(), 3);
        QCOMPARE(moved.at(2), QStringLiteral("0: vor dem Verschieben"));

        logger.log(QStringLiteral("danach"));
        logger.close();
        const QStringList fresh = logLines(logPath());
        QCOMPARE(fresh.size(), 3);
        QCOMPARE(fresh.at(2), QStringLiteral("0: danach"));
        QCOMPARE(logLines(target), moved);
    }

    // An existing target makes the move fail with a warning, and its content stays as it was. The
    // logger must remain usable and keep what it had already written.
    void failedMoveKeepsTheLog()
    {
        ETLogger logger(logPath());
        logger.log(QStringLiteral("wichtig"));
        const QString target = ZelkTest::makeTempDir(QStringLiteral("order")) + QStringLiteral("/log.hgr");
        QVERIFY(ZelkTest::writeFile(target, "schon da"));

        ZelkTest::MessageRecorder recorder;
        QVERIFY(!logger.moveLogTo(QFileInfo(target)));
        QVERIFY(recorder.contains(QStringLiteral("ETLogger::moveLogTo(")));
        QCOMPARE(ZelkTest::readFile(target), QByteArray("schon da"));

        logger.log(QStringLiteral("weiter"));
        logger.close();
        const QStringList lines = logLines(logPath());
        // Six lines, not four: the entry after the failed move begins a second block in the same
        // file, so it stands at index 5.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(2), QStringLiteral("0: wichtig"));
        QCOMPARE(lines.at(5), QStringLiteral("0: weiter"));
    }

    void invertTwiceGivesTheInput()
    {
        QByteArray all;
        for (int value = 0; value < 256; ++value)
            all.append(char(value));
        const QByteArray once = ETLogger::invert(all);
        // Inverting a byte is the same as taking it from 255, which is why doing it twice gives
        // the input back.
        for (int value = 0; value < 256; ++value)
            QCOMPARE(static_cast<unsigned char>(once.at(value)), static_cast<unsigned char>(255 - value));
        QCOMPARE(ETLogger::invert(once), all);
        // Text is turned into Latin-1 first: Ä is 0xC4 and becomes 0x3B, the line feed 0x0A
        // becomes 0xF5.
        QCOMPARE(ETLogger::invert(QStringLiteral("Ä\n")), QByteArray("\x3b\xf5"));
    }

    void charactersOutsideLatin1BecomeQuestionMarks()
    {
        ETLogger logger(logPath());
        logger.log(QStringLiteral("Preis 5 € für Grüße"));
        logger.close();
        const QByteArray text = ETLogger::invert(ZelkTest::readFile(logPath()));
        // The literal is split after \xdf because the following e is a hex digit and would be read
        // as part of the escape.
        QVERIFY(text.endsWith(QByteArray("0: Preis 5 ? f\xfcr Gr\xfc\xdf" "e\n")));
    }

    void actionsAreLoggedByObjectName()
    {
        ETLogger logger(logPath());
        QAction action;
        action.setObjectName(QStringLiteral("A42"));
        logger.registerAction(&action);
        action.trigger();
        action.trigger();
        logger.close();
        const QStringList lines = logLines(logPath());
        QCOMPARE(lines.mid(2), (QStringList{QStringLiteral("0: A42"), QStringLiteral("0: A42")}));
    }

    // Entries logged while the file cannot be opened are lost, not kept for later. The recorder
    // has to exist before the logger, since the constructor's warning counts too.
    void openFailureDropsEntries()
    {
        const QString missing = m_dir + QStringLiteral("/missing/pjjdxs.hgr");
        ZelkTest::MessageRecorder recorder;
        ETLogger logger(missing);
        logger.log(QStringLiteral("verloren"));
        QCOMPARE(recorder.count(QStringLiteral("Log file open error: ")), 2);
        QAction action;
        logger.registerAction(&action);
        action.trigger();
        // Triggering this action, which has no object name, must not lead to another warning.
        QCOMPARE(recorder.count(QStringLiteral("Log file open error: ")), 2);

        QVERIFY(QDir().mkpath(m_dir + QStringLiteral("/missing")));
        logger.log(QStringLiteral("wieder da"));
        logger.close();
        // The new entry comes right after the start block, so the lost one was not written later.
        // value() gives an empty string if the line is absent, and the comparison then fails
        // without an out-of-range access.
        QCOMPARE(logLines(missing).value(2), QStringLiteral("0: wieder da"));
    }

    void linesOfThreadsNeverInterleave()
    {
        ETLogger logger(logPath());
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it before the threads run; the
            // logger is shared by reference, which is the point of the test.
            threads << ETThreadSanitizer::createThread([&logger, t] {
                for (int i = 0; i < 250; ++i)
                    logger.log(QStringLiteral("thread %1 entry %2 ").arg(t).arg(i) + QString(40, QLatin1Char('x')));
            });
        }
        for (QThread* thread : threads)
            thread->start();
        // All threads must have ended before the log is closed and counted.
        for (QThread* thread : threads) {
            QVERIFY(ETThreadSanitizer::wait(thread, 60000));
            delete thread;
        }
        logger.close();
        const QStringList lines = logLines(logPath()).mid(2);
        // Four threads with 250 entries each. The order of the entries is left open; a torn or
        // mixed line would fail the anchored pattern below.
        QCOMPARE(lines.size(), 1000);
        const QRegularExpression entry(
            QRegularExpression::anchoredPattern(QStringLiteral("\\d+: thread \\d entry \\d+ x{40}")));
        for (const QString& line : lines)
            QVERIFY2(entry.match(line).hasMatch(), qPrintable(line));
    }
};

ZELK_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
