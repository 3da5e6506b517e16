/*
 * Checks the disc, image-file and folder-copy burners, mostly against a shell script called
 * xorriso that is put first in PATH. A test sets environment variables to make the script fail,
 * die or hang, runs burn() and then perhaps finishBurn(), and reads what the script logged to
 * learn which steps ran and with which arguments. The beginAction and endAction signals tell the
 * same story from the burner's side: 2 goes with making the image, 16 with writing the disc. PATH,
 * the environment and the static drive probe and label provider belong to the whole process, so
 * they are reset around every test. Speed lists and registry lookups run on a small burner class
 * with fixed answers and need no tool.
 */
#include "ZelkTest.h"

#include "ETCDBurner.h"
#include "ETCDBurnerCopyDirectoryOnly.h"
#include "ETCDBurnerIsoImage.h"
#include "ETCDBurnerXorriso.h"
#include "ETPlatformIndependent.h"
#include "ZelkPlainOwner.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <thread>

namespace {

// Stands in for the image tool: logs its mode, whether the output file
// existed already, and every argument on a line of its own; then behaves as
// the environment says.
const char kFakeTool[] = R"(#!/bin/sh
mode="$2"
out=""
prev=""
for a in "$@"; do
  printf '%s\n' "$a" >> "$FAKE_TOOL_DIR/args.log"
  if [ "$prev" = "-o" ]; then out="$a"; fi
  prev="$a"
done
if [ -n "$out" ] && [ -e "$out" ]; then
  echo "$mode existed" >> "$FAKE_TOOL_DIR/calls.log"
else
  echo "$mode" >> "$FAKE_TOOL_DIR/calls.log"
fi
case "$mode" in
  mkisofs)
    case "$FAKE_IMAGE" in
      fail) exit 1 ;;
      signal) kill -9 $$ ;;
      hang) exec sleep 30 ;;
    esac
    echo image > "$out"
    ;;
  cdrecord)
    if [ "${FAKE_BURN_EXIT:-0}" != 0 ]; then
      echo "libburn : FAILURE : Cannot access '/dev/sr0' as SG_IO CDROM drive" >&2
      echo "xorriso : NOTE : Giving up" >&2
    fi
    exit "${FAKE_BURN_EXIT:-0}"
    ;;
esac
exit 0
)";

// A burner with fixed answers, so that writeSpeeds() and the registry of the base class can be
// tested without a tool or a drive. Only the maximum speed and the two names vary.
class SpeedBurner : public ETCDBurner
{
public:
    explicit SpeedBurner(int maximum, const QString& name = QStringLiteral("speed"),
                         const QString& shown = QStringLiteral("Speed burner"))
        : m_maximum(maximum), m_name(name), m_shown(shown)
    {
        // The registry hands out this very pointer, so the object must stay at its address while
        // it is registered. registryLookups() checks that the entry is gone once the object is
        // destroyed.
        registerBurner(this);
    }
    QString name() const override { return m_name; }
    QString externalName() const override { return m_shown; }
    QString libraryName() const override { return QStringLiteral("None"); }
    int maxWriteSpeed() const override { return m_maximum; }
    int currentWriteSpeed() const override { return 0; }
    bool setWriteSpeed(int) override { return true; }
    bool isBurnProofSupported() const override { return false; }
    bool isBurnProofEnabled() const override { return false; }
    bool setBurnProofEnabled(bool) override { return false; }
    int bufferSizeInKB() const override { return 0; }
    bool isTestWriteSupported() const override { return false; }
    bool burn(const QString&, const QString&) override { return true; }
    bool finishBurn(const QString&, int) override { return true; }
    bool isReady() override { return true; }
    bool isFinished() override { return true; }
    uint actions() const override { return 2; }

private:
    int m_maximum;
    QString m_name;
    QString m_shown;
};

