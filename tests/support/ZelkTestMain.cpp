// The main of every test executable tst_<subsystem>: the test files register
// their classes (ZELK_TEST_MAIN), and one run starts the one class named on
// the command line, so that each class still gets a fresh process with an
// isolated environment, as CTest runs them.
#include "ZelkTest.h"
#include "ZelkTestWatchdog.h"

#include "ETBackgroundJobManager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ZelkTest {

namespace {

struct RegisteredTest
{
    std::string className;
    std::string name;      // <name> of tst_<name>.cpp
    std::string subsystem; // the folder below tests/
    RunFunction run;
};

std::vector<RegisteredTest>& registeredTests()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const RegisteredTest* findTest(const std::string& word)
{
    for (const RegisteredTest& test : registeredTests()) {
        if (word == test.className || word == test.name || word == test.subsystem + '_' + test.name
            || word == "tst_" + test.subsystem + '_' + test.name)
            return &test;
    }
    return nullptr;
}

void printUsage(const char* program)
{
    std::printf("Usage: %s <test> [Qt Test options and functions]\n"
                "<test> is the name of a test file (tst_<test>.cpp) or its test class:\n",
                program);
    for (const RegisteredTest& test : registeredTests())
        std::printf("  %s (%s)\n", test.name.c_str(), test.className.c_str());
}

} // namespace

Registration::Registration(const char* className, const char* sourceFile, RunFunction run)
{
    // .../tests/<subsystem>/tst_<name>.cpp
    const std::string file = sourceFile;
    std::string name = baseName(file);
    if (name.rfind("tst_", 0) == 0)
        name.erase(0, 4);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const auto slash = file.find_last_of('/');
    const std::string subsystem = slash == std::string::npos ? std::string() : baseName(file.substr(0, slash));
    for (const RegisteredTest& other : registeredTests()) {
        if (other.className == className || other.name == name) {
            std::fprintf(stderr, "test %s (%s) is registered twice: every test file and class needs a name of its own\n",
                         name.c_str(), className);
            std::abort();
        }
    }
    registeredTests().push_back({className, name, subsystem, run});
}

int runNamedTest(int argc, char** argv)
{
    // Called through a link named after one test (tst_<subsystem>_<name>),
    // the program runs that test; otherwise the first argument names it.
    const RegisteredTest* test = argc > 0 ? findTest(baseName(argv[0])) : nullptr;
    int first = 1;
    if (!test && argc > 1) {
        test = findTest(argv[1]);
        first = 2;
    }
    if (!test) {
        if (argc > 1 && argv[1][0] != '-')
            std::fprintf(stderr, "no test named %s\n", argv[1]);
        printUsage(argc > 0 ? argv[0] : "tst");
        return 2;
    }
    // The test sees the command line its own program saw: the program's
    // name, then Qt Test's options and test functions.
    std::vector<char*> arguments;
    arguments.push_back(argv[0]);
    for (int i = first; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);

    // Ends a function or row that runs past the limit, and only such a one.
    ZelkTestWatchdog watchdog;
    watchdog.watch(&arguments);
    int testArgc = int(arguments.size()) - 1;

    prepareEnvironment(argv[0]);
    QApplication app(testArgc, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const int result = test->run(testArgc, arguments.data());
    watchdog.stop();
    // As the program at its end: no background job runs any more while the
    // test's objects and the program's are torn down.
    ETBackgroundJobManager::stopWorkers();
    return result | finish();
}

} // namespace ZelkTest

int main(int argc, char** argv)
{
    return ZelkTest::runNamedTest(argc, argv);
}
