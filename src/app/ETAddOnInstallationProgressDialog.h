// The progress window of an add-on installation: how many packages are
// finished, the bytes of the package being downloaded, and a Cancel button
// that asks the installation to stop: a package whose bytes are arriving is
// finished, one that sends nothing is given up and not installed.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QDialogButtonBox;

class ETAddOnInstallationProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETAddOnInstallationProgressDialog(QWidget* parent = nullptr);

    // Set by Cancel; the installer looks at it after each package.
    bool isCancelled() const { return m_cancelled; }

    QProgressBar* filesProgressBar() const { return m_progressBar; }
    QProgressBar* downloadProgressBar() const { return m_downloadProgressBar; }
    QLabel* filesCounterLabel() const { return m_filesCounterLabel; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

signals:
    // Cancel was asked for (once): a wait that has nothing to finish, such
    // as for the list of packages, may stop at once.
    void cancelRequested();

public slots:
    // The package bar's maximum becomes n, its value 0.
    void setNumOfTotalFiles(int n);
    // The package bar's value: the number of packages finished.
    void setCurrentFileNumber(int i);
    // "Fortschritt: Paket <finished> von <total>".
    void updateFilesCounterLabel();
    // The byte progress of the package being downloaded.
    void downloadProgress(qint64 received, qint64 total);
    // Notes the wish and tells cancelRequested: the installer finishes a
    // package whose bytes are arriving and gives up one that hangs.
    void on_buttonBox_rejected();
    // Escape and the window's close button cancel the same way: the window
    // stays until the installer closes it.
    void reject() override;

private:
    bool m_cancelled = false;
    QLabel* m_filesCounterLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QProgressBar* m_downloadProgressBar = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