// Skipping empty parts drops the piece after the last newline, so a log of two lines gives two
// entries. An empty argument in args.log would vanish the same way.
QStringList lines(const QString& path)
{
    return QString::fromUtf8(ZelkTest::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Reduces each recorded beginAction or endAction to its first argument, in the order of emission,
// so that a whole run compares with one list such as {2, 16}.
QList<uint> flags(const QSignalSpy& spy)
{
    QList<uint> result;
    for (const QList<QVariant>& emission : spy)
        result << emission.at(0).toUInt();
    return result;
}

} // namespace

// Qt Test calls the private slots in order of declaration, with init() and cleanup() around each
// test function and each data row.
class TestCDBurners : public QObject
{
    Q_OBJECT

private:
    // PATH as it was at the start. useFakeTool() builds on it, realImageCarriesTheVolumeName()
    // returns to it to reach an installed xorriso, and cleanupTestCase() restores it.
    QByteArray m_originalPath;
    // Holds the script and also its two logs, calls.log with one line per run and args.log with
    // one line per argument.
    QString m_toolDir;
    // The source folder of every burn. The tests share it, so none may change it;
    // copyOnlyBurnerRefusesOverlappingTargets() checks that it survives.
    QString m_orderFolder;

    // The script's folder goes in front and the old PATH stays behind it, because the script
    // itself needs programs such as sleep. Building from m_originalPath rather than the current
    // value keeps repeated calls from making PATH longer.
    void useFakeTool()
    {
        qputenv("PATH", QFile::encodeName(m_toolDir) + ":" + m_originalPath);
    }

private slots:
    void initTestCase()
    {
        m_originalPath = qgetenv("PATH");
        m_toolDir = ZelkTest::makeTempDir("tools");
        const QString tool = m_toolDir + "/xorriso";
        QVERIFY(ZelkTest::writeFile(tool, kFakeTool));
        QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The script inherits this variable and writes its logs there. Without it the log paths
        // would begin at the root folder.
        qputenv("FAKE_TOOL_DIR", QFile::encodeName(m_toolDir));

        m_orderFolder = ZelkTest::makeTempDir("order");
        QVERIFY(ZelkTest::writeFile(m_orderFolder + "/order.txt", "order"));
        QVERIFY(ZelkTest::writeFile(m_orderFolder + "/a_rather_long_picture_file_name_of_the_order_0001.jpg", "jpg"));
        // A file one level down lets the copy test see that subfolders are taken along.
        QVERIFY(ZelkTest::writeFile(m_orderFolder + "/sub/zzz.pad", "pad"));
    }

    // Both logs start empty for each data row, so the expected call lists count the runs of that
    // row only. The two variables are unset because a row that wants success sets nothing.
    void init()
    {
        useFakeTool();
        QFile::remove(m_toolDir + "/calls.log");
        QFile::remove(m_toolDir + "/args.log");
        qunsetenv("FAKE_IMAGE");
        qunsetenv("FAKE_BURN_EXIT");
        ETCDBurnerXorriso::setImageLabelsProvider(nullptr);
        // The machine has no drive: the tests say there is one.
        ETCDBurnerXorriso::setDriveProbe([](const QString&) { return true; });
    }

    // Also runs after a failed check has left a test early. The probe in
    // aDiscBurnerNeedsItsDrive() refers to a local list of that test and must not stay installed
    // after it.
    void cleanup()
    {
        ETCDBurnerXorriso::setDriveProbe(nullptr);
    }

    void cleanupTestCase()
    {
        qputenv("PATH", m_originalPath);
    }

    void xorrisoBurnerDescribesItself()
    {
        ETCDBurnerXorriso burner;
        // On disk, beside the order folders: an image may be large.
        QCOMPARE(burner.imagePath(),
                 ETPlatformIndependent::instance()->orderWorkDir().absoluteFilePath(QStringLiteral("zelk.iso")));
        QCOMPARE(burner.name(), QStringLiteral("xorriso"));
        // 18 is 2 + 16: this burner makes an image and then writes it to a disc. The image-only
        // burners emit just the 2.
        QCOMPARE(burner.actions(), 18u);
        QVERIFY(!burner.writesImageOnly());
        QCOMPARE(burner.currentWriteSpeed(), 2);
        QVERIFY(burner.setWriteSpeed(8));
        QCOMPARE(burner.currentWriteSpeed(), 8);
        // A maximum of 0 gives an empty speed list, yet setWriteSpeed(8) was accepted just before:
        // the chosen speed is not held to the maximum.
        QCOMPARE(burner.maxWriteSpeed(), 0);
        QVERIFY(burner.writeSpeeds().isEmpty());
        QVERIFY(burner.info().contains(QStringLiteral("testWriteSupported: no")));
        QCOMPARE(ETCDBurner::burnerByName(QStringLiteral("xorriso")), &burner);
    }

    // The script logs "mkisofs existed" when its output file is already there. Two plain "mkisofs"
    // entries therefore prove that the second burn() removed the first image before it started the
    // tool, not merely that the file was overwritten.
    void secondImageRunDeletesTheFirstImage()
    {
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        QSignalSpy begins(&burner, &ETCDBurner::beginAction);
        QSignalSpy ends(&burner, &ETCDBurner::endAction);
        QVERIFY(burner.burn(m_orderFolder, QStringLiteral("ignored.iso")));
        QVERIFY(QFileInfo::exists(burner.imagePath()));
        QVERIFY(burner.burn(m_orderFolder, QStringLiteral("ignored.iso")));
        QCOMPARE(lines(m_toolDir + "/calls.log"), QStringList({"mkisofs", "mkisofs"}));
        QCOMPARE(flags(begins), QList<uint>({2, 2}));
        QCOMPARE(flags(ends), QList<uint>({2, 2}));
        // The image outlives burn() because finishBurn() reads it; cleanUp() is what removes it.
        burner.cleanUp();
        QVERIFY(!QFileInfo::exists(burner.imagePath()));
    }

    void failedImageRunNeverBurns_data()
    {
        QTest::addColumn<QByteArray>("failure");
        QTest::newRow("exit code 1") << QByteArray("fail");
        QTest::newRow("killed by a signal") << QByteArray("signal");
    }
    // An image left from an earlier run must not reach the disc when the new one fails. The first
    // burn() succeeds to leave such an image, so its absence after the second shows that it was
    // deleted.
    void failedImageRunNeverBurns()
    {
        QFETCH(QByteArray, failure);
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        QVERIFY(burner.burn(m_orderFolder, QString()));   // an image of an earlier run
        qputenv("FAKE_IMAGE", failure);
        // The spy starts after the first burn(), so the list below holds one 2 for the failed run.
        // The 16 comes from finishBurn(), which announces its step even though it then finds no
        // image and runs no tool.
        QSignalSpy begins(&burner, &ETCDBurner::beginAction);
        QVERIFY(!burner.burn(m_orderFolder, QString()));
        QVERIFY(!QFileInfo::exists(burner.imagePath()));
        // The order code goes on to the second step only after success; even
        // then no burn starts without an image.
        QVERIFY(!burner.finishBurn(QString(), 0));
        QCOMPARE(lines(m_toolDir + "/calls.log"), QStringList({"mkisofs", "mkisofs"}));
        QCOMPARE(flags(begins), QList<uint>({2, 16}));
    }

    void burnStepNeedsExitCodeZero_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("3") << QByteArray("3") << false;
    }
    // Only the disc step fails here. The image step ignores FAKE_BURN_EXIT, so burn() succeeds in
    // both rows and the result of finishBurn() depends on the exit code alone.
    void burnStepNeedsExitCodeZero()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(bool, expected);
        // For a code other than 0 the script writes two lines to stderr, a FAILURE and then a
        // NOTE. failureText() is expected to give the first without "libburn : FAILURE : ", and
        // not the closing note.
        qputenv("FAKE_BURN_EXIT", exitCode);
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        QVERIFY(burner.burn(m_orderFolder, QString()));
        // The spies are set up after burn(), so its 2 is not in them and each holds just the 16.
        QSignalSpy begins(&burner, &ETCDBurner::beginAction);
        QSignalSpy ends(&burner, &ETCDBurner::endAction);
        QCOMPARE(burner.finishBurn(QString(), 0), expected);
        QCOMPARE(flags(begins), QList<uint>({16}));
        QCOMPARE(flags(ends), QList<uint>({16}));
        QCOMPARE(lines(m_toolDir + "/calls.log"), QStringList({"mkisofs", "cdrecord"}));
        // A failure keeps the tool's own words, without its prefix.
        QCOMPARE(burner.failureText(),
                 expected ? QString() : QStringLiteral("Cannot access '/dev/sr0' as SG_IO CDROM drive"));
    }

    // A disc burner is offered only where its drive is; the image burner
    // needs none. A drive gone since then fails the burn with its name,
    // without running the tool.
    void aDiscBurnerNeedsItsDrive()
    {
        ETCDBurnerXorriso disc(ZelkTest::makeTempDir() + "/zelk.iso");
        ETCDBurnerIsoImage image;
        QStringList asked;
        // Replaces the probe from init() with one that finds no drive and notes which device it
        // was asked about.
        ETCDBurnerXorriso::setDriveProbe([&asked](const QString& device) {
            asked << device;
            return false;
        });
        QVERIFY(!disc.isAvailable());
        QVERIFY(image.isAvailable());
        QVERIFY(!ETCDBurner::availableBurners().contains(&disc));
        QVERIFY(ETCDBurner::availableBurners().contains(&image));
        // value(0) gives an empty string if the probe was never asked, so that case ends as a
        // failed comparison and not as an access past the end of the list.
        QCOMPARE(asked.value(0), QStringLiteral("/dev/sr0"));
        // Making the image needs no drive, so this step still succeeds. The missing drive shows up
        // in finishBurn(), and the log keeps its single mkisofs entry.
        QVERIFY(disc.burn(m_orderFolder, QString()));
        QVERIFY(!disc.finishBurn(QString(), 0));
        QCOMPARE(lines(m_toolDir + "/calls.log"), QStringList({"mkisofs"}));
        QVERIFY2(disc.failureText().contains(QStringLiteral("/dev/sr0")), qPrintable(disc.failureText()));

        ETCDBurnerXorriso::setDriveProbe([](const QString&) { return true; });
        QVERIFY(disc.isAvailable());
        QVERIFY(ETCDBurner::availableBurners().contains(&disc));
        // Without the tool neither is offered.
        qputenv("PATH", "/nonexistent");
        QVERIFY(!disc.isAvailable());
        QVERIFY(!image.isAvailable());
        useFakeTool();
    }

    // The real drive test: a path that is no block device is no drive.
    void theDefaultDriveTestWantsABlockDevice()
    {
        // Null brings back the built-in test. With the probe from init() every path would count as
        // a drive.
        ETCDBurnerXorriso::setDriveProbe(nullptr);
        QVERIFY(!ETCDBurnerXorriso::driveExists(m_orderFolder + "/order.txt"));
        QVERIFY(!ETCDBurnerXorriso::driveExists(QStringLiteral("/nonexistent/sr0")));
        // A device name starting with "stdio:" means a plain file to xorriso and is accepted even
        // though that file does not exist yet. realImageCarriesTheVolumeName() burns to such a
        // target.
        QVERIFY(ETCDBurnerXorriso::driveExists(QStringLiteral("stdio:") + m_orderFolder + "/disc.iso"));
    }

    // Arguments must go to the tool as a list and not through a shell. The volume name has
    // characters a shell would act on, and the publisher looks like an option but must arrive as
    // the value after the real one.
    void argumentsReachTheToolUnchanged()
    {
        ETCDBurnerXorriso::ImageLabels labels;
        labels.volume = QStringLiteral("Bestellung; rm -rf ~ $(id) 'x' \"y\" und noch mehr");
        labels.publisher = QStringLiteral("-publisher");
        ETCDBurnerXorriso::setImageLabelsProvider([labels] { return labels; });
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        QVERIFY(burner.burn(m_orderFolder, QString()));
        // An ISO volume name has room for 32 characters. The 48 given here are cut after the
        // opening quote before y, which leaves an unbalanced quote that a shell command line would
        // choke on.
        const QStringList expected = {
            "-as", "mkisofs", "-J", "-joliet-long",
            "-V", labels.volume.left(32),
            "-A", "Zelk Offline Client",
            "-publisher", "-publisher",
            "-o", burner.imagePath(),
            QFileInfo(m_orderFolder).absoluteFilePath()};
        QCOMPARE(lines(m_toolDir + "/args.log"), expected);
        QCOMPARE(burner.burnArguments(),
                 QStringList({"-as", "cdrecord", "-v", "dev=/dev/sr0", "-eject", burner.imagePath()}));
    }

    // The image-only burner writes beside the target and replaces the
    // target only after the tool succeeded; a failed run keeps the old one.
    void imageBurnerReplacesTheTargetOnlyOnSuccess_data()
    {
        QTest::addColumn<QByteArray>("failure");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("success") << QByteArray() << QByteArray("image\n");
        QTest::newRow("exit code 1") << QByteArray("fail") << QByteArray("old");
        QTest::newRow("killed by a signal") << QByteArray("signal") << QByteArray("old");
    }
    void imageBurnerReplacesTheTargetOnlyOnSuccess()
    {
        QFETCH(QByteArray, failure);
        QFETCH(QByteArray, content);
        // The success row leaves FAKE_IMAGE unset, so the script writes "image" and a newline to
        // its output file. That is the new content the row expects in the target.
        if (!failure.isEmpty())
            qputenv("FAKE_IMAGE", failure);
        const QString target = ZelkTest::makeTempDir("iso") + "/Bestellung.iso";
        QVERIFY(ZelkTest::writeFile(target, "old"));
        ETCDBurnerIsoImage burner;
        QSignalSpy begins(&burner, &ETCDBurner::beginAction);
        QCOMPARE(burner.burn(m_orderFolder, target), failure.isEmpty());
        QCOMPARE(ZelkTest::readFile(target), content);
        QVERIFY(!QFileInfo::exists(target + ".part"));
        // Shows that the tool was told to write to the ".part" file, so the target's old content
        // stays until the new image is complete.
        QVERIFY(lines(m_toolDir + "/args.log").contains(target + ".part"));
        // There is no disc step here: finishBurn() returns true even after a failed burn(), and no
        // 16 is announced. The caller has to go by the result of burn().
        QVERIFY(burner.finishBurn(target, 0));
        QCOMPARE(flags(begins), QList<uint>({2}));
        QVERIFY(burner.writesImageOnly());
        QCOMPARE(burner.name(), QStringLiteral("xorriso-iso"));
    }

    void missingToolFails()
    {
        // PATH is replaced, not extended, so that an installed xorriso is not found either. init()
        // puts it back for the next test.
        qputenv("PATH", QFile::encodeName(ZelkTest::makeTempDir("empty")));
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        QVERIFY(!burner.burn(m_orderFolder, QString()));
    }

    // burn() blocks until the tool ends, so it runs on its own thread while this one cancels it.
    void cancelEndsARunningTool()
    {
        // The script uses exec for its sleep, so the sleep takes over the process the burner
        // started. Ending that process leaves no child running.
        qputenv("FAKE_IMAGE", "hang");
        ETCDBurnerXorriso burner(ZelkTest::makeTempDir() + "/zelk.iso");
        bool result = true;
        std::thread burning([&] { result = burner.burn(m_orderFolder, QString()); });
        // The script writes calls.log before it hangs. Waiting for the file makes sure that
        // cancel() meets a running tool and does not come before the start.
        QTRY_VERIFY(QFileInfo::exists(m_toolDir + "/calls.log"));
        QElapsedTimer timer;
        timer.start();
        burner.cancel();
        // result is written by the other thread and may be read only after the join. It begins as
        // true, so false can only come from burn().
        burning.join();
        QVERIFY(!result);
        // The sleep lasts 30 seconds, so an end within 8 shows that the cancel took effect and the
        // tool did not simply run out.
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
    }

    void realImageCarriesTheVolumeName()
    {
        // init() has put the script in front, so the old PATH must return before the search, or
        // findExecutable() would find the script.
        qputenv("PATH", m_originalPath);
        if (QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty())
            QSKIP("xorriso is not installed");
        ETCDBurnerXorriso::setImageLabelsProvider([] {
            ETCDBurnerXorriso::ImageLabels labels;
            labels.volume = QStringLiteral("ZELK_ORDER_42");
            return labels;
        });
        const QString work = ZelkTest::makeTempDir();
        ETCDBurnerXorriso burner(work + "/zelk.iso");
        QVERIFY(burner.burn(m_orderFolder, QString()));
        QVERIFY(QFileInfo(burner.imagePath()).size() > 0);

        QProcess info;
        // Reads the volume name back from the finished image with the real tool, which shows that
        // the label is stored there and not just passed on.
        info.start(QStringLiteral("xorriso"), {"-indev", burner.imagePath(), "-pvd_info"});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QStringLiteral("Volume Id    : ZELK_ORDER_42")));

        // Burning to a file that stands in for the drive.
        burner.setDevice(QStringLiteral("stdio:") + work + "/disc.img");
        // The probe from init() still says yes, so the burner goes on to the tool, which writes to
        // the plain file named by the device.
        QVERIFY(burner.finishBurn(QString(), 0));
        QVERIFY(QFileInfo(work + "/disc.img").size() >= QFileInfo(burner.imagePath()).size());
    }

    // The target "copy.iso" names the folder "copy" beside it: the suffix is dropped and no image
    // file appears. The folder is replaced as a whole, so stale.txt must be gone and not mixed
    // with the new files.
    void copyOnlyBurnerReplacesTheFormerCopy()
    {
        const QString work = ZelkTest::makeTempDir();
        QVERIFY(ZelkTest::writeFile(work + "/copy/stale.txt", "old"));
        ETCDBurnerCopyDirectoryOnly burner;
        QVERIFY(burner.writesImageOnly());
        QCOMPARE(burner.actions(), 2u);
        QSignalSpy begins(&burner, &ETCDBurner::beginAction);
        QSignalSpy ends(&burner, &ETCDBurner::endAction);
        QVERIFY(burner.burn(m_orderFolder, work + "/copy.iso"));
        QVERIFY(!QFileInfo::exists(work + "/copy.iso"));
        QVERIFY(!QFileInfo::exists(work + "/copy/stale.txt"));
        QCOMPARE(ZelkTest::readFile(work + "/copy/order.txt"), QByteArray("order"));
        QCOMPARE(ZelkTest::readFile(work + "/copy/sub/zzz.pad"), QByteArray("pad"));
        // This burner emits endAction for its one step but no beginAction, so a listener cannot
        // count on the two coming in pairs.
        QCOMPARE(begins.count(), 0);
        QCOMPARE(flags(ends), QList<uint>({2}));
    }

    // The former copy goes without any mode changed through a link: a link
    // in a read-only folder of it to a read-only file elsewhere stays a
    // link that is removed, the file keeps its mode.
    void copyOnlyBurnerRemovesLinksAsLinks()
    {
        const QString work = ZelkTest::makeTempDir();
        const QString kept = work + "/elsewhere/keep.txt";
        QVERIFY(ZelkTest::writeFile(kept, "keep"));
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QString locked = work + "/copy/locked";
        QVERIFY(ZelkTest::writeFile(locked + "/old.txt", "old"));
        QVERIFY(QFile::link(kept, locked + "/link.txt"));
        // Removing an entry needs write permission on its folder, so the burner has to change the
        // mode of "locked" before it can empty it. Doing the same to link.txt would follow the
        // link and change keep.txt.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));

        // Root passes over these mode bits, so the read-only folder is an obstacle only to an
        // ordinary owner.
        const bool burnt = ZelkTest::runAsPlainOwner([this, work] {
            ETCDBurnerCopyDirectoryOnly burner;
            return burner.burn(m_orderFolder, work + "/copy.iso");
        });
        // The mode bits only: the "user" flags say what this process may do.
        const QFile::Permissions userFlags = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        const QFile::Permissions keptMode = QFile::permissions(kept) & ~userFlags;
        // Comes before the checks, since a failed one leaves the function at once and would leave
        // a folder whose content cannot be removed. If the burn already deleted it, the call fails
        // and its result does not matter.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(keptMode, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(burnt);
        QVERIFY(!QFileInfo::exists(locked));
        QCOMPARE(ZelkTest::readFile(work + "/copy/order.txt"), QByteArray("order"));
    }

    void copyOnlyBurnerRefusesOverlappingTargets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty") << QString();
        QTest::newRow("just the suffix") << QStringLiteral(".iso");
        QTest::newRow("the order folder") << QStringLiteral("<order>");
        QTest::newRow("inside the order folder") << QStringLiteral("<order>/copy.iso");
        QTest::newRow("a folder holding the order folder") << QStringLiteral("<parent>.iso");
    }
    // Replacing the former copy deletes the target folder, so a target that is, holds or lies in
    // the order folder could destroy the source. With an order folder /t/order, "<order>/copy.iso"
    // means /t/order/copy and "<parent>.iso" means /t. An empty name and a bare ".iso" leave no
    // folder name at all.
    void copyOnlyBurnerRefusesOverlappingTargets()
    {
        QFETCH(QString, target);
        target.replace(QStringLiteral("<order>"), m_orderFolder);
        target.replace(QStringLiteral("<parent>"), QFileInfo(m_orderFolder).absolutePath());
        ETCDBurnerCopyDirectoryOnly burner;
        QVERIFY(!burner.burn(m_orderFolder, target));
        QCOMPARE(ZelkTest::readFile(m_orderFolder + "/order.txt"), QByteArray("order"));
    }

    void copyOnlyBurnerOnlyInTheDevelopmentFolder()
    {
        QVERIFY(ETCDBurnerCopyDirectoryOnly::isInsideFolder("/a/dev/x", "/a/dev"));
        QVERIFY(ETCDBurnerCopyDirectoryOnly::isInsideFolder("/a/dev", "/a/dev/"));
        // "/a/devil" begins with the text "/a/dev" but is a sibling, so a plain prefix comparison
        // would be wrong. The folder itself counts as inside, with or without a trailing slash.
        QVERIFY(!ETCDBurnerCopyDirectoryOnly::isInsideFolder("/a/devil", "/a/dev"));
        const int before = ETCDBurner::burnerCount();
        // The test does not run in a development setup, so the burner must refuse to register and
        // the registry must keep its size.
        QVERIFY(!ETCDBurnerCopyDirectoryOnly::registerInDevelopmentSetup());
        QCOMPARE(ETCDBurner::burnerCount(), before);
    }

    void writeSpeeds_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("speeds");
        QTest::newRow("0") << 0 << QList<int>();
        QTest::newRow("1") << 1 << QList<int>({1});
        QTest::newRow("2") << 2 << QList<int>({1, 2});
        QTest::newRow("3") << 3 << QList<int>({1, 2, 3});
        QTest::newRow("4") << 4 << QList<int>({1, 2, 4});
        QTest::newRow("10") << 10 << QList<int>({1, 2, 4, 8, 10});
        QTest::newRow("12") << 12 << QList<int>({1, 2, 4, 8, 12});
    }
    // The speeds double from 1 and end with the maximum. For 10 that is 1, 2, 4, 8 and then 10;
    // for 4 the maximum is itself a doubling and appears once; 0 gives no speeds.
    void writeSpeeds()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, speeds);
        SpeedBurner burner(maximum);
        QCOMPARE(burner.writeSpeeds(), speeds);
    }

    void registryLookups()
    {
        // Other burners may be registered already, so every count and index below is relative to
        // this number.
        const int before = ETCDBurner::burnerCount();
        {
            SpeedBurner first(0, QStringLiteral("one"), QStringLiteral("Erster"));
            // Its shown name equals the identifier of the first burner. A lookup of "one"
            // therefore fits both, and the identifier has to win over the shown name.
            SpeedBurner second(0, QStringLiteral("two"), QStringLiteral("one"));
            QCOMPARE(ETCDBurner::burnerCount(), before + 2);
            QCOMPARE(ETCDBurner::burnerByName(QStringLiteral("one")), &first);   // the identifier wins
            QCOMPARE(ETCDBurner::burnerByName(QStringLiteral("Erster")), &first);
            QCOMPARE(ETCDBurner::burnerByName(QStringLiteral("nobody")), nullptr);
            QCOMPARE(ETCDBurner::burnerAt(-1), nullptr);
            // New burners go to the end, so the second one sits at before + 1. Indexes of -1 and
            // before + 2 lie just outside the range and give null.
            QCOMPARE(ETCDBurner::burnerAt(before + 1), &second);
            QCOMPARE(ETCDBurner::burnerAt(before + 2), nullptr);
            QCOMPARE(ETCDBurner::externalNames().mid(before), QStringList({"Erster", "one"}));
        }
        // Both burners left the registry when the inner block ended, so no dangling pointer stays
        // behind.
        QCOMPARE(ETCDBurner::burnerCount(), before);
        QCOMPARE(ETCDBurner::logText(), QString());
    }
};

ZELK_TEST_MAIN(TestCDBurners)
#include "tst_cdburners.moc"
