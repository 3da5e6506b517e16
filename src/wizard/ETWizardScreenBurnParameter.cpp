/*
 * Lets the user pick a burner and, where one is needed, an image file, and passes both on when the
 * page is left. atShow refills the combo box; currentBurner turns the selected entry back into a
 * burner object, and the other methods ask that object what to show, check or set. A burner that
 * writes only an image brings in the file row, the test for writing and the question about
 * replacing; a disc burner gets its target without the user. The orders are marked for the run
 * last, after the target has been accepted.
 */
#include "ETWizardScreenBurnParameter.h"

#include "ETApplicationConfig.h"
#include "ETCDBurner.h"
#include "ETConfigGeneral.h"
#include "ETImageDiskHandlingPool.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETRequesterController.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ETWizardScreenBurnParameter::ETWizardScreenBurnParameter(ETWizard* wizard, bool mailOrder)
    : ETWizardScreenCDBranch(wizard)
    , m_mailOrder(mailOrder)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("burnParameterPage"));
    auto* box = new QVBoxLayout(page);
    box->addStretch(2);

    auto* explanation = new QLabel(
        tr("<qt>Nun wird aus Ihrer Bestellung ein CD-Abbild (ISO-Image) angelegt und danach mit einem CD-Brenner auf "
           "eine CD gebrannt. Wird Ihr Brenner nicht erkannt oder tritt beim Brennen ein Fehler auf, können Sie das "
           "ISO-Image mit einem Brennprogramm Ihrer Wahl selbst brennen.</qt>"),
        page);
    explanation->setWordWrap(true);
    box->addWidget(explanation);
    box->addStretch(3);

    auto* burnerRow = new QGridLayout;
    burnerRow->addWidget(new QLabel(tr("Bitte wählen Sie einen Brenner aus:"), page), 0, 0);
    m_burners = new QComboBox(page);
    m_burners->setObjectName(QStringLiteral("burnerCombo"));
    burnerRow->addWidget(m_burners, 1, 0);
    burnerRow->setColumnStretch(0, 1);
    box->addLayout(burnerRow);
    box->addStretch(3);

    // Index 0 is the row for the image file, index 1 an empty widget for disc burners. A stack
    // takes the size of its largest page, so the layout does not jump when burnerSelected switches
    // between them.
    m_targetRow = new QStackedWidget(page);
    auto* isoRow = new QWidget(m_targetRow);
    auto* isoGrid = new QGridLayout(isoRow);
    isoGrid->setContentsMargins(0, 0, 0, 0);
    isoGrid->addWidget(new QLabel(tr("Speicherort für das ISO-Image:"), isoRow), 0, 0, 1, 2);
    m_isoEdit = new QLineEdit(isoRow);
    m_isoEdit->setObjectName(QStringLiteral("isoTargetEdit"));
    isoGrid->addWidget(m_isoEdit, 1, 0);
    m_browse = new QPushButton(tr("Durchsuchen..."), isoRow);
    isoGrid->addWidget(m_browse, 1, 1);
    isoGrid->setColumnStretch(0, 1);
    m_targetRow->addWidget(isoRow);
    m_targetRow->addWidget(new QWidget(m_targetRow));
    box->addWidget(m_targetRow);
    box->addStretch(5);

    // An image of an earlier order is not proposed for replacing.
    m_isoEdit->setText(QDir::toNativeSeparators(
        freeFileName(ETConfigGeneral::instance()->lastIsoDirectory(), ETKeyAccountTexts::instance()->isoFileName())));

    connect(m_burners, &QComboBox::currentIndexChanged, this, &ETWizardScreenBurnParameter::burnerSelected);
    connect(m_browse, &QPushButton::clicked, this, &ETWizardScreenBurnParameter::selectIsoTarget);
    // An image-only burner needs a file name before the user may go on.
    if (wizard) {
        // ETWizard::checkIntegrity is overloaded, so the wanted form has to be named: the one that
        // takes the text here, the one without parameters for the combo box, whose index is
        // dropped.
        connect(m_isoEdit, &QLineEdit::textChanged, wizard, qOverload<const QString&>(&ETWizard::checkIntegrity));
        connect(m_burners, &QComboBox::currentIndexChanged, wizard, qOverload<>(&ETWizard::checkIntegrity));
    }

    setWidget(page);
    m_burners->setCurrentIndex(0);
    burnerSelected(0);
}

ETWizardScreenBurnParameter::~ETWizardScreenBurnParameter() = default;

// The combo box is disabled while it holds only the "keine Brenner gefunden" entry, and that entry
// must not be looked up as a burner. The lookup uses the item's data, which atShow sets to name(),
// and not the visible externalName(). Callers have to expect null.
ETCDBurner* ETWizardScreenBurnParameter::currentBurner() const
{
    if (!m_burners->isEnabled() || m_burners->currentIndex() < 0)
        return nullptr;
    return ETCDBurner::burnerByName(m_burners->currentData().toString());
}

