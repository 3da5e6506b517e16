// The image-only order-CD burner of this platform: writes the ISO 9660 /
// Joliet image of the order folder (as the disc burner makes it) to the
// target file that the user chose, and burns nothing, so no drive is
// needed. The image is written beside the target under a temporary name and
// renamed to the target only when the tool succeeded; a target inside the
// order folder is refused (the image would take in its own file).
#pragma once

#include "ETCDBurnerXorriso.h"

class ETCDBurnerIsoImage : public ETCDBurnerXorriso
{
    Q_OBJECT

public:
    // The program's image burner, created and registered on first use.
    static ETCDBurnerIsoImage* instance();

    // Registers itself.
    ETCDBurnerIsoImage();
    ~ETCDBurnerIsoImage() override;

    // Whether the path lies in the folder or below it (canonical paths).
    static bool isInsideFolder(const QString& path, const QString& folder);

    void cleanUp() override;
    QString name() const override;
    QString externalName() const override;
    bool burn(const QString& sourceDir, const QString& target) override;
    bool writesImageOnly() const override;
    bool finishBurn(const QString& target, int value) override;
    uint actions() const override;
    // No drive needed: available when the tool is installed.
    bool isAvailable() const override;
};
