// Shared set-up of every test executable: an isolated home, settings store,
// data, cache, runtime and temporary folder per run, the offscreen platform,
// and a check that no string-based connection failed at run time.
//
// The test classes of one folder tests/<subsystem>/ share one executable,
// tst_<subsystem>: every tst_<name>.cpp ends with ZELK_TEST_MAIN(TestClass),
// which registers its class, and the shared main (ZelkTestMain.cpp) runs the
// one class named first on the command line, in a process of its own:
//   tst_<subsystem> <name>|<TestClass> [Qt Test options and functions]
// A link bin/tst_<subsystem>_<name> runs that class alone, as before.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <QSignalSpy>
#include <QTest>

namespace ZelkTest {

// Must run before the application object and before the first QSettings.
// With ZELK_TEST_ROOT naming the folder of another run (tempRoot() there),
// this run uses that folder, its home and settings, and leaves it behind.
void prepareEnvironment(const char* argv0);

// The function that installs the program's seams (the lower levels' ways up
// to the editor, canvas, order processing and program); prepareEnvironment()
// calls it. Set while the executable starts by ZelkProgramSeams.cpp, which
// executables linking the whole program hold.
void setProgramSeams(void (*install)());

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

// Runs one test class in a ready application; answers Qt Test's result.
using RunFunction = int (*)(int argc, char** argv);

// Made by ZELK_TEST_MAIN while the program starts: records the class and its
// source file (tst_<name>.cpp in tests/<subsystem>/) for the shared main.
struct Registration
{
    Registration(const char* className, const char* sourceFile, RunFunction run);
};

// The shared main: prepares the environment, builds the application and runs
// the class named by argv[1] (or by the program's link name) with the rest of
// the arguments.
int runNamedTest(int argc, char** argv);

} // namespace ZelkTest

// Ends every test file: registers the test class. It is constructed after the
// application object (with the isolated environment of prepareEnvironment()),
// and only in the process that runs it.
#define ZELK_TEST_MAIN(TestObject)                                            \
    namespace {                                                               \
    const ZelkTest::Registration zelkTestRegistration_##TestObject(           \
        #TestObject, __FILE__, [](int argc, char** argv) -> int {             \
            TestObject tc;                                                    \
            QTEST_SET_MAIN_SOURCE_PATH                                        \
            return QTest::qExec(&tc, argc, argv);                             \
        });                                                                   \
    }
