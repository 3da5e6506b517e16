#pragma once

#include "ETCDBurner.h"

#include <functional>

// A development burner that only copies the order folder to the target
// folder (the target's ".iso" ending cut). Offered only when the program runs
// inside the development folder.
class ETCDBurnerCopyDirectoryOnly : public ETCDBurner
{
    Q_OBJECT
public:
    using TreeRemover = std::function<void(const QString& path)>;
    using TreeCopier = std::function<bool(const QString& source, const QString& target)>;

    // Registers itself.
    ETCDBurnerCopyDirectoryOnly();
    ~ETCDBurnerCopyDirectoryOnly() override;

    // Creates and registers the program's copy burner when the working folder
    // lies inside the development folder; answers whether it did.
    static bool registerInDevelopmentSetup();
    // "zelk-development" in the home folder.
    static QString developmentFolder();
    static bool isInsideFolder(const QString& path, const QString& folder);

    // How folder trees are removed and copied (the file utilities); the
    // defaults never follow symbolic links.
    static void setTreeOperations(TreeRemover remover, TreeCopier copier);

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
    bool writesImageOnly() const override;
    bool finishBurn(const QString& target, int value) override;
    bool isReady() override;
    bool isFinished() override;
    uint actions() const override;
};
