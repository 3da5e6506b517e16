#include "ZelkTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

// The core folder includes nothing above it: apart from a few named seams,
// every header a core file includes lives in core itself.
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
};

ZELK_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
