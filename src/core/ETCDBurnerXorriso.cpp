/*
 * Makes the image of an order folder and burns it by running the xorriso program. burn() writes
 * the image file, and finishBurn(), called later, burns that same file, so the image path and the
 * device are what links the two steps. Both go through runTool(), which blocks its thread until
 * the program has ended, polls for a cancel and records why a run failed. The label provider and
 * the drive probe are program-wide, each behind its own mutex.
 */
#include "ETCDBurnerXorriso.h"

#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <mutex>

#include <sys/stat.h>

namespace {

const char* const kTool = "xorriso";

// The provider is shared by all burners of this class and those derived from it; it is empty until
// one is set.
struct LabelSource
{
    std::mutex mutex;
    std::function<ETCDBurnerXorriso::ImageLabels()> provider;
};

LabelSource& labelSource()
{
    static LabelSource s;
    return s;
}

struct DriveProbeSource
{
    std::mutex mutex;
    ETCDBurnerXorriso::DriveProbe probe;
};

DriveProbeSource& driveProbeSource()
{
    static DriveProbeSource s;
    return s;
}

// What the tool said about its failure: its FAILURE, SORRY and FATAL lines
// without the tool's prefix, else its last line.
QString xorrisoFailureText(const QString& output)
{
    // "xorriso : FAILURE : Cannot access" yields "Cannot access". Lines of other severities do not
    // match and can only serve as the last line.
    static const QRegularExpression severe(QStringLiteral("^\\S+\\s*:\\s*(FAILURE|SORRY|FATAL|ABORT)\\s*:\\s*(.*)$"));
    QStringList said;
    QString last;
    for (const QString& raw : output.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        last = line;
        const QRegularExpressionMatch match = severe.match(line);
        // The tool may repeat a message; each text is kept once, in the order of its first
        // appearance.
        if (match.hasMatch() && !said.contains(match.captured(2)))
            said << match.captured(2);
    }
    return said.isEmpty() ? last : said.join(QLatin1Char('\n'));
}

// The limits of the ISO 9660 volume descriptor fields.
constexpr int kVolumeIdLength = 32;
constexpr int kApplicationIdLength = 128;
constexpr int kPublisherIdLength = 128;

} // namespace

ETCDBurnerXorriso* ETCDBurnerXorriso::instance()
{
    static ETCDBurnerXorriso* burner = new ETCDBurnerXorriso();
    return burner;
}

void ETCDBurnerXorriso::setDriveProbe(DriveProbe probe)
{
    std::scoped_lock lock(driveProbeSource().mutex);
    driveProbeSource().probe = std::move(probe);
}

// A probe that has been set decides alone and replaces the checks below. It is copied and called
// outside the lock, so it may take its time or even set another probe.
bool ETCDBurnerXorriso::driveExists(const QString& device)
{
    DriveProbe probe;
    {
        std::scoped_lock lock(driveProbeSource().mutex);
        probe = driveProbeSource().probe;
    }
    if (probe)
        return probe(device);
    // A "stdio:" device is a plain file that stands in for a drive and may not exist yet, so its
    // folder decides: "stdio:/tmp/disc.img" asks for "/tmp". The prefix has six characters, hence
    // mid(6).
    if (device.startsWith(QLatin1String("stdio:")))
        return QFileInfo(QFileInfo(device.mid(6)).absolutePath()).isDir();
    // stat() follows links, so a link such as "/dev/cdrom" counts when it leads to a block device.
    // Whether a disc is inserted is not asked.
    struct stat info {};
    return ::stat(QFile::encodeName(device).constData(), &info) == 0 && S_ISBLK(info.st_mode);
}

bool ETCDBurnerXorriso::toolFound()
{
    return !QStandardPaths::findExecutable(QLatin1String(kTool)).isEmpty();
}

bool ETCDBurnerXorriso::isAvailable() const
{
    return toolFound() && driveExists(m_device);
}

void ETCDBurnerXorriso::setImageLabelsProvider(std::function<ImageLabels()> provider)
{
    std::scoped_lock lock(labelSource().mutex);
    labelSource().provider = std::move(provider);
}

