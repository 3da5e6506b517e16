// Set-up shared by the order tests of the whole program: the pictures the
// program is started with, a photo book made from them with the layout
// assistant and put into the cart by leaving the editor for the cart page.
#pragma once

#include "AppTestSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETImage.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderGroup.h"
#include "ETProgramMode.h"
#include "ETProgramStartHandler.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>

namespace OrderEndToEnd {

// Twelve holiday pictures in a private folder, handed to the program as
// its start arguments; false when one could not be written.
inline bool startWithPictures()
{
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    QStringList pictures;
    for (int i = 0; i < 12; ++i) {
        const QColor colour = QColor::fromHsv((i * 47) % 360, 150, 220);
        ETImage* image = ZelkPhotoGenerator::write(
            folder, QStringLiteral("urlaub_%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
            ZelkPhotoGenerator::solid(i % 3 ? QSize(320, 240) : QSize(240, 320), colour),
            QDateTime(QDate(2026, 7, 1 + i / 4), QTime(10, i)));
        if (!image)
            return false;
        pictures << image->absoluteFilePath();
    }
    ETProgramStartHandler::instance()->handleArguments(pictures);
    return true;
}

// A new photo book filled by the layout assistant, then the cart page,
// answering "in den Warenkorb legen"; true when the cart holds
// a line afterwards and the cart page shows.
inline bool bookIntoCart()
{
    if (!AppTest::startProduct(QStringLiteral("BKQ6"))) {
        qWarning("bookIntoCart: no new book");
        return false;
    }
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
        if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                      ETKeyAccountTexts::instance()->text(4) + QStringLiteral("..."))) {
            qWarning("bookIntoCart: no layout assistant");
            return false;
        }
    }
    // "Bearbeitung beenden": into the cart, not saved.
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    // The cart's mode button where the appearance shows one, else the
    // headline's way to the cart.
    ETProgramMode* page = ETApplicationController::instance()->programMode(ProgramModeCart);
    if (page && page->modeButton() && page->modeButton()->isVisible())
        QTest::mouseClick(page->modeButton(), Qt::LeftButton);
    else
        ETApplicationController::instance()->changeTo(ProgramModeCart);
    QCoreApplication::processEvents();
    if (!scripted.errors().isEmpty())
        qWarning().noquote() << "bookIntoCart:" << scripted.errors().join(QLatin1Char('\n'));
    qWarning().noquote() << "bookIntoCart: mode" << ETApplicationController::instance()->currentModeID() << "lines"
                         << ETOrderGroup::instance()->count() << "asked" << scripted.count();
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart
        && ETOrderGroup::instance()->count() > 0;
}

} // namespace OrderEndToEnd
