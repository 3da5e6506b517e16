// Set-up of carts with more than one order and reading what the cart page
// and the order wizard's pages show of money: a second product (a desk
// calendar, served by another key account than the photo book) put into the
// cart from the start page as a user does, the amounts of the summary's
// bill rows ("Gesamtpreis:", "Bearbeitungspauschale:", ...) and of a price
// label, in cents, and the words a bill's layout breaks.
#pragma once

#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace CartOrders {

// The amount of a text such as "41,94 €" or "<b>1.041,94 &euro;</b>", in
// cents; -1 when it holds none.
inline int cents(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("(-?[0-9.]+),([0-9]{2})"));
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        return -1;
    const int units = QString(match.captured(1)).remove(QLatin1Char('.')).toInt();
    return units * 100 + (units < 0 ? -1 : 1) * match.captured(2).toInt();
}

// The amounts that follow the label in a plain text, in order: in the
// label's line or, where the label fills a table cell, in the next line.
inline QList<int> amountsAfter(const QString& plainText, const QString& label)
{
    QList<int> found;
    const QStringList lines = plainText.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = lines.at(i).indexOf(label);
        if (at < 0)
            continue;
        int amount = cents(lines.at(i).mid(at + label.size()));
        if (amount == -1 && i + 1 < lines.size())
            amount = cents(lines.at(i + 1));
        found << amount;
    }
    return found;
}

inline int sum(const QList<int>& amounts)
{
    int total = 0;
    for (int amount : amounts)
        total += amount;
    return total;
}

// The cart page's summary browser, total label and the price label of an
// order way, as the main window shows them.
inline ETTextNoNavigateBrowser* summary()
{
    return ETRoot::mainWindow()->findChild<ETTextNoNavigateBrowser*>(QStringLiteral("cartSummary"));
}

// Clicks the summary's first link whose address starts with prefix
// ("#edit-", "#delete-"), where the user sees it; false when the summary is
// hidden or shows no such link.
inline bool clickSummaryLink(const QString& prefix)
{
    ETTextNoNavigateBrowser* browser = summary();
    if (!browser || !browser->isVisible())
        return false;
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorHref().startsWith(prefix))
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            QCoreApplication::processEvents();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, browser->cursorRect(cursor).center());
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

inline QLabel* totalLabel()
{
    return ETRoot::mainWindow()->findChild<QLabel*>(QStringLiteral("cartTotal"));
}
inline QLabel* wayLabel(int inputSource, int deliveryType)
{
    return ETRoot::mainWindow()->findChild<QLabel*>(
        QStringLiteral("lbOrderSourcePrice%1%2").arg(inputSource).arg(deliveryType));
}

// The texts of a shown document (a bill) that a line break splits, among
// the words given.
inline QStringList brokenWords(QTextDocument* document, const QStringList& words)
{
    QStringList broken;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (!words.contains(text) || !block.layout())
            continue;
        if (block.layout()->lineCount() > 1)
            broken << text;
    }
    return broken;
}

// Drops the pictures, one a page, onto the normal pages of the open
// product from its first spread on; how many were dropped. Questions the
// drops raise are answered by closing them and listed in *questions.
inline qsizetype dropOnePerPage(const QStringList& pictures, QStringList* questions)
{
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    if (!view || !view->scene())
        return 0;
    ZelkScriptedRequester scripted;
    qsizetype next = 0;
    for (int spread = 0; next < pictures.size() && spread < 20; ++spread) {
        editor->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        for (ETPhotoFunPage* page : editor->currentDoublePage().pages()) {
            if (next < pictures.size() && page->isNormalPage()
                && OrderEndToEnd::dropPictures(view, page, pictures.mid(next, 1)))
                ++next;
        }
    }
    *questions = scripted.errors();
    return next;
}

// The main window closed, its question about the cart answered "Warenkorb
// speichern", and the cart emptied as the quit leaves it (the cart file
// keeps it); true when the window closed asking nothing else.
inline bool quitSavingTheCart()
{
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Warenkorb speichern"));
        if (!ETRoot::mainWindow()->close()) {
            qWarning("quitSavingTheCart: the window did not close");
            return false;
        }
        if (!scripted.errors().isEmpty()) {
            qWarning().noquote() << "quitSavingTheCart:" << scripted.errors().join(QLatin1Char('\n'));
            return false;
        }
    }
    ETOrderGroup::instance()->removeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return true;
}

// A new desk calendar from the start page with the pictures dropped onto
// its first pages (one a page: its layouts take one); then the cart page
// with the cart's button, answering "in den Warenkorb legen". True when the
// cart holds one line more afterwards and the cart page shows.
inline bool calendarIntoCart(const QStringList& pictures)
{
    const int before = ETOrderGroup::instance()->count();
    if (!AppTest::startProduct(QStringLiteral("YRQ9"))) {
        qWarning("calendarIntoCart: no new calendar");
        return false;
    }
    QStringList questions;
    if (dropOnePerPage(pictures, &questions) == 0 || !questions.isEmpty()) {
        qWarning().noquote() << "calendarIntoCart: the pictures were not taken" << questions;
        return false;
    }
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    OrderEndToEnd::showCartPage();
    if (!scripted.errors().isEmpty()) {
        qWarning().noquote() << "calendarIntoCart:" << scripted.errors().join(QLatin1Char('\n'));
        return false;
    }
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart
        && ETOrderGroup::instance()->count() == before + 1;
}

} // namespace CartOrders