// The provider runs outside the lock, so it may be slow or call setImageLabelsProvider() itself.
// Without a provider the labels are empty.
ETCDBurnerXorriso::ImageLabels ETCDBurnerXorriso::imageLabels()
{
    std::function<ImageLabels()> provider;
    {
        std::scoped_lock lock(labelSource().mutex);
        provider = labelSource().provider;
    }
    return provider ? provider() : ImageLabels();
}

// An empty path selects "zelk.iso" in the order work folder. Any other path is made absolute here,
// so a later change of the working folder does not move the image between burn() and finishBurn().
ETCDBurnerXorriso::ETCDBurnerXorriso(const QString& imagePath)
    : m_imagePath(imagePath.isEmpty()
                      ? ETPlatformIndependent::instance()->orderWorkDir().absoluteFilePath(QStringLiteral("zelk.iso"))
                      : QFileInfo(imagePath).absoluteFilePath())
{
    // Derived burners are registered here too, so they must not register again.
    registerBurner(this);
}

ETCDBurnerXorriso::~ETCDBurnerXorriso() = default;

QStringList ETCDBurnerXorriso::imageArguments(const QString& sourceDir, const ImageLabels& labels) const
{
    return imageArguments(sourceDir, labels, m_imagePath);
}

// Takes the image path separately so that a derived burner can write elsewhere than to the base's
// own file. Each entry reaches the tool as one argument without a shell, so spaces in labels and
// paths need no quoting. Labels are cut to their field: a volume name of 40 characters keeps its
// first 32.
QStringList ETCDBurnerXorriso::imageArguments(const QString& sourceDir, const ImageLabels& labels,
                                              const QString& imagePath) const
{
    // An absolute folder path never starts with "-", so the tool cannot take
    // it for an option.
    return {QStringLiteral("-as"), QStringLiteral("mkisofs"),
            QStringLiteral("-J"), QStringLiteral("-joliet-long"),
            QStringLiteral("-V"), labels.volume.left(kVolumeIdLength),
            QStringLiteral("-A"), labels.application.left(kApplicationIdLength),
            QStringLiteral("-publisher"), labels.publisher.left(kPublisherIdLength),
            QStringLiteral("-o"), QFileInfo(imagePath).absoluteFilePath(),
            QFileInfo(sourceDir).absoluteFilePath()};
}

// Uses the tool's cdrecord mode; the disc is ejected after the burn.
QStringList ETCDBurnerXorriso::burnArguments() const
{
    return {QStringLiteral("-as"), QStringLiteral("cdrecord"), QStringLiteral("-v"),
            QStringLiteral("dev=") + m_device, QStringLiteral("-eject"), m_imagePath};
}

void ETCDBurnerXorriso::cleanUp()
{
    // The tool runs only inside burn() and finishBurn(), on their thread, and
    // is ended there when the burn is cancelled.
    QFile::remove(m_imagePath);
}

QString ETCDBurnerXorriso::name() const
{
    return QStringLiteral("xorriso");
}

QString ETCDBurnerXorriso::externalName() const
{
    return tr("Vom System unterstützter Brenner (xorriso)");
}

QString ETCDBurnerXorriso::libraryName() const
{
    return QStringLiteral("xorriso");
}

// The value 0 makes the inherited writeSpeeds() return an empty list.
int ETCDBurnerXorriso::maxWriteSpeed() const
{
    return 0;
}

int ETCDBurnerXorriso::currentWriteSpeed() const
{
    return m_writeSpeed;
}

bool ETCDBurnerXorriso::setWriteSpeed(int speed)
{
    m_writeSpeed = speed;
    return true;
}

bool ETCDBurnerXorriso::isBurnProofSupported() const
{
    return false;
}

bool ETCDBurnerXorriso::isBurnProofEnabled() const
{
    return false;
}

bool ETCDBurnerXorriso::setBurnProofEnabled(bool)
{
    return false;
}

int ETCDBurnerXorriso::bufferSizeInKB() const
{
    return 0;
}

bool ETCDBurnerXorriso::isTestWriteSupported() const
{
    return false;
}

