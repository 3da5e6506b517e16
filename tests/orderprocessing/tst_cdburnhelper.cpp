// One burn of an order folder as the processing screen runs it: each step
// on the burner thread while the GUI keeps handling events, the burner's
// actions reaching a receiver on the GUI thread, the image-only burner
// writing the chosen target, the disc burner a disc (here a file), and a
// cancel reaching the burner.
#include "ETApplicationConfig.h"
#include "ETCDBurnHelper.h"
#include "ETCDBurnerIsoImage.h"
#include "ETCDBurnerThread.h"
#include "ETCDBurnerXorriso.h"
#include "ETImageDiskHandlingPool.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {

// The screen's burn widget as far as the helper wires it.
class CDBurnHelperReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList events;
    bool allOnGuiThread = true;

public slots:
    void setProgress(int percent) { note(QStringLiteral("progress %1").arg(percent)); }
    void beginAction(uint flag) { note(QStringLiteral("begin %1").arg(flag)); }
    void endAction(uint flag) { note(QStringLiteral("end %1").arg(flag)); }
    void beginBurn() { note(QStringLiteral("beginBurn")); }
    void endBurn() { note(QStringLiteral("endBurn")); }

private:
    void note(const QString& event)
    {
        events << event;
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

// The names in the image's Joliet tree.
QStringList cdBurnHelperJolietNames(const QString& image)
{
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(QStringLiteral("xorriso")),
               {QStringLiteral("-abort_on"), QStringLiteral("FAILURE"), QStringLiteral("-joliet"), QStringLiteral("on"),
                QStringLiteral("-indev"), image, QStringLiteral("-ls"), QStringLiteral("/")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    QStringList names;
    for (QString line : QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('\'')) && line.endsWith(QLatin1Char('\'')))
            names << line.mid(1, line.size() - 2);
    }
    names.sort();
    return names;
}

} // namespace

class TestCDBurnHelper : public QObject
{
    Q_OBJECT

    QString m_folder;
    QStringList m_expected;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
            QSKIP("no xorriso");
        // An order folder as the order run leaves it.
        m_folder = ZelkTest::makeTempDir(QStringLiteral("order"));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/order.txt"), "[MAIN]\n"));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/Offline2.clt"), QByteArray()));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/zzz.pad"), QByteArray(1048576, '\0')));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/0001_a_rather_long_prepared_picture_name.jpg"), "jpg"));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/data.qpt"), "project"));
        m_expected = QDir(m_folder).entryList(QDir::Files, QDir::Name);
    }

    // The image-only burner writes the chosen target; its action reaches
    // the receiver on the GUI thread while a GUI timer keeps firing.
    void imageBurnerWritesTheTarget()
    {
        ETCDBurnerIsoImage burner;
        const QString target = ZelkTest::makeTempDir(QStringLiteral("target")) + QStringLiteral("/Bestellung.iso");
        burner.setTargetPath(target);
        ETCDBurnHelper helper(&burner);
        CDBurnHelperReceiver receiver;
        QVERIFY(helper.prepare(&receiver, 4));
        QVERIFY(helper.writesImageOnly());
        QCOMPARE(helper.imageTarget(), target);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(1);
        QVERIFY(helper.burn(m_folder, helper.imageTarget()));
        timer.stop();
        QVERIFY(ticks > 0);
        QVERIFY(helper.finishBurn(target));
        QCoreApplication::processEvents();
        QCOMPARE(receiver.events, (QStringList{QStringLiteral("begin 2"), QStringLiteral("end 2")}));
        QVERIFY(receiver.allOnGuiThread);
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
        QCOMPARE(cdBurnHelperJolietNames(target), m_expected);
    }

    // The disc burner builds its image, then burns it to the drive: here a
    // file behind "stdio:".
    void discBurnerBurnsADisc()
    {
        const QString work = ZelkTest::makeTempDir(QStringLiteral("disc"));
        ETCDBurnerXorriso burner(work + QStringLiteral("/image.iso"));
        burner.setDevice(QStringLiteral("stdio:") + work + QStringLiteral("/disc.iso"));
        ETCDBurnHelper helper(&burner);
        CDBurnHelperReceiver receiver;
        QVERIFY(helper.prepare(&receiver, 2));
        QVERIFY(!helper.writesImageOnly());
        const QString target = helper.imageTarget();
        QVERIFY(helper.burn(m_folder, target));
        QVERIFY(helper.finishBurn(target));
        QCoreApplication::processEvents();
        QCOMPARE(receiver.events, (QStringList{QStringLiteral("begin 2"), QStringLiteral("end 2"),
                                               QStringLiteral("begin 16"), QStringLiteral("end 16")}));
        QVERIFY(receiver.allOnGuiThread);
        QCOMPARE(cdBurnHelperJolietNames(work + QStringLiteral("/disc.iso")), m_expected);
    }

    // Without an image-only burner the target is the configured image name
    // in the order folder.
    void imageTargetOfTheDiscBurner()
    {
        const QString work = ZelkTest::makeTempDir(QStringLiteral("disc"));
        ETCDBurnerXorriso burner(work + QStringLiteral("/image.iso"));
        burner.setTargetPath(QStringLiteral("/somewhere/else.iso"));
        ETCDBurnHelper helper(&burner);
        const QString name = ETApplicationConfig::instance()->orderCDImageName();
        QVERIFY(name.endsWith(QLatin1String(".iso")));
        QCOMPARE(helper.imageTarget(), ETImageDiskHandlingPool::instance()->orderFolder().absoluteFilePath(name));
    }

    // An image inside the folder it is made of would take in its own file.
    void imageBurnerRefusesATargetInsideTheFolder()
    {
        ETCDBurnerIsoImage burner;
        ETCDBurnHelper helper(&burner);
        const QString target = m_folder + QStringLiteral("/order.iso");
        QVERIFY(!helper.burn(m_folder, target));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files, QDir::Name), m_expected);
    }

    void cancelReachesTheBurner()
    {
        ETCDBurnerIsoImage burner;
        ETCDBurnerThread thread(&burner);
        ZelkTest::MessageRecorder messages;
        thread.cancel();
        QVERIFY(messages.contains(QStringLiteral("ETCDBurnerThread::cancel()")));
        QVERIFY(thread.isCancelled());
        QVERIFY(burner.isCancelled());
    }

    // The program's image burner comes after its disc burner.
    void imageBurnerIsRegisteredAfterTheDiscBurner()
    {
        ETCDBurner* disc = ETCDBurnerXorriso::instance();
        ETCDBurner* image = ETCDBurnerIsoImage::instance();
        QCOMPARE(ETCDBurner::burnerByName(QStringLiteral("xorriso-iso")), image);
        QCOMPARE(image->externalName(), QStringLiteral("Nur ISO-Image erzeugen (xorriso)"));
        QCOMPARE(image->actions(), 2u);
        const QStringList names = ETCDBurner::externalNames();
        QVERIFY(names.indexOf(disc->externalName()) < names.indexOf(image->externalName()));
    }
};

ZELK_TEST_MAIN(TestCDBurnHelper)
#include "tst_cdburnhelper.moc"
