/*
 * Builds the dialog's frame and moves through the pages of one stack, in the order they were
 * added. A press on next or back looks for the nearest page that appropriate() accepts and hands
 * it to the virtual showPage(), where subclasses step in. Button states are worked out anew by
 * checkWindowControls() from the current page, the three hashes and the neighbouring pages, so a
 * method that changes one of these ends by calling it. Pages are added first; showing the dialog
 * then sends the current one through showPage().
 */
#include "ETWizardAbstract.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"
#include "ETWindowPlacement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Appearance colour and background of the wizard, its header and its pages.
constexpr int WizardBackgroundRole = 25;

QString wizardResourcePath(const QString& name)
{
    return ETPlatformIndependent::instance()->resourcePath(name, false);
}

} // namespace

ETWizardAbstract::ETWizardAbstract(QWidget* parent, const QString& headerImage, const QString& finishText,
                                   int options)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_options(options)
{
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    appearance->applyBackground(this, WizardBackgroundRole);
    setModal(true);
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = buildHeader(headerImage);
    layout->addWidget(m_header);

    auto* pageArea = new QWidget(this);
    auto* pageLayout = new QHBoxLayout(pageArea);
    pageLayout->setContentsMargins(5, 5, 5, 5);
    m_stack = new QStackedWidget(pageArea);
    m_stack->setObjectName(QStringLiteral("wizardPages"));
    appearance->applyBackground(m_stack, WizardBackgroundRole);
    pageLayout->addWidget(m_stack);
    layout->addWidget(pageArea, 1);
    // The slot uses m_finish without a null test, so no page may enter the stack before that
    // button is made further down.
    connect(m_stack, &QStackedWidget::currentChanged, this, &ETWizardAbstract::checkWindowControls);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addStretch();
    m_cancel = new QPushButton(tr("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("wizardCancel"));
    m_cancel->setAutoDefault(false);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    // The shortcut leads Escape through the virtual cancelPressed(), like a click; QDialog by
    // itself would call reject() directly.
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_cancel, &QPushButton::clicked, this, &ETWizardAbstract::cancelPressed);
    // Cancel stands left of the other buttons, or right of them when okButtonFirst() holds;
    // exactly one of the two tests puts it into the row.
    if (!ETAppearanceConfig::okButtonFirst())
        buttons->addWidget(m_cancel);
    // Without the option bit m_back and m_next stay null, which checkWindowControls() allows for.
    if (m_options & BackNextButtons) {
        m_back = new QPushButton(tr("< Zurück"), this);
        m_back->setObjectName(QStringLiteral("wizardBack"));
        m_next = new QPushButton(tr("Weiter >"), this);
        m_next->setObjectName(QStringLiteral("wizardNext"));
        // Return goes on, whichever button has the focus.
        m_back->setAutoDefault(false);
        m_next->setDefault(true);
        connect(m_back, &QPushButton::clicked, this, &ETWizardAbstract::back);
        connect(m_next, &QPushButton::clicked, this, &ETWizardAbstract::next);
        buttons->addWidget(m_back);
        buttons->addWidget(m_next);
    }
    m_finish = new QPushButton(finishText, this);
    m_finish->setObjectName(QStringLiteral("wizardFinish"));
    m_finish->setAutoDefault(false);
    connect(m_finish, &QPushButton::clicked, this, &ETWizardAbstract::okPressed);
    buttons->addWidget(m_finish);
    if (ETAppearanceConfig::okButtonFirst())
        buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // With the stack still empty this hides the finish button and disables next and back.
    checkWindowControls();
    // Once framed by the window manager too.
    ETWindowPlacement::keepOnScreen(this);
}

ETWizardAbstract::~ETWizardAbstract()
{
    // The pages die with the widget tree after this object's part of the
    // dialog: their removal must not reach the button update.
    disconnect(m_stack, nullptr, this, nullptr);
}

QWidget* ETWizardAbstract::buildHeader(const QString& headerImage)
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("wizardHeader"));
    header->setFixedHeight(HeaderHeight);
    header->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // A 1 x 100 strip in the wizard's colour with the gradient over it,
    // repeated across the header.
    QImage strip(1, 100, QImage::Format_ARGB32_Premultiplied);
    strip.fill(ETAppearanceConfig::instance()->color(WizardBackgroundRole));
    {
        // The inner block ends the painter before the strip is turned into a pixmap; an image
        // should not be read while a painter is still active on it.
        QPainter painter(&strip);
        painter.drawImage(0, 0, QImage(wizardResourcePath(QStringLiteral("icons/head/topbar_gradient.png"))));
    }
    QPalette palette = header->palette();
    // The brush repeats the one pixel wide strip sideways. The header is 80 pixels high, so the
    // lowest 20 of the strip's 100 rows do not show.
    palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(strip)));
    header->setPalette(palette);
    header->setAutoFillBackground(true);

    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    grid->setRowMinimumHeight(0, 1);
    grid->setRowStretch(1, 1);
    grid->setRowMinimumHeight(2, 5);
    grid->setColumnMinimumWidth(0, 5);
    // Columns 1 and 2 share the spare width equally, which keeps the logo in column 3 at the
    // right, with or without a header image in column 2.
    grid->setColumnStretch(1, 10);
    grid->setColumnStretch(2, 10);
    grid->setColumnMinimumWidth(5, 5);
    if (!headerImage.isEmpty()) {
        auto* image = new QLabel(header);
        image->setPixmap(QPixmap(wizardResourcePath(headerImage)));
        grid->addWidget(image, 0, 2, 2, 1);
    }
    auto* logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("wizardLogo"));
    logo->setPixmap(QPixmap(wizardResourcePath(QStringLiteral("icons/head/programlogo.png"))));
    grid->addWidget(logo, 0, 3, 5, 1, Qt::AlignTop);
    return header;
}

