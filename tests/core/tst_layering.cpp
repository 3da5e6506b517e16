#include "ZelkTest.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

// The core folder includes nothing above it: apart from a few named seams,
// every header a core file includes lives in core itself. Every folder
// stays clear of the folders named for it, and its other includes of
// folders above it (in the README's order of the layers) are today's.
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

    // The README names the layers, lowest first; every folder under src/ is
    // one of them and has its row below, in that order.
    void readmeNamesEveryFolderInTheOrderOfTheRows()
    {
        const QStringList order = layeringReadmeOrder();
        QVERIFY2(!order.isEmpty(), "the README names no layers");
        const QDir sources(ZelkTest::sourceResourcesDir() + QStringLiteral("/../src"));
        QStringList folders = sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        folders.sort();
        QStringList named = order;
        named.sort();
        QCOMPARE(named, folders);
        QStringList rows;
        for (const LayeringRow& row : layeringRows())
            rows << row.folder;
        QCOMPARE(rows, order);
    }

    // A folder includes no header of the folders it must not reach, apart
    // from named headers; a lower class reaches them through a named seam of
    // its own folder. Every other include of a header of a folder above it
    // (README order) is one of today's, listed in
    // core/layering/<folder>.txt: the list may only shrink.
    void folderReachesNoneOfTheFoldersAboveIt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("forbidden");
        QTest::addColumn<QStringList>("exceptions");
        for (const LayeringRow& row : layeringRows())
            QTest::newRow(qPrintable(row.folder)) << row.folder << row.forbidden << row.exceptions;
    }
    void folderReachesNoneOfTheFoldersAboveIt()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, forbidden);
        QFETCH(QStringList, exceptions);
        const QStringList order = layeringReadmeOrder();
        QVERIFY(order.contains(folder));
        const QDir sources(ZelkTest::sourceResourcesDir() + QStringLiteral("/../src"));
        // Which folder each header lives in.
        QHash<QString, QString> home;
        for (const QString& other : order) {
            const QDir dir(sources.filePath(other));
            QVERIFY2(dir.exists(), qPrintable(dir.absolutePath()));
            // A folder's subfolders belong to it.
            QDirIterator headers(dir.path(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
            while (headers.hasNext())
                home.insert(QFileInfo(headers.next()).fileName(), other);
        }
        for (const QString& other : forbidden)
            QVERIFY2(order.contains(other), qPrintable(other));
        QList<QRegularExpression> named;
        for (const QString& pattern : exceptions)
            named << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern));
        const auto isNamed = [&named](const QString& header) {
            return std::any_of(named.begin(), named.end(),
                               [&header](const QRegularExpression& e) { return e.match(header).hasMatch(); });
        };
        const int rank = order.indexOf(folder);
        const QDir dir(sources.filePath(folder));
        const QRegularExpression include(QStringLiteral("^#include \"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QStringList reachesForbidden;
        QStringList upward;
        QStringList names;
        QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            names << dir.relativeFilePath(files.next());
        names.sort();
        for (const QString& name : std::as_const(names)) {
            auto it = include.globalMatch(QString::fromUtf8(ZelkTest::readFile(dir.filePath(name))));
            while (it.hasNext()) {
                const QString header = QFileInfo(it.next().captured(1)).fileName();
                const QString other = home.value(header);
                if (other.isEmpty() || other == folder)
                    continue;
                const QString line = name + QStringLiteral(": ") + header;
                if (forbidden.contains(other) && !isNamed(header))
                    reachesForbidden << line;
                else if (order.indexOf(other) > rank && !forbidden.contains(other))
                    upward << line;
            }
        }
        QVERIFY2(reachesForbidden.isEmpty(), qPrintable(reachesForbidden.join(QStringLiteral(", "))));
        upward.sort();
        QStringList frozen = QString::fromUtf8(ZelkTest::readFile(ZelkTest::fixture(
                                                   QStringLiteral("core/layering/%1.txt").arg(folder))))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        frozen.sort();
        QCOMPARE(upward, frozen);
    }

private:
    struct LayeringRow
    {
        QString folder;
        QStringList forbidden;
        QStringList exceptions;
    };

    // The layers as the README's "Layers, lowest first:" line names them.
    static QStringList layeringReadmeOrder()
    {
        const QString readme = QString::fromUtf8(
            ZelkTest::readFile(ZelkTest::sourceResourcesDir() + QStringLiteral("/../README.md")));
        const QRegularExpression line(QStringLiteral("^- Layers, lowest first: (.*)$"),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(readme);
        if (!match.hasMatch())
            return {};
        QStringList order;
        const QRegularExpression name(QStringLiteral("`([a-z]+)/`"));
        auto it = name.globalMatch(match.captured(1));
        while (it.hasNext())
            order << it.next().captured(1);
        return order;
    }

    // One row per folder, in README order. The build keeps every level from
    // the headers of the levels it does not link (src/CMakeLists.txt): the
    // rows name only what it cannot see, the order inside the lowest level,
    // zelkcore, and the levels a library links but a folder of it must not
    // reach. The products reach neither the pictures, the project files, the
    // calendars nor the lab requests. The document (model, project files)
    // reaches neither the shell nor the lab requests and the cart; it reaches
    // the order processing only through its own seams. The cart reaches the
    // lab requests only through what they define for it (the customer's
    // access and the order run's value). The automatic layout reaches
    // neither the lab requests nor the cart.
    static QList<LayeringRow> layeringRows()
    {
        const QStringList document {"shell", "network", "cart"};
        return {
            {"core", {}, {}},
            {"config", {}, {}},
            {"products", {"images", "projectfiles", "calendars", "network"}, {}},
            {"images", {}, {}},
            {"dialogs", {}, {}},
            {"model", document, {}},
            {"projectfiles", document, {}},
            {"templates", {}, {}},
            {"calendars", {}, {}},
            {"shell", {}, {}},
            {"network", {}, {}},
            {"cart", {"network"}, {"ETCustomerAccess.h", "ETOrderValue.h"}},
            {"canvas", {}, {}},
            {"editor", {}, {}},
            {"autolayout", {"network", "cart"}, {}},
            {"orderprocessing", {}, {}},
            {"wizard", {}, {}},
            {"online", {}, {}},
            {"modes", {}, {}},
            {"app", {}, {}},
        };
    }
};

ZELK_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
