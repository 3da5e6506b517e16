/*
 * Checks the product-list dump on two routes: in this process through ETProductListDump, and as
 * the built program started with "-p". Either way a names file and a types file land in the
 * current folder, so each case makes its own temporary folder and enters it or hands it to the
 * child as its working directory. Theme lookup and order sources are process-wide state that
 * writesBothFiles sets before it compares whole file contents. A child process sees none of that
 * state and can be pointed at another resource folder with "-R".
 */
#include "CatalogueTestSupport.h"

#include "ETOrderingDetails.h"
#include "ETProductListDump.h"
#include "ETThemeLookup.h"
#include "ZelkTest.h"

#include <QDir>
#include <QProcess>

namespace {

// Four themes that exercise the clean-up of names: entries 1 and 3 both become "Hochzeit in Weiß"
// once blanks are trimmed and collapsed, and entry 2 becomes empty. The expected types file
// therefore has two theme lines, not four, with Geburtstag sorted first.
class FakeThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString&) const override { return false; }
    QList<Theme> themes() const override
    {
        return {{QStringLiteral("1"), QStringLiteral("Hochzeit  in   Weiß")},
                {QStringLiteral("2"), QStringLiteral("   ")},
                {QStringLiteral("3"), QStringLiteral(" Hochzeit in Weiß")},
                {QStringLiteral("4"), QStringLiteral("Geburtstag")}};
    }
};

QString zelkProgram()
{
    return QStringLiteral(ZELK_BINARY_DIR) + QStringLiteral("/bin/zelk");
}

} // namespace

class tst_ProductListDump : public QObject
{
    Q_OBJECT

private:
    QString m_resources;
    QString m_startFolder;

private slots:
    void initTestCase()
    {
        m_resources = CatalogueTestSupport::useResourcesWith(QStringLiteral("products/shop"));
        QVERIFY(!m_resources.isEmpty());
        m_startFolder = QDir::currentPath();
    }

    // Runs after each test function, also after a failed one, so a function that entered its
    // temporary folder cannot leave the next one working there.
    void cleanup() { QDir::setCurrent(m_startFolder); }

    void writesBothFiles()
    {
        FakeThemes themes;
        ETThemeLookup::install(&themes);
        // In each pair the medium comes first and the way of delivery second: {0, 0} shows up as
        // canCDMailOrder and {1, 1} as canOnlinePOS. A pair not listed, such as {0, 1} for
        // canCDPOS, is written as FALSE.
        ETOrderingDetails::instance()->setOrderSources({{0, 0}, {1, 1}});
        QVERIFY(ETOrderingDetails::instance()->isOrderSourceAvailable(0, 0));
        QVERIFY(!ETOrderingDetails::instance()->isOrderSourceAvailable(0, 1));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("dump"));
        QVERIFY(QDir::setCurrent(folder));
        QVERIFY(ETProductListDump().writeLists());
        ETThemeLookup::install(nullptr);