void ETWizardAbstract::addPage(QWidget* page)
{
    // The first page added becomes current at once, without passing through showPage();
    // showEvent() makes up for that. Later pages leave the current one alone, yet the explicit
    // update is needed: the page that was last no longer is, and next may now lead somewhere.
    m_stack->addWidget(page);
    checkWindowControls();
}

void ETWizardAbstract::showPage(QWidget* page)
{
    // Nothing is signalled when the page is already the current one, so the buttons are updated
    // explicitly.
    m_stack->setCurrentWidget(page);
    checkWindowControls();
    growToFit(page);
}

void ETWizardAbstract::growToFit(QWidget* page)
{
    // A hidden window is left as it is, because showEvent() comes through showPage() again once
    // the window counts as visible.
    if (!page || !isVisible() || !layout())
        return;
    // A text just set has posted its layout requests up to the window: the
    // window's layout learns of the new height only once they are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // Where wrapped texts are involved, the height is asked for at the present width; otherwise
    // the plain minimum will do.
    int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                               : layout()->totalMinimumSize().height();
    // Its frame on the screen too, also before the window manager framed it.
    height = std::min(height, ETWindowPlacement::room(this).height());
    if (height > this->height())
        resize(width(), height);
    // Resizing keeps the upper left corner, so the added height may reach below the screen until
    // the window is moved.
    ETWindowPlacement::placeInside(this);
}

void ETWizardAbstract::removePage(QWidget* page)
{
    m_stack->removeWidget(page);
    // The entries are keyed by address: one left behind would pass its settings on to a later page
    // created at the same address.
    m_nextEnabled.remove(page);
    m_backEnabled.remove(page);
    m_finishEnabled.remove(page);
    checkWindowControls();
}

QWidget* ETWizardAbstract::currentPage() const
{
    return m_stack->currentWidget();
}

int ETWizardAbstract::currentIndex() const
{
    return m_stack->currentIndex();
}

int ETWizardAbstract::pageCount() const
{
    return m_stack->count();
}

QWidget* ETWizardAbstract::page(int index) const
{
    return m_stack->widget(index);
}

bool ETWizardAbstract::isLastPage() const
{
    // This goes by position alone: a page followed only by pages that do not apply is not the last
    // one here.
    return m_stack->count() > 0 && m_stack->currentIndex() == m_stack->count() - 1;
}

bool ETWizardAbstract::appropriate(QWidget*) const
{
    return true;
}

int ETWizardAbstract::nextAppropriateIndex() const
{
    // From page 1 of four, with page 2 not appropriate, this gives 3; if page 3 does not apply
    // either, it gives 4, the count, which callers read as "none". An empty stack has the current
    // index -1 and gives 0, equal to its count.
    int index = m_stack->currentIndex() + 1;
    while (index >= 0 && index < m_stack->count() && !appropriate(m_stack->widget(index)))
        ++index;
    return index;
}

int ETWizardAbstract::previousAppropriateIndex() const
{
    // The search downwards ends at -1 when no earlier page applies, and starts there on the first
    // page.
    int index = m_stack->currentIndex() - 1;
    while (index >= 0 && index < m_stack->count() && !appropriate(m_stack->widget(index)))
        --index;
    return index;
}

void ETWizardAbstract::next()
{
    const int index = nextAppropriateIndex();
    if (index >= 0 && index < m_stack->count())
        showPage(m_stack->widget(index));
    // Needed when no page follows, and also when an overriding showPage() returns without raising
    // the page.
    checkWindowControls();
}

void ETWizardAbstract::back()
{
    const int index = previousAppropriateIndex();
    if (index >= 0 && index < m_stack->count())
        showPage(m_stack->widget(index));
    checkWindowControls();
}

void ETWizardAbstract::setBackEnabled(QWidget* page, bool enabled)
{
    // The setting is stored for any page, current or not, and takes effect once that page is
    // current. Without an entry next and back count as enabled and finish as disabled.
    m_backEnabled.insert(page, enabled);
    checkWindowControls();
}

void ETWizardAbstract::setFinishEnabled(QWidget* page, bool enabled)
{
    m_finishEnabled.insert(page, enabled);
    checkWindowControls();
}

void ETWizardAbstract::setNextEnabled(QWidget* page, bool enabled)
{
    m_nextEnabled.insert(page, enabled);
    checkWindowControls();
}

void ETWizardAbstract::checkWindowControls()
{
    QWidget* current = currentPage();
    const auto inside = [this](int index) { return index >= 0 && index < m_stack->count(); };
    // Each update asks appropriate() about the pages around the current one. An override must not
    // call the set...Enabled() methods, as these lead back here and would recurse without end.
    if (m_next)
        m_next->setEnabled(current && isNextEnabled(current) && inside(nextAppropriateIndex()));
    if (m_back)
        m_back->setEnabled(current && isBackEnabled(current) && inside(previousAppropriateIndex()));
    // The finish button is shown exactly when it can be pressed.
    const bool finish = (current && isFinishEnabled(current)) || isLastPage();
    m_finish->setEnabled(finish);
    m_finish->setVisible(finish);
}

void ETWizardAbstract::cancelPressed()
{
    reject();
}

void ETWizardAbstract::okPressed()
{
    // Directly connected receivers run before the dialog closes and can still read its pages.
    emit applyButtonPressed();
    accept();
}

void ETWizardAbstract::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The call is virtual, so a subclass can prepare the page that addPage() made current.
    if (QWidget* current = currentPage())
        showPage(current);
    // Placed once more here, because there may be no page, or an override may return before
    // reaching growToFit().
    ETWindowPlacement::placeInside(this);
}
