/*
 * Assembles a modal dialog from a header, a stack of pages and a button row, and drives its
 * navigation and closing. The flags decide which optional buttons and check boxes are created;
 * later methods test those pointers before use. A tab change leads to checkWindowControls, which
 * brings the navigation buttons and OK up to date. OK and Cancel send their signals before the
 * dialog closes.
 */
#include "ETTabDialog.h"

#include "ETDialogHeader.h"

#include "ETAppearanceConfig.h"
#include "ETAppearanceFactory.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETWindowPlacement.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
// Appearance colour of the tab pages and of the header strip.
constexpr int ETTabDialogBackgroundRole = 25;
// An OK text longer than this gets the green arrow.
constexpr int ETTabDialogPlainOkTextLength = 10;

QPixmap etTabDialogResourcePixmap(const QString& name)
{
    // An unreadable file also gives a null pixmap, so callers need only one test.
    if (name.isEmpty())
        return QPixmap();
    return QPixmap(ETPlatformIndependent::instance()->resourcePath(name));
}
} // namespace

ETTabDialog::ETTabDialog(QWidget* parent, const QString& headerImage, const QString& okText, int flags,
                         const QString& logoImage)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_flags(flags)
{
    setModal(true);
    setSizeGripEnabled(false);
    ETAppearanceFactory::instance()->applyDialogColors(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Runs during construction, so an override of createHeader in a derived class would not be
    // reached from here.
    layout->addWidget(createHeader(this, headerImage, (flags & HelpButton) != 0, logoImage), 0);

    m_pageStack = new QStackedWidget(this);
    auto* tabPage = new QWidget(m_pageStack);
    auto* tabLayout = new QHBoxLayout(tabPage);
    tabLayout->setContentsMargins(5, 5, 5, 5);
    m_tabWidget = new QTabWidget(tabPage);
    ETAppearanceConfig::instance()->applyBackground(m_tabWidget, ETTabDialogBackgroundRole);
    tabLayout->addWidget(m_tabWidget, 1);
    // The tab widget becomes page 0 of the stack; pages from addPage follow from 1.
    m_pageStack->addWidget(tabPage);
    // The slot uses the OK button without a test, so no tab may be added before buildButtonRow has
    // run.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &ETTabDialog::checkWindowControls);
    layout->addWidget(m_pageStack, 1);

    buildButtonRow(okText);
    layout->addWidget(m_buttonRow, 0);
    // Once framed by the window manager too.
    ETWindowPlacement::keepOnScreen(this);
}

ETTabDialog::~ETTabDialog() = default;

void ETTabDialog::buildButtonRow(const QString& okText)
{
    m_buttonRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttonRow);
    row->setSpacing(5);
    row->setContentsMargins(5, 5, 5, 5);
    // The stretch comes first and pushes everything after it to the right edge.
    row->addStretch(1);

    if (m_flags & NavigationButtons) {
        m_previousButton = new QPushButton(tr("< Zurück"), m_buttonRow);
        connect(m_previousButton, &QPushButton::clicked, this, &ETTabDialog::previousPressed);
        row->addWidget(m_previousButton);
        m_nextButton = new QPushButton(tr("Weiter >"), m_buttonRow);
        connect(m_nextButton, &QPushButton::clicked, this, &ETTabDialog::nextPressed);
        row->addWidget(m_nextButton);
    }
    if (m_flags & ForAllPagesCheckBox) {
        m_forAllPages = new QCheckBox(tr("Für alle Seiten."), m_buttonRow);
        row->addWidget(m_forAllPages);
    }
    if (m_flags & ForAllOfSameTypeCheckBox) {
        m_forAllOfSameType = new QCheckBox(tr("Für Kalendarien des gleichen Typs."), m_buttonRow);
        row->addWidget(m_forAllOfSameType);
    }
    if (m_flags & ApplyNowButton) {
        m_applyNowButton = new QPushButton(tr("Gruppierung anzeigen"), m_buttonRow);
        m_applyNowButton->setObjectName(QStringLiteral("applybutton"));
        connect(m_applyNowButton, &QPushButton::clicked, this, &ETTabDialog::applyNowButtonPressed);
        row->addWidget(m_applyNowButton);
    }

    // Without Cancel an empty widget keeps OK where it would be.
    QWidget* cancel = nullptr;
    // Both branches set the same pointer, so the code that orders the buttons below needs no
    // special case.
    if (m_flags & NoCancelButton) {
        cancel = new QWidget(m_buttonRow);
    } else {
        auto* cancelButton = new QPushButton(tr("Abbrechen"), m_buttonRow);
        connect(cancelButton, &QPushButton::clicked, this, &ETTabDialog::cancelPressed);
        cancel = cancelButton;
    }

    m_okButton = new QPushButton(okText, m_buttonRow);
    // A text of 10 characters stays plain, one of 11 gets the arrow. If the picture cannot be
    // read, the button simply has no icon.
    if (okText.length() > ETTabDialogPlainOkTextLength) {
        const QPixmap arrow = etTabDialogResourcePixmap(QStringLiteral("wizard/icon_pfeil_gruen.png"));
        if (!arrow.isNull())
            m_okButton->setIcon(QIcon(arrow));
    }
    connect(m_okButton, &QPushButton::clicked, this, &ETTabDialog::okPressed);
    // Makes Enter trigger OK unless another button that can be the default has the focus.
    m_okButton->setDefault(true);

    // Only the places in the row differ. Keyboard focus follows the order of creation, so Cancel
    // comes before OK in both cases.
    if (ETAppearanceConfig::okButtonFirst()) {
        row->addWidget(m_okButton);
        row->addWidget(cancel);
    } else {
        row->addWidget(cancel);
        row->addWidget(m_okButton);
    }
}