        // Catalogue order, names unchanged, the empty name as an empty line.
        QCOMPARE(QString::fromUtf8(ZelkTest::readFile(folder + QStringLiteral("/produktListeNamen.txt"))),
                 QStringLiteral("10x15\n13x18\n20x30\n30x45\n13x18\n10x15\n\n9x13\nPoster gross\nPoster\n"));
        // Kinds, the distinct simplified types (sorted), the themes, then the
        // four order ways.
        QCOMPARE(QString::fromUtf8(ZelkTest::readFile(folder + QStringLiteral("/produktListeTypen.txt"))),
                 QStringLiteral("foto\nposter\nstandardfoto\n"
                                "POSTER\nPREMIUM 10x15\nPREMIUM 13x18\nPREMIUM 20x30\nS10x15\nS13x18\nS9x13\n"
                                "theme-Geburtstag\ntheme-Hochzeit in Weiß\n"
                                "canCDMailOrder = TRUE\ncanCDPOS = FALSE\ncanOnlineMailOrder = FALSE\n"
                                "canOnlinePOS = TRUE\n"));
    }

    // The start option "-p" writes the lists of the program's catalogue
    // into the folder it was started in and ends the program.
    void startOption()
    {
        QVERIFY(QFileInfo(zelkProgram()).isExecutable());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("start"));
        QProcess zelk;
        zelk.setWorkingDirectory(folder);
        zelk.start(zelkProgram(), {QStringLiteral("-p")});
        QVERIFY(zelk.waitForFinished(120000));
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(zelk.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zelk.exitCode(), 0);
        QVERIFY(!ZelkTest::readFile(folder + QStringLiteral("/produktListeNamen.txt")).isEmpty());
        const QStringList types =
            QString::fromUtf8(ZelkTest::readFile(folder + QStringLiteral("/produktListeTypen.txt"))).split('\n');
        QVERIFY(types.contains(QStringLiteral("foto")));
        // Also protects the index below: with fewer than five entries it would start below zero,
        // and QVERIFY leaves the function before that.
        QVERIFY(types.size() > 5);
        const QStringList ways = {QStringLiteral("canCDMailOrder = "), QStringLiteral("canCDPOS = "),
                                  QStringLiteral("canOnlineMailOrder = "), QStringLiteral("canOnlinePOS = ")};
        // The text ends in a line break, so split() yields an empty last entry and the four order
        // ways stand just before it. With 12 entries they are at 7 to 10 and the empty one at 11.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(types.at(types.size() - 5 + i).startsWith(ways.at(i)), qPrintable(types.join('|')));
        QCOMPARE(types.last(), QString());
    }

    // A folder in place of the types file cannot be opened, whoever runs
    // the program: a warning and a failing exit.
    void unwritableFile()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("blocked"));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("produktListeTypen.txt")));
        QProcess zelk;
        zelk.setWorkingDirectory(folder);
        // The same arguments as in emptyCatalogue, where the program ends with 0, so the failing
        // exit here comes from the blocked types file.
        zelk.start(zelkProgram(), {QStringLiteral("-R"), m_resources, QStringLiteral("-p")});
        QVERIFY(zelk.waitForFinished(120000));
        QCOMPARE(zelk.exitStatus(), QProcess::NormalExit);
        QVERIFY(zelk.exitCode() != 0);
        QVERIFY(QString::fromUtf8(zelk.readAllStandardError()).contains(QStringLiteral("produktListeTypen.txt")));

        // The same failure once more inside this process. The recorder has to exist before the
        // call to catch the message.
        QVERIFY(QDir::setCurrent(folder));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETProductListDump().writeLists());
        QVERIFY(recorder.contains(QStringLiteral("ETProductListDump::writeLists")));
    }

    // The program's key accounts have no price list in this resource
    // folder: an empty catalogue.
    void emptyCatalogue()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("emptydump"));
        QProcess zelk;
        zelk.setWorkingDirectory(folder);
        zelk.start(zelkProgram(), {QStringLiteral("-R"), m_resources, QStringLiteral("-p")});
        QVERIFY(zelk.waitForFinished(120000));
        QCOMPARE(zelk.exitCode(), 0);
        // Checked apart from the contents, because an empty names file is the expected result and
        // must not be mistaken for one that was not written.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/produktListeNamen.txt")));
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/produktListeNamen.txt")), QByteArray());
        // No product lines; the theme books are those of the program's own
        // themes folder (the demo ones), whatever the resource folder.
        QCOMPARE(ZelkTest::readFile(folder + QStringLiteral("/produktListeTypen.txt")),
                 QByteArray("theme-Am Meer\ntheme-Hochzeit\ntheme-Ohne Themenbuch\n"
                            "canCDMailOrder = FALSE\ncanCDPOS = FALSE\ncanOnlineMailOrder = FALSE\n"
                            "canOnlinePOS = FALSE\n"));
    }
};

ZELK_TEST_MAIN(tst_ProductListDump)
#include "tst_productlistdump.moc"
