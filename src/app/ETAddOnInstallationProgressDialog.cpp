/*
 * Shows how far an installation has come in two bars, one for finished packages and one for the
 * bytes of the current one, and records the wish to cancel. The total is set first, then the
 * finished count moves the package bar, whose valueChanged signal rewrites the counter text. The
 * Cancel button, Escape and the close button end in one slot that sets a flag and signals once.
 */
#include "ETAddOnInstallationProgressDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <limits>

ETAddOnInstallationProgressDialog::ETAddOnInstallationProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("ETAddOnInstallationProgressDialog"));
    setModal(true);
    resize(385, 250);
    setWindowTitle(tr("Zusatzpakete installieren"));

    auto* grid = new QGridLayout(this);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    // Rich text decodes the entity for "ä" in the message; as plain text it would appear
    // literally.
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(tr("Die von Ihnen gew&auml;hlten Zusatzpakete werden jetzt geladen und automatisch installiert."));
    grid->addWidget(label, 0, 0, 1, 2);

    auto* label3 = new QLabel(tr("Bitte warten Sie ..."), this);
    label3->setObjectName(QStringLiteral("label_3"));
    label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(label3, 1, 0, 1, 1);

    m_filesCounterLabel = new QLabel(tr("Fortschritt: Paket 1 von 2"), this);
    m_filesCounterLabel->setObjectName(QStringLiteral("myFilesCounterLabel"));
    grid->addWidget(m_filesCounterLabel, 2, 0, 1, 2);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("myProgressBar"));
    grid->addWidget(m_progressBar, 3, 0, 1, 2);

    auto* label4 = new QLabel(tr("Aktuelles Paket:"), this);
    label4->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(label4, 4, 0, 1, 2);

    m_downloadProgressBar = new QProgressBar(this);
    m_downloadProgressBar->setObjectName(QStringLiteral("myDownloadProgressBar"));
    grid->addWidget(m_downloadProgressBar, 5, 0, 1, 2);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(false);
    grid->addWidget(m_buttonBox, 6, 0, 1, 2);

    connect(m_progressBar, &QProgressBar::valueChanged, this, &ETAddOnInstallationProgressDialog::updateFilesCounterLabel);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &ETAddOnInstallationProgressDialog::on_buttonBox_rejected);
}

void ETAddOnInstallationProgressDialog::setNumOfTotalFiles(int n)
{
    // The range comes first, since QProgressBar ignores a value outside it; n = 0 turns the bar
    // into a busy indicator.
    m_progressBar->setMaximum(n);
    m_progressBar->setValue(0);
    // A bar already at 0 reports no change: the counter still names the new total.
    updateFilesCounterLabel();
}

void ETAddOnInstallationProgressDialog::setCurrentFileNumber(int i)
{
    m_progressBar->setValue(i);
}

void ETAddOnInstallationProgressDialog::updateFilesCounterLabel()
{
    // A QProgressBar that was never set or was reset holds -1, which is shown as 0.
    const int finished = qMax(0, m_progressBar->value());
    m_filesCounterLabel->setText(tr("Fortschritt: Paket %1 von %2").arg(finished).arg(m_progressBar->maximum()));
}

void ETAddOnInstallationProgressDialog::downloadProgress(qint64 received, qint64 total)
{
    // The bars count in 32-bit integers; larger packages are shown scaled so
    // that the proportion stays right.
    constexpr qint64 limit = std::numeric_limits<int>::max();
    // Both numbers shrink by the same factor: 1 GiB of 3 GiB becomes 1048576 of 3145728, still a
    // third.
    while (total > limit || received > limit) {
        total /= 1024;
        received /= 1024;
    }
    // A total of -1 becomes 0, and the range 0 to 0 shows a busy indicator.
    m_downloadProgressBar->setMaximum(int(qMax<qint64>(total, 0)));
    m_downloadProgressBar->setValue(int(received));
}

void ETAddOnInstallationProgressDialog::on_buttonBox_rejected()
{
    if (m_cancelled)
        return;
    // Set before the signal, so that a directly connected slot already sees isCancelled() as true.
    m_cancelled = true;
    emit cancelRequested();
}

void ETAddOnInstallationProgressDialog::reject()
{
    // QDialog::reject() is not called here, as it would hide the window.
    on_buttonBox_rejected();
}