// With "order.iso" present the answer is "order_1.iso", and with that present too "order_2.iso".
// completeBaseName cuts only the last suffix, so "a.b.iso" becomes "a.b_1.iso"; a name without a
// suffix gets no dot. The result is an absolute path. The name is only found free here and not
// reserved, so atNext tests the file again.
QString ETWizardScreenBurnParameter::freeFileName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QFileInfo proposed(dir, name);
    if (!proposed.exists())
        return proposed.absoluteFilePath();
    const QString base = proposed.completeBaseName();
    const QString suffix = proposed.suffix().isEmpty() ? QString() : QLatin1Char('.') + proposed.suffix();
    for (int number = 1;; ++number) {
        const QFileInfo next(dir, QStringLiteral("%1_%2%3").arg(base).arg(number).arg(suffix));
        if (!next.exists())
            return next.absoluteFilePath();
    }
}

bool ETWizardScreenBurnParameter::atShow()
{
    // With signals on, clearing and refilling would run burnerSelected and the wizard's check on a
    // half-filled list. They are blocked meanwhile, and burnerSelected is called by hand at the
    // end. Each showing starts again with the first burner, whatever was chosen before.
    m_burners->blockSignals(true);
    m_burners->clear();
    // A burner that cannot be used here (no drive) is not offered.
    for (ETCDBurner* burner : ETCDBurner::availableBurners())
        m_burners->addItem(burner->externalName(), burner->name());
    const bool found = m_burners->count() > 0;
    if (!found)
        m_burners->addItem(tr("keine Brenner gefunden"));
    m_burners->setEnabled(found);
    m_burners->setCurrentIndex(0);
    m_burners->blockSignals(false);
    burnerSelected(0);
    return true;
}

// The index is not used: currentBurner reads the selection itself, so the slot can also be called
// directly after the list was refilled. Without a burner the row stays as it was.
void ETWizardScreenBurnParameter::burnerSelected(int)
{
    ETCDBurner* burner = currentBurner();
    if (!burner)
        return;
    m_targetRow->setCurrentIndex(burner->writesImageOnly() ? 0 : 1);
}

void ETWizardScreenBurnParameter::speedSelected(int)
{
}

void ETWizardScreenBurnParameter::selectIsoTarget()
{
    const QString file = requester()->getSaveFileName(QStringLiteral("ISO-Image (*.iso *.ISO)"),
                                                      tr("Bitte Filenamen auswählen"), m_isoEdit->text(), true);
    // A cancelled dialog answers nothing: the proposed file stays.
    if (!file.isEmpty()) {
        m_isoEdit->setText(QDir::toNativeSeparators(file));
        // Kept as an absolute path with forward slashes, the form in which atNext builds its
        // target, so that the two can be compared. If the user then edits the line to name another
        // file, the paths differ and atNext asks again.
        m_replaceConfirmed = QFileInfo(file).absoluteFilePath();
    }
}

void ETWizardScreenBurnParameter::rescanCDBurner()
{
}

// Going on needs a burner in any case; a file name counts only for one that writes just an image,
// and blanks alone are no name. Whether the file can be written is left to atNext.
bool ETWizardScreenBurnParameter::checkIntegrity()
{
    ETCDBurner* burner = currentBurner();
    if (!burner)
        return false;
    return !burner->writesImageOnly() || !m_isoEdit->text().trimmed().isEmpty();
}

// Both refusals come before the first change: when false is returned, the wizard has no new burner
// parameters, the burner no new target, and no order has been marked.
bool ETWizardScreenBurnParameter::atNext()
{
    if (ETCDBurner* burner = currentBurner()) {
        QString target;
        if (burner->writesImageOnly()) {
            // Checked before the order is prepared and sent: the image must
            // be writable there, and an existing file goes only when the
            // user says so.
            target = QFileInfo(QDir::fromNativeSeparators(m_isoEdit->text().trimmed())).absoluteFilePath();
            QString message;
            // A folder is refused even if it is writable, since the image needs a file. For a
            // folder isWritable is not called, so the message is still empty and the general text
            // is shown.
            if (QFileInfo(target).isDir() || !requester()->isWritable(QFileInfo(target), message)) {
                requester()->warning(tr("Fehler beim Speichern der Datei"),
                                     message.isEmpty() ? tr("Die Datei %1 kann nicht angelegt werden.")
                                                             .arg(QDir::toNativeSeparators(target))
                                                       : message);
                return false;
            }
            // The order of the tests matters: the question comes up only for a file that exists
            // and was not already picked in the save dialog.
            if (QFileInfo::exists(target) && target != m_replaceConfirmed && !requester()->askReplaceExistingFile(target))
                return false;
        }
        if (ETOrderWizard* wizard = orderWizard())
            wizard->setBurnParameters(burner->name(), 0);
        // A disc burner has no file chosen by the user, so its target is still empty here and is
        // filled with the order-CD image in the order folder.
        if (!burner->writesImageOnly())
            target = ETImageDiskHandlingPool::instance()->orderFolder().absoluteFilePath(
                ETApplicationConfig::instance()->orderCDImageName());
        burner->setTargetPath(target);
    }
    ETOrderGroup* cart = ETOrderGroup::instance();
    // Only sets the flag, never clears it: an order without lines keeps the state it had.
    for (ETOrder* order : cart->orders()) {
        if (!order->orderItems().isEmpty())
            order->setIncluded(true);
    }
    return true;
}

// The mail path replaces the CD-order test of the base class; it does not add to it.
bool ETWizardScreenBurnParameter::appropriate()
{
    return m_mailOrder ? isLoginPath() : isCDOrder();
}
