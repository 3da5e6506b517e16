#pragma once

#include "ETCDBurner.h"

#include <QStringList>

#include <functional>

// The order-CD burner of this platform: makes an ISO 9660 image with Joliet
// names from the order folder ("xorriso -as mkisofs") and burns it to the
// drive ("xorriso -as cdrecord"). The tool is run with an argument list,
// never through a shell; a run counts as successful only when the tool ends
// normally with exit code 0, and a failed run leaves the tool's own words
// as the burner's failure text. It is offered only when the tool is
// installed and its drive exists.
class ETCDBurnerXorriso : public ETCDBurner
{
    Q_OBJECT
public:
    // Names written into the image's volume descriptor.
    struct ImageLabels
    {
        QString volume = QStringLiteral("Order CD");
        QString application = QStringLiteral("Zelk Offline Client");
        QString publisher = QStringLiteral("Zelk Digital");
    };

    // The program's burner, created and registered on first use.
    static ETCDBurnerXorriso* instance();

    // Whether a drive is there: by default a block device at the path (a
    // "stdio:" file target counts when its folder exists). Tests set their
    // own; an empty function restores the default.
    using DriveProbe = std::function<bool(const QString& device)>;
    static void setDriveProbe(DriveProbe probe);
    static bool driveExists(const QString& device);
    // Whether the tool is installed.
    static bool toolFound();

    // Where the names come from (the application configuration's order-CD
    // section); default: the values above. Asked on the burner thread.
    static void setImageLabelsProvider(std::function<ImageLabels()> provider);
    static ImageLabels imageLabels();

    // Registers itself. The image is "zelk.iso" in the private work folder
    // on disk unless another path is given.
    explicit ETCDBurnerXorriso(const QString& imagePath = QString());
    ~ETCDBurnerXorriso() override;

    QString imagePath() const { return m_imagePath; }
    // The drive written to (default "/dev/sr0"; "stdio:<file>" writes to a
    // file).
    QString device() const { return m_device; }
    void setDevice(const QString& device) { m_device = device; }

    // The two command lines.
    QStringList imageArguments(const QString& sourceDir, const ImageLabels& labels) const;
    // The same with the image written to another file.
    QStringList imageArguments(const QString& sourceDir, const ImageLabels& labels, const QString& imagePath) const;
    QStringList burnArguments() const;

    void cleanUp() override;
    QString name() const override;
    QString externalName() const override;
    QString libraryName() const override;
    int maxWriteSpeed() const override;
    int currentWriteSpeed() const override;
    bool setWriteSpeed(int speed) override;
    bool isBurnProofSupported() const override;
    bool isBurnProofEnabled() const override;
    bool setBurnProofEnabled(bool enabled) override;
    int bufferSizeInKB() const override;
    bool isTestWriteSupported() const override;
    bool burn(const QString& sourceDir, const QString& target) override;
    bool finishBurn(const QString& target, int value) override;
    bool isReady() override;
    bool isFinished() override;
    uint actions() const override;
    // The tool is installed and the drive exists.
    bool isAvailable() const override;

protected:
    // Runs the tool; true only when it ended normally with exit code 0 (a
    // cancel ends it).
    bool runTool(const QStringList& arguments);

private:

    const QString m_imagePath;
    QString m_device = QStringLiteral("/dev/sr0");
    int m_writeSpeed = 2;
};
