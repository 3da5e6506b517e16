#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// The test build's moc reads a lean copy of the toolkit's headers in place of
// the headers themselves (tools/mocview). It must write exactly what moc
// writes from the toolkit's headers. Each row is a library header whose moc
// output depends on one kind of fact the copy must keep: a toolkit class
// being a QObject (its pointer arguments are registered), a toolkit widget
// derived from another, a toolkit type declared a meta-type, a toolkit
// interface, a toolkit header's request to include another, and a request
// written inside a toolkit class, which moc does not follow.
namespace {

QString mocViewBuildFile(const QString& name)
{
    return QStringLiteral(ZELK_BINARY_DIR "/") + name;
}

// The library's moc arguments as the build gives them, without the header.
QStringList mocViewLibraryArguments()
{
    QFile info(mocViewBuildFile(QStringLiteral("src/CMakeFiles/zelkcore_autogen.dir/AutogenInfo.json")));
    if (!info.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject settings = QJsonDocument::fromJson(info.readAll()).object();
    QStringList arguments;
    for (const QJsonValue& folder : settings.value(QStringLiteral("MOC_INCLUDES")).toArray())
        arguments << QStringLiteral("-I") + folder.toString();
    for (const QJsonValue& definition : settings.value(QStringLiteral("MOC_DEFINITIONS")).toArray())
        arguments << QStringLiteral("-D") + definition.toString();
    for (const QJsonValue& option : settings.value(QStringLiteral("MOC_OPTIONS")).toArray())
        arguments << option.toString();
    const QString predefinitions = settings.value(QStringLiteral("MOC_PREDEFS_FILE")).toString();
    if (!predefinitions.isEmpty())
        arguments << QStringLiteral("--include") << predefinitions;
    return arguments;
}

// moc's output through the given wrapper, or the reason there is none.
bool mocViewRun(const QString& wrapper, const QStringList& arguments, const QString& output, QString* error)
{
    QProcess moc;
    moc.start(wrapper, arguments + QStringList {QStringLiteral("-o"), output});
    if (!moc.waitForFinished(120000) || moc.exitStatus() != QProcess::NormalExit || moc.exitCode() != 0) {
        *error = wrapper + QStringLiteral(": ") + QString::fromLocal8Bit(moc.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

class TestMocView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFile::exists(mocViewBuildFile(QStringLiteral("moc-wrapper-view.sh"))))
            QSKIP("this build's moc reads the toolkit's headers themselves");
    }

    void sameOutputAsFromTheToolkitHeaders_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("QAction and QFileInfo arguments") << QStringLiteral("shell/ETMenu.h");
        QTest::newRow("QWidget argument") << QStringLiteral("dialogs/ETRequesterController.h");
        QTest::newRow("a widget derived from QWidget") << QStringLiteral("editor/ETTemplateSelectionController.h");
        QTest::newRow("QItemSelection meta-type") << QStringLiteral("images/ETImageListView.h");
        QTest::newRow("QGraphicsItem interface") << QStringLiteral("canvas/ETGraphicsAdorner.h");
        QTest::newRow("include asked for by QTextDocument") << QStringLiteral("app/ETAddOnWebView.h");
        QTest::newRow("include asked for inside a socket class") << QStringLiteral("config/ETConfigNetwork.h");
        QTest::newRow("the library's own classes only") << QStringLiteral("editor/ETPhotoFunController.h");
    }
    void sameOutputAsFromTheToolkitHeaders()
    {
        QFETCH(QString, header);
        const QStringList arguments = mocViewLibraryArguments();
        QVERIFY2(!arguments.isEmpty(), "the library's moc settings could not be read");
        const QString path = ZelkTest::sourceResourcesDir() + QStringLiteral("/../src/") + header;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QString error;
        QVERIFY2(mocViewRun(mocViewBuildFile(QStringLiteral("moc-wrapper.sh")), arguments + QStringList {path},
                            out.filePath(QStringLiteral("toolkit.cpp")), &error),
                 qPrintable(error));
        QVERIFY2(mocViewRun(mocViewBuildFile(QStringLiteral("moc-wrapper-view.sh")), arguments + QStringList {path},
                            out.filePath(QStringLiteral("view.cpp")), &error),
                 qPrintable(error));
        const QStringList expected =
            QString::fromUtf8(ZelkTest::readFile(out.filePath(QStringLiteral("toolkit.cpp")))).split(QLatin1Char('\n'));
        const QStringList actual =
            QString::fromUtf8(ZelkTest::readFile(out.filePath(QStringLiteral("view.cpp")))).split(QLatin1Char('\n'));
        QVERIFY(expected.size() > 20);
        for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
            QVERIFY2(expected.at(i) == actual.at(i), qPrintable(QStringLiteral("line %1: \"%2\" from the toolkit's headers, \"%3\" from the copy")
                                                                    .arg(i + 1)
                                                                    .arg(expected.at(i), actual.at(i))));
        QCOMPARE(actual.size(), expected.size());
    }
};

ZELK_TEST_MAIN(TestMocView)
#include "tst_mocview.moc"
