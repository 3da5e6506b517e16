// Shared set-up of every test executable: an isolated home, settings store,
// data, cache, runtime and temporary folder per run, the offscreen platform,
// and a check that no string-based connection failed at run time.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <QSignalSpy>
#include <QTest>

namespace ZelkTest {

// Must run before the application object and before the first QSettings.
void prepareEnvironment(const char* argv0);

// Called after the tests ran: non-zero when a dead connection was reported.
int finish();

// The private folder of this test run (removed at exit).
QString tempRoot();
// A new empty folder inside tempRoot().
QString makeTempDir(const QString& hint = QString());

QString fixturesDir();
QString fixture(const QString& relativePath);
QString sourceResourcesDir();

// Copies a folder tree; answers false when a file could not be copied.
bool copyTree(const QString& from, const QString& to);
// Writes a file (parents created) and answers whether that worked.
bool writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);
// Sets the modification time of a file.
bool setModificationTime(const QString& path, const QDateTime& time);

// Call in a test class's init() where code under test uses string-based
// connections: a connection to a missing signal or slot then fails the test.
void failOnDeadConnections();

// Collects warnings and debug lines for tests that check log texts (while it
// lives, every message is recorded and then passed on to the test log).
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList messages() const;
    QStringList warnings() const;
    bool contains(const QString& part) const;
    int count(const QString& part) const;
    void clear();
};

} // namespace ZelkTest

#define ZELK_TEST_MAIN(TestObject)                                            \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        ZelkTest::prepareEnvironment(argv[0]);                                \
        QApplication app(argc, argv);                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                              \
        TestObject tc;                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        const int result = QTest::qExec(&tc, argc, argv);                     \
        return result | ZelkTest::finish();                                   \
    }
