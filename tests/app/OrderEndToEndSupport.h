// Set-up shared by the order tests of the whole program: the pictures the
// program is started with, a photo book made from them with the layout
// assistant and put into the cart by leaving the editor for the cart page,
// and the files of a folder with their sizes and SHA-256 sums.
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

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>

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

// A new photo book filled by the layout assistant, then the cart page by its
// mode button, answering "in den Warenkorb legen"; true when the cart holds
// a line afterwards and the cart page shows.
inline bool bookIntoCart()
{
    if (!AppTest::startProduct(QStringLiteral("BKQ6")))
        return false;
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
        if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                      ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...")))
            return false;
    }
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok).tick(QStringLiteral("in den Warenkorb legen"));
    ETProgramMode* page = ETApplicationController::instance()->programMode(ProgramModeCart);
    if (!page || !page->modeButton())
        return false;
    QTest::mouseClick(page->modeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart
        && ETOrderGroup::instance()->count() > 0;
}

// The files below a folder by their names relative to it: size and SHA-256.
struct FileSum
{
    qint64 size = 0;
    QByteArray sha256;
    bool operator==(const FileSum& other) const { return size == other.size && sha256 == other.sha256; }
};
inline QMap<QString, FileSum> fileSums(const QString& folder)
{
    QMap<QString, FileSum> sums;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        sums.insert(QDir(folder).relativeFilePath(path), FileSum{file.size(), hash.result().toHex()});
    }
    return sums;
}

} // namespace OrderEndToEnd