QWidget* ETTabDialog::createHeader(QWidget* parent, const QString& headerImage, bool withHelpButton,
                                   const QString& logoImage)
{
    return new ETDialogHeader(parent, headerImage, withHelpButton, logoImage);
}

void ETTabDialog::showEvent(QShowEvent* event)
{
    // Runs on every show, so a dialog that was hidden is placed again when it reappears.
    QDialog::showEvent(event);
    // Its button row on the screen, below a title bar that is too.
    ETWindowPlacement::placeInside(this);
}

void ETTabDialog::addTab(QWidget* page, const QString& title)
{
    // The first tab added becomes the current one, which triggers checkWindowControls.
    m_tabWidget->addTab(page, title);
}

void ETTabDialog::addPage(QWidget* page)
{
    m_pageStack->addWidget(page);
}

void ETTabDialog::setCurrentPage(int index)
{
    // Index 0 returns to the tabs; 1 is the first page given to addPage.
    m_pageStack->setCurrentIndex(index);
}

void ETTabDialog::setButtonRowVisible(bool visible)
{
    m_buttonRow->setVisible(visible);
}

void ETTabDialog::checkWindowControls()
{
    // With three tabs and the first one current, Next is enabled and Previous is not. Without tabs
    // the index is -1 and both are disabled, since 0 < 0 and -1 > 0 are false.
    const int current = m_tabWidget->currentIndex();
    if (m_nextButton)
        m_nextButton->setEnabled(current + 1 < m_tabWidget->count());
    if (m_previousButton)
        m_previousButton->setEnabled(current > 0);
    // Sets OK anew from isContentValid and so replaces the state last given to contentValid; the
    // apply button is left as it is.
    m_okButton->setEnabled(isContentValid());
}

void ETTabDialog::nextPressed()
{
    const int current = m_tabWidget->currentIndex();
    // On the last tab nothing happens. Otherwise the change of tab itself updates the buttons
    // through currentChanged.
    if (current + 1 < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(current + 1);
}

void ETTabDialog::previousPressed()
{
    const int current = m_tabWidget->currentIndex();
    if (current >= 1)
        m_tabWidget->setCurrentIndex(current - 1);
}

void ETTabDialog::cancelPressed()
{
    // Sent before reject, so receivers run while the dialog is still open; applyButtonPressed is
    // not sent on this path.
    emit dialogFinished();
    reject();
}

void ETTabDialog::okPressed()
{
    // The order matters to receivers: they are told to apply first, then that the dialog is
    // finished, and only then does it close with the accepted result.
    emit applyButtonPressed();
    emit dialogFinished();
    accept();
}

bool ETTabDialog::forAllPages()
{
    // False as well when the flags did not ask for the check box.
    return m_forAllPages && m_forAllPages->isChecked();
}

bool ETTabDialog::forAllOfSameType()
{
    return m_forAllOfSameType && m_forAllOfSameType->isChecked();
}

void ETTabDialog::setForAllOfSameTypeEnabled(bool enabled)
{
    // Does nothing when the check box was not created, so callers need not know the flags.
    if (m_forAllOfSameType)
        m_forAllOfSameType->setEnabled(enabled);
}

void ETTabDialog::contentValid(bool valid)
{
    // Switches OK and, where it exists, the apply button together. For OK this holds until the
    // next run of checkWindowControls.
    m_okButton->setEnabled(valid);
    if (m_applyNowButton)
        m_applyNowButton->setEnabled(valid);
}

bool ETTabDialog::isContentValid()
{
    // Accepts any content; checkWindowControls takes the state of OK from this answer.
    return true;
}
