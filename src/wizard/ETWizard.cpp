/*
 * Puts the screens' say in front of the base class's moves. A press on next asks the current
 * screen's atNext(); the base then picks a page through appropriate() and calls showPage() here.
 * That lets the new screen prepare in atShow() before its page is raised, and ends by setting the
 * next button from the screen's checkIntegrity().
 */
#include "ETWizard.h"

#include "ETMainWindow.h"
#include "ETWizardScreen.h"

#include <QDebug>
#include <QPushButton>

namespace {

// A static inside the function is built on first use, so the check can be installed at any point
// of the program's start.
std::function<void()>& wizardUpdateCheck()
{
    static std::function<void()> check;
    return check;
}

} // namespace

ETWizard::ETWizard()
    : ETWizardAbstract(ETMainWindow::instance(), QString(), tr("Fertig"), BackNextButtons)
{
}

ETWizard::~ETWizard()
{
    // The screens go while their pages still stand in the widget tree, which the base classes take
    // down afterwards.
    m_currentScreen = nullptr;
    qDeleteAll(m_screens);
    m_screens.clear();
}

void ETWizard::setUpdateCheck(std::function<void()> check)
{
    wizardUpdateCheck() = std::move(check);
}

void ETWizard::addScreen(ETWizardScreen* screen, bool backEnabled)
{
    if (!screen || m_screens.contains(screen))
        return;
    // The screen is taken over even when it has no page; it is then deleted with the wizard but
    // never found by screenForPage().
    m_screens.append(screen);
    QWidget* page = screen->widget();
    if (!page)
        return;
    addPage(page);
    screen->arrangeTabOrder();
    setBackEnabled(page, backEnabled);
    setNextEnabled(page, false);
}

ETWizardScreen* ETWizard::screenForPage(QWidget* page) const
{
    if (!page)
        return nullptr;
    for (ETWizardScreen* screen : m_screens) {
        if (screen->widget() == page)
            return screen;
    }
    return nullptr;
}

bool ETWizard::appropriate(QWidget* page) const
{
    if (ETWizardScreen* screen = screenForPage(page))
        return screen->appropriate();
    qWarning().noquote() << QStringLiteral("ETWizard::appropriate()  widget \"%1\" has no screen!?")
                                .arg(page ? page->objectName() : QString());
    return false;
}

void ETWizard::next()
{
    ETWizardScreen* screen = screenForPage(currentPage());
    // A false from atNext() keeps the user on the page, and the base class is not asked at all.
    if (!screen || !screen->atNext())
        return;
    ETWizardAbstract::next();
}

void ETWizard::back()
{
    ETWizardScreen* screen = screenForPage(currentPage());
    if (!screen || !screen->atBack())
        return;
    ETWizardAbstract::back();
}

void ETWizard::showPage(QWidget* page)
{
    // When the dialog is first shown, the first page is already current in the stack but
    // m_currentScreen is still null, so its atShow() runs. Showing the dialog again with the same
    // page returns early.
    ETWizardScreen* screen = screenForPage(page);
    // A screen whose page did not show (its atShow failed) stays current but
    // is asked again the next time the user goes to it.
    if (!screen || (screen == m_currentScreen && page == currentPage()))
        return;
    m_currentScreen = screen;
    if (screen->atShow()) {
        ETWizardAbstract::showPage(page);
        if (screen->isFinal()) {
            for (QPushButton* button : {nextButton(), backButton(), cancelButton()}) {
                if (button)
                    button->hide();
            }
            setFinishEnabled(page, true);
            // Return finishes, whichever of the page's buttons has the focus.
            for (QPushButton* button : page->findChildren<QPushButton*>())
                button->setAutoDefault(false);
            finishButton()->setDefault(true);
        }
    }
    // The advance takes the same path as a press on next, atNext() included, and runs nested in
    // this call.
    if (screen->autoAdvance())
        next();
    else
        checkIntegrity();
}

void ETWizard::checkIntegrity(const QString&)
{
    checkIntegrity();
}

void ETWizard::checkIntegrity()
{
    QWidget* page = currentPage();
    if (!page)
        return;
    ETWizardScreen* screen = screenForPage(page);
    setNextEnabled(page, screen ? screen->checkIntegrity() : true);
}

void ETWizard::cleanup()
{
}

void ETWizard::accept()
{
    cleanup();
    QDialog::accept();
    // The check starts after the dialog has been accepted and hidden, and not at all after a
    // reject.
    if (m_updateCheckAfterAccept && wizardUpdateCheck())
        wizardUpdateCheck()();
}

void ETWizard::reject()
{
    cleanup();
    QDialog::reject();
}

// On the last page the base next() finds no further page, so this amounts to a call of the
// screen's atNext().
void ETWizard::hideEvent(QHideEvent* event)
{
    ETWizardAbstract::hideEvent(event);
    // Closing on the last page finishes that page's work.
    if (isLastPage())
        next();
}
