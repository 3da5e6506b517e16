#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class ETShowRecentFileButton;
class QPushButton;

// Offers the projects used last before the file chooser: one button per
// project (its path), "Anderes Projekt öffnen..." for the file chooser and
// "Abbrechen". A project's button or the other-project button accepts the
// dialog; chosenFile() then names the project, or is empty for the file
// chooser.
class ETRecentFilesDialog : public QDialog
{
    Q_OBJECT

public:
    // The projects, most recent first.
    explicit ETRecentFilesDialog(const QStringList& files, QWidget* parent = nullptr);
    ~ETRecentFilesDialog() override;

    QString chosenFile() const { return m_chosenFile; }
    QList<ETShowRecentFileButton*> fileButtons() const { return m_fileButtons; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private slots:
    void fileChosen(const QString& file);
    void otherChosen();

private:
    QString m_chosenFile;
    QList<ETShowRecentFileButton*> m_fileButtons;
    QPushButton* m_otherButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
