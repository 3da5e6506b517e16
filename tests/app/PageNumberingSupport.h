// Page numbers of the open photo book switched on as the user does it in
// the main window: "Seitenzahlen konfigurieren..." from the menu bar, the
// dialog filled and accepted with "OK".
#pragma once

#include "ZelkScriptedRequester.h"

#include "ETApplicationFactory.h"
#include "ETPageNumberingDialog.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageNumber.h"
#include "ETRoot.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace PageNumbering {

// The menu-bar entry "Seitenzahlen konfigurieren...", in whichever menu the
// edition shows it; null when there is none.
inline QAction* menuEntry()
{
    QMenuBar* bar = ETRoot::applicationFactory()->menuBar();
    for (QAction* top : bar ? bar->actions() : QList<QAction*>()) {
        if (!top->menu())
            continue;
        emit top->menu()->aboutToShow();
        for (QAction* entry : top->menu()->actions()) {
            if (entry->text().remove(QLatin1Char('&')) == QLatin1String("Seitenzahlen konfigurieren..."))
                return entry;
        }
    }
    return nullptr;
}

// Numbers at the place (the object name of its radio button, such as
// "centeredBottomBox"), the distance from the edge in millimetres and the
// size in points; answers what went wrong, empty when the dialog was shown
// and accepted.
inline QString switchOn(const QString& place, double margin, int size)
{
    QAction* entry = menuEntry();
    if (!entry || !entry->isEnabled() || !entry->isVisible())
        return QStringLiteral("no usable menu entry");
    ZelkScriptedRequester scripted;
    QString problem;
    scripted.setOnDialog([&](QDialog* shown) {
        auto* dialog = qobject_cast<ETPageNumberingDialog*>(shown);
        auto* button = dialog ? dialog->findChild<QRadioButton*>(place) : nullptr;
        if (!button) {
            problem = QStringLiteral("no page numbering dialog with the place ") + place;
            return;
        }
        dialog->groupBoxNumbering->setChecked(true);
        button->setChecked(true);
        dialog->marginBox->setValue(margin);
        dialog->fontSizeBox->setValue(size);
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    entry->trigger();
    QCoreApplication::processEvents();
    if (!scripted.errors().isEmpty())
        return scripted.errors().join(QLatin1Char('\n'));
    return problem;
}

// The number area lying on the page (a spread may keep it in its first
// page's list); null when it has none.
inline ETPhotoFunPageNumber* areaOf(ETPhotoFunPage* page)
{
    for (ETPhotoFunArea* area : page->areasOnPage(30)) {
        if (auto* number = qobject_cast<ETPhotoFunPageNumber*>(area))
            return number;
    }
    return nullptr;
}

} // namespace PageNumbering
