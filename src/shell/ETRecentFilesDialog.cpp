/*
 * Builds the list of project buttons and turns the user's choice into a dialog result plus
 * m_chosenFile. A project button sends its path to fileChosen(), the other button runs
 * otherChosen(), and both accept. Cancelling rejects and leaves m_chosenFile as it was, so a
 * caller must check the result before reading an empty name as a wish for the file chooser.
 */
#include "ETRecentFilesDialog.h"

#include "ETAppearanceFactory.h"
#include "ETShowRecentFileButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Naming only the title hint requests a title bar without a close button; Escape still rejects.
ETRecentFilesDialog::ETRecentFilesDialog(const QStringList& files, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setModal(true);
    setWindowTitle(tr("Projekt öffnen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    layout->addWidget(new QLabel(tr("<b>Zuletzt bearbeitete Projekte:</b>"), this));
    for (const QString& file : files) {
        auto* button = new ETShowRecentFileButton(file, this);
        button->setToolTip(tr("Dieses Projekt öffnen"));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        connect(button, &ETShowRecentFileButton::recentFileClicked, this, &ETRecentFilesDialog::fileChosen);
        layout->addWidget(button);
        m_fileButtons.append(button);
    }
    layout->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    m_otherButton = new QPushButton(tr("Anderes Projekt öffnen..."), this);
    m_cancelButton = new QPushButton(tr("Abbrechen"), this);
    connect(m_otherButton, &QPushButton::clicked, this, &ETRecentFilesDialog::otherChosen);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    row->addStretch(1);
    row->addWidget(m_otherButton);
    row->addWidget(m_cancelButton);
    layout->addLayout(row);

    ETAppearanceFactory::instance()->applyDialogColors(this);
    setMinimumWidth(480);
}

ETRecentFilesDialog::~ETRecentFilesDialog() = default;

void ETRecentFilesDialog::fileChosen(const QString& file)
{
    // Stored before accept(), so that code reacting to the accepted dialog already finds the path.
    m_chosenFile = file;
    accept();
}

void ETRecentFilesDialog::otherChosen()
{
    // Removes a path left from an earlier showing of the same dialog.
    m_chosenFile.clear();
    accept();
}
