/*
 * Lays out the dialog for a found update on the frame and buttons shared with
 * ETProgramUpdateDialog. It only reports the choice, as accepted or rejected; the caller starts
 * the download.
 */
#include "ETProgramUpdateDescriptionDialog.h"

#include "ETProgramUpdateDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextBrowser>

ETProgramUpdateDescriptionDialog::ETProgramUpdateDescriptionDialog(QWidget* parent, const QString& description)
    : QDialog(parent)
{
    QGridLayout* grid = ETProgramUpdateDialog::buildFrame(this, tr("Aktualisierung gefunden"));

    auto* label = new QLabel(tr("<qt><b>Jetzt</b> mit der aktuellen Software-Version noch einfacher, komfortabler und "
                                "attraktiver auf dem neuesten Stand!<p>Profitieren auch Sie jetzt von zusätzlichen "
                                "Funktionen und Leistungsverbesserungen:</qt>"),
                             this);
    label->setWordWrap(true);
    grid->addWidget(label, 1, 1, 1, 2);

    m_browser = new QTextBrowser(this);
    m_browser->setHtml(QStringLiteral("<qt>%1</qt>").arg(description));
    grid->addWidget(m_browser, 2, 1, 1, 2);

    m_load = ETProgramUpdateDialog::addButton(grid, tr("Update laden"), 3, 1, true);
    connect(m_load, &QPushButton::clicked, this, &QDialog::accept);
    m_later = ETProgramUpdateDialog::addButton(grid, tr("Später"), 3, 2, false);
    // Keeps the keyboard focus off this button; Escape still rejects the dialog.
    m_later->setFocusPolicy(Qt::NoFocus);
    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);

    // The frame's grid has no margins, so this fixed strip, 5 pixels high, keeps the buttons off
    // the lower edge.
    grid->addItem(new QSpacerItem(0, 5, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0, 1, 4);
    // Only the browser's row stretches, so extra height goes to the description.
    grid->setRowStretch(2, 1);
}
