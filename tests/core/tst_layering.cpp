#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

// The core folder includes nothing above it: apart from a few named seams,
// every header a core file includes lives in core itself. Other folders
// stay clear of the folders named for them.
class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void coreIncludesOnlyCoreAndTheNamedSeams()
    {
        const QDir core(ZelkTest::sourceResourcesDir() + QStringLiteral("/../src/core"));
        QVERIFY2(core.exists(), qPrintable(core.absolutePath()));
        const QRegularExpression include(QStringLiteral("^#include \"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QSet<QString> outside;
        const QStringList files = core.entryList(QDir::Files);
        QVERIFY(files.size() > 10);
        for (const QString& name : files) {
            const QByteArray text = ZelkTest::readFile(core.filePath(name));
            auto it = include.globalMatch(QString::fromUtf8(text));
            while (it.hasNext()) {
                const QString header = it.next().captured(1);
                if (!core.exists(header))
                    outside.insert(header);
            }
        }
        QStringList found(outside.begin(), outside.end());
        found.sort();
        QStringList allowed = QString::fromUtf8(ZelkTest::readFile(
                                  ZelkTest::fixture(QStringLiteral("core/outside_includes_allowed.txt"))))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        allowed.sort();
        QCOMPARE(found, allowed);
    }

    // A folder includes no header of the folders it must not reach; a lower
    // class reaches them through a named seam of its own folder.
    void folderReachesNoneOfTheFoldersAboveIt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("forbidden");
        QTest::newRow("products") << "products"
                                  << QStringList {"images",  "projectfiles", "calendars", "editor", "autolayout",
                                                  "network", "orderprocessing", "online", "modes",  "app"};
        QTest::newRow("network") << "network"
                                 << QStringList {"editor", "autolayout", "orderprocessing", "online", "modes", "app"};
    }
    void folderReachesNoneOfTheFoldersAboveIt()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, forbidden);
        const QDir sources(ZelkTest::sourceResourcesDir() + QStringLiteral("/../src"));
        QSet<QString> forbiddenHeaders;
        for (const QString& other : forbidden) {
            const QDir dir(sources.filePath(other));
            QVERIFY2(dir.exists(), qPrintable(dir.absolutePath()));
            const QStringList headers = dir.entryList({QStringLiteral("*.h")}, QDir::Files);
            forbiddenHeaders.unite(QSet<QString>(headers.begin(), headers.end()));
        }
        const QDir dir(sources.filePath(folder));
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY(files.size() > 10);
        const QRegularExpression include(QStringLiteral("^#include \"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QStringList found;
        for (const QString& name : files) {
            auto it = include.globalMatch(QString::fromUtf8(ZelkTest::readFile(dir.filePath(name))));
            while (it.hasNext()) {
                const QString header = it.next().captured(1);
                if (forbiddenHeaders.contains(QFileInfo(header).fileName()))
                    found << name + QStringLiteral(": ") + header;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    }
};

ZELK_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