bool ETCDBurnerXorriso::burn(const QString& sourceDir, const QString&)
{
    // The old image goes first. Otherwise a failed run could pass the isFile() test below, and
    // finishBurn() could burn the image of an earlier order.
    cleanUp();
    setFailureText(QString());
    emit beginAction(MakeImage);
    // The order matters: the labels are fetched and the tool is started only for an existing
    // folder, and the file is checked only after the tool reported success.
    const bool made = QFileInfo(sourceDir).isDir() && runTool(imageArguments(sourceDir, imageLabels()))
                      && QFileInfo(m_imagePath).isFile();
    emit endAction(MakeImage);
    // The disc is written by finishBurn(), after the user has inserted a
    // blank disc.
    return made;
}

// Needs the image that burn() left behind; without it the tool is not started and the result is
// false.
bool ETCDBurnerXorriso::finishBurn(const QString&, int)
{
    setFailureText(QString());
    emit beginAction(BurnImage);
    // The drive may have gone since the burner was chosen.
    if (!driveExists(m_device)) {
        setFailureText(tr("Das Laufwerk %1 wurde nicht gefunden.").arg(m_device));
        // The early return has to send endAction as well, so that each beginAction gets its
        // counterpart.
        emit endAction(BurnImage);
        return false;
    }
    const bool burnt = QFileInfo(m_imagePath).isFile() && runTool(burnArguments());
    emit endAction(BurnImage);
    return burnt;
}

bool ETCDBurnerXorriso::isReady()
{
    return true;
}

// The steps return only after the tool has ended, so there is never anything left to wait for.
bool ETCDBurnerXorriso::isFinished()
{
    return true;
}

uint ETCDBurnerXorriso::actions() const
{
    return MakeImage | BurnImage;
}

// Runs the tool to its end and answers whether it ended normally with status 0 and was not
// cancelled. It blocks for the whole run, so it belongs on a worker thread. A failure leaves a
// text for the user; a cancel leaves none, since the user caused it.
bool ETCDBurnerXorriso::runTool(const QStringList& arguments)
{
    qCDebug(zelkLog).noquote() << QStringLiteral("run %1 ").arg(QLatin1String(kTool))
            + arguments.join(QLatin1Char(' '));
    // Looked up for each run, since the tool may have been removed after isAvailable() was asked.
    const QString program = QStandardPaths::findExecutable(QLatin1String(kTool));
    if (program.isEmpty()) {
        qWarning("ETCDBurnerXorriso: %s not found", kTool);
        setFailureText(tr("Das Programm %1 wurde nicht gefunden.").arg(QLatin1String(kTool)));
        return false;
    }

    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        setFailureText(tr("Das Programm %1 konnte nicht gestartet werden.").arg(QLatin1String(kTool)));
        return false;
    }
    // The tool sees the end of its input at once and cannot hang waiting for an answer.
    process.closeWriteChannel();

    int seconds = 0;
    bool cancelled = false;
    // Waits in steps of one second, so a cancel is noticed after about a second at the latest.
    while (!process.waitForFinished(1000)) {
        // waitForFinished() also returns false when the process is no longer running; without this
        // test the loop would not end then.
        if (process.state() == QProcess::NotRunning)
            break;
        ++seconds;
        qCDebug(zelkLog).noquote()
            << QStringLiteral("Process State: %1 Secs: %2").arg(int(process.state())).arg(seconds);
        if (isCancelled()) {
            cancelled = true;
            // The tool is first asked to end and gets 3 seconds to do so before it is killed.
            process.terminate();
            if (!process.waitForFinished(3000)) {
                process.kill();
                // Waits without limit after the kill, so that the tool no longer writes when the
                // caller removes or replaces its file.
                process.waitForFinished(-1);
            }
            break;
        }
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    qCDebug(zelkLog).noquote() << output;
    qCDebug(zelkLog).noquote() << errors;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    const bool ok = !cancelled && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // The error output is preferred; if it holds nothing but blanks, the standard output is
    // searched for the reason.
    if (!ok && !cancelled)
        setFailureText(xorrisoFailureText(errors.trimmed().isEmpty() ? output : errors));
    return ok;
}
