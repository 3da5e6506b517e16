// Set-up shared by the order tests of the whole program: the pictures the
// program is started with, a photo book (or another product) made from them
// in the editor (the pictures dropped onto its pages) and put into the cart
// by leaving the editor for the cart page, the saved cart offered as after
// the program's start, an online order run to its end,
// the order declarations the lab received, and the files of a folder with
// their sizes and SHA-256 sums.
#pragma once

#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabDemo.h"
#include "ZelkLabXtci.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestLab.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETProgramStartHandler.h"
#include "ETRoot.h"
#include "ZelkTestWidgets.h"
#include "zelk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDirIterator>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace OrderEndToEnd {

// The first of the labs started on 127.0.0.1 with the resources as the
// order lab, keeping what it receives in the folder (a new one when none is
// named) and calling uploadStarts on its thread when an order's upload
// begins; false when the lab could not start.
inline bool startOrderLab(ZelkTestLab& labs, const QString& resources, const QString& received = QString(),
                          std::function<void()> uploadStarts = {})
{
    if (!labs.start(resources))
        return false;
    ZelkLabXtci::DemoOrderLab::Options lab;
    lab.resourceFolder = resources;
    lab.receivedFolder = received.isEmpty() ? ZelkTest::makeTempDir(QStringLiteral("received")) : received;
    lab.uploadStarts = std::move(uploadStarts);
    ZelkLabXtci::DemoOrderLab::install(labs.lab(0), lab);
    return true;
}

// The program's pauses (the order thread's one-second polls, the upload's
// pauses between its tries) last at most 20 ms, until the test sets the
// sleep override back.
inline void shortenSleeps()
{
    ETPlatformIndependent::setSleepOverride([](unsigned int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 20u)));
    });
}

// The demo lab on 127.0.0.1 serving the resources, on a certificate of its
// own, keeping what it receives in the folder; null when it could not start
// (no openssl command to make the certificate).
inline std::unique_ptr<ZelkLabDemo> startDemoLab(const QString& resources, const QString& received)
{
    auto lab = std::make_unique<ZelkLabDemo>();
    ZelkLabDemo::Options options;
    options.resourceFolder = resources;
    options.receivedFolder = received;
    options.certificateFolder = ZelkTest::makeTempDir(QStringLiteral("certificate"));
    if (!lab->start(options))
        return nullptr;
    return lab;
}

// The demo edition as scripts/run starts it: the demo lab (startDemoLab)
// and the program's options pointing at its order server and, through the
// services file it writes, at its photo services ("-S <lab> -Y -O <file>").
// Null when the lab could not start or the options were refused.
inline std::unique_ptr<ZelkLabDemo> startDemoEdition(const QString& resources, const QString& received)
{
    std::unique_ptr<ZelkLabDemo> lab = startDemoLab(resources, received);
    if (!lab)
        return nullptr;
    const QString services = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/lab-services.xml");
    if (!lab->writeServicesSettings(services))
        return nullptr;
    const ZelkOptionResult options = readOptions({QStringLiteral("zelk"), QStringLiteral("-S"), lab->orderServerOption(),
                                                  QStringLiteral("-Y"), QStringLiteral("-O"), services});
    return options.outcome == ZelkOptionResult::Continue ? std::move(lab) : nullptr;
}

// Twelve holiday pictures in a private folder, handed to the program as
// its start arguments; empty when one could not be written.
inline QStringList startWithPictures()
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
            return {};
        pictures << image->absoluteFilePath();
    }
    ETProgramStartHandler::instance()->handleArguments(pictures);
    return pictures;
}

// The program as an earlier run leaves it, started for an order with the
// pictures of startWithPictures(): no assistant and no help at the editor's
// start, the PDF printer made, the main window at the size. The program reads its ordering
// details itself: the cart page offers the order ways they permit. The
// pictures; empty, with the reasons in errors, when the start failed.
inline QStringList startProgramForOrders(const QSize& size, QStringList* errors)
{
    const QStringList pictures = startWithPictures();
    if (pictures.isEmpty()) {
        errors->append(QStringLiteral("the pictures could not be written"));
        return {};
    }
    ETConfigEditor::instance()->setEnableAssistant(false);
    ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
    // The program makes its PDF printer on the GUI thread as it starts (the
    // order of a calendar prints its grids through it).
    ETPDFPrinter::instance();
    if (!AppTest::startMainWindow(errors))
        return {};
    ETRoot::mainWindow()->resize(size);
    return pictures;
}

// zelk-lab started as scripts/run starts it, keeping what it receives in
// the folder, and the program's options as scripts/run passes them
// ("-S <lab>/xtci%p/controller -Y"). False, with the reason, when the lab
// did not start or its options were refused.
inline bool startLabAsScriptsRun(QProcess& lab, const QString& received, QString* why)
{
    lab.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk-lab"));
    lab.setArguments({QStringLiteral("--received"), received});
    lab.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lab.start();
    if (!lab.waitForStarted()) {
        *why = QStringLiteral("zelk-lab did not start");
        return false;
    }
    // "listening on <url>, received files in <folder>"
    QElapsedTimer clock;
    clock.start();
    while (!lab.canReadLine() && clock.elapsed() < 30000)
        lab.waitForReadyRead(500);
    const QString line = QString::fromUtf8(lab.readLine()).trimmed();
    if (!line.startsWith(QStringLiteral("listening on https://127.0.0.1:"))) {
        *why = QStringLiteral("zelk-lab said: ") + line;
        return false;
    }
    QString url = line.mid(int(qstrlen("listening on ")));
    url = url.left(url.indexOf(QLatin1Char(',')));
    const ZelkOptionResult options = readOptions(
        {QStringLiteral("zelk"), QStringLiteral("-S"), url + QStringLiteral("/xtci%p/controller"), QStringLiteral("-Y")});
    if (options.outcome != ZelkOptionResult::Continue) {
        *why = QStringLiteral("the options naming the lab were refused");
        return false;
    }
    return true;
}

// A copy of the demo resources, the order lab started on it (keeping what
// it receives in the folder, a new one when none is named) and the program
// started for an order at 1280 × 1024 (startProgramForOrders). The
// pictures; empty, with the reasons in errors, when a start failed.
inline QStringList startLabAndProgram(ZelkTestLab& labs, QStringList* errors, const QString& received = QString())
{
    const QString resources = DemoResources::useCopy();
    if (resources.isEmpty()) {
        errors->append(QStringLiteral("the demo resources could not be copied"));
        return {};
    }
    ETAppearanceConfig::instance()->load();
    if (!startOrderLab(labs, resources, received)) {
        errors->append(QStringLiteral("the order lab did not start"));
        return {};
    }
    return startProgramForOrders(QSize(1280, 1024), errors);
}

// A copy of the demo resources, the demo edition on it (startDemoEdition,
// the lab keeping what it receives in the folder) and the program started
// for an order at 1280 × 1000 (startProgramForOrders). The pictures; empty
// with the reasons in errors when a start failed, and with *lab null and no
// reason when the lab could not start (no openssl command).
inline QStringList startDemoEditionForOrders(const QString& received, std::unique_ptr<ZelkLabDemo>* lab,
                                             QStringList* errors)
{
    const QString resources = DemoResources::useCopy();
    if (resources.isEmpty()) {
        errors->append(QStringLiteral("the demo resources could not be copied"));
        return {};
    }
    ETAppearanceConfig::instance()->load();
    *lab = startDemoEdition(resources, received);
    if (!*lab)
        return {};
    return startProgramForOrders(QSize(1280, 1000), errors);
}

// As the program goes on after its start: the saved cart is offered (the
// scripted requester answers; without a saved cart nothing is asked) and
// from then on the cart file follows the cart. True when the cart is kept
// within five seconds.
inline bool offerSavedCartAsAtStart()
{
    QTimer::singleShot(500, ETOrderSaver::instance(), &ETOrderSaver::restoreAll);
    return QTest::qWaitFor([] { return ETOrderSaver::instance()->isKeepingCart(); }, 5000);
}

// The next start with the saved cart restored ("Ja") and the one message
// about the restore that follows confirmed ("OK"); true when exactly these
// two were asked and answered as scripted. The caller keeps the requester
// to read what was told.
inline bool restoreSavedCartWithMessage(ZelkScriptedRequester& scripted)
{
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
             << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    ETRoot::mainWindow()->raise();
    if (!offerSavedCartAsAtStart()) {
        qWarning("restoreSavedCartWithMessage: the saved cart was not offered");
        return false;
    }
    if (!scripted.errors().isEmpty()) {
        qWarning().noquote() << "restoreSavedCartWithMessage:" << scripted.errors().join(QLatin1Char('\n'));
        return false;
    }
    if (scripted.count() != 2) {
        qWarning("restoreSavedCartWithMessage: %d questions instead of 2", int(scripted.count()));
        return false;
    }
    return true;
}

// Pictures dragged from the file manager and dropped onto the page's
// upper left quarter; false when the page shows no drop target.
inline bool dropPictures(ETGraphicsPagesView* view, ETPhotoFunPage* page, const QStringList& files)
{
    ETGraphicsBackground* target = AppTest::dropTarget(view, page);
    if (!target)
        return false;
    const QRectF bounds = target->sceneBoundingRect();
    const QPoint at = view->mapFromScene(bounds.topLeft() + QPointF(bounds.width() / 4, bounds.height() / 4));
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    ZelkTest::dropOnto(view->viewport(), at, &data);
    QCoreApplication::processEvents();
    return true;
}

// The pictures lying on the open book's pages.
inline QSet<QString> picturesInBook()
{
    QSet<QString> files;
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    if (!model)
        return files;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
            if (area->image())
                files << area->image()->absoluteFilePath();
        }
    }
    return files;
}

// Leaves the editor (or another page) for the cart page: the cart's mode
// button where the appearance shows one, else the headline's way to the
// cart. True when the cart page shows.
inline bool showCartPage()
{
    ETProgramMode* page = ETApplicationController::instance()->programMode(ProgramModeCart);
    if (page && page->modeButton() && page->modeButton()->isVisible())
        QTest::mouseClick(page->modeButton(), Qt::LeftButton);
    else
        ETApplicationController::instance()->changeTo(ProgramModeCart);
    QCoreApplication::processEvents();
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart;
}

// Leaves the editor for the cart page, answering "in den Warenkorb legen"
// for the book it shows. True when the cart holds a line afterwards and the
// cart page shows.
inline bool openBookIntoCart()
{
    // "Bearbeitung beenden": into the cart, not saved.
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    showCartPage();
    if (!scripted.errors().isEmpty()) {
        qWarning().noquote() << "openBookIntoCart:" << scripted.errors().join(QLatin1Char('\n'));
        return false;
    }
    return ETApplicationController::instance()->currentModeID() == ProgramModeCart
        && ETOrderGroup::instance()->count() > 0;
}

// A new product from its start-page tile; the pictures are dropped, perPage
// at a time, onto the normal pages from the given spread on; then the cart
// page, answering "in den Warenkorb legen". True when every picture lies in
// the product, the cart holds one line more afterwards and the cart page
// shows.
inline bool productIntoCart(const QString& id, const QStringList& pictures, int perPage = 3, int firstSpread = 1)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    const int linesBefore = cart->count();
    if (!AppTest::startProduct(id)) {
        qWarning().noquote() << "productIntoCart: no new" << id;
        return false;
    }
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    if (!view || !view->scene()) {
        qWarning("productIntoCart: no editor canvas");
        return false;
    }
    qsizetype next = 0;
    for (int spread = firstSpread; next < pictures.size(); ++spread) {
        editor->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        const ETPhotoFunPageList pages = editor->currentDoublePage().pages();
        if (pages.isEmpty())
            break;
        for (ETPhotoFunPage* page : pages) {
            if (next >= pictures.size() || !page->isNormalPage())
                continue;
            if (!dropPictures(view, page, pictures.mid(next, perPage))) {
                qWarning("productIntoCart: page %d takes no drop", spread);
                return false;
            }
            next += perPage;
        }
    }
    const QSet<QString> inProduct = picturesInBook();
    for (const QString& picture : pictures) {
        if (!inProduct.contains(QFileInfo(picture).absoluteFilePath())) {
            qWarning().noquote() << "productIntoCart: not in the product:" << picture;
            return false;
        }
    }
    if (!openBookIntoCart())
        return false;
    return cart->count() == linesBefore + 1;
}

// A new photo book from the start page with all the pictures, three a page,
// into the cart (productIntoCart).
inline bool bookIntoCart(const QStringList& pictures)
{
    return productIntoCart(QStringLiteral("BKQ6"), pictures);
}

// Clicks the cart page's order-source button (CD or online, at the shop or
// by post); true when the cart took that way.
inline bool chooseOrderSource(int inputSource, int deliveryType)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    auto* radio = ETRoot::mainWindow()->findChild<QRadioButton*>(
        QStringLiteral("rbOrderSource%1%2").arg(inputSource).arg(deliveryType));
    if (!radio || !radio->isVisible() || !radio->isEnabled()) {
        qWarning("chooseOrderSource: the cart page shows no button %d%d", inputSource, deliveryType);
        return false;
    }
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
    QCoreApplication::processEvents();
    return cart->inputSource() == inputSource && cart->deliveryType() == deliveryType;
}

// Clicks the cart page's start button, which runs the order wizard (the
// click returns when the wizard has closed); false when the main window
// shows no enabled start button.
inline bool clickCartStart()
{
    auto* start = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
    if (!start || !start->isEnabled())
        return false;
    QTest::mouseClick(start, Qt::LeftButton);
    return true;
}

// Runs the order wizard of the cart page's start (the click returns when
// the wizard has closed), a driver filling it in for the customer and the
// hook seeing each page first; the page names met, empty when there is no
// start button to click. The log is the driver's, "timed out" last when the
// wizard outlasted timeoutMs.
inline QStringList runCartWizard(const OrderWizardTest::Customer& customer, int timeoutMs,
                                 const std::function<void(ETOrderWizard*, const QString&)>& onPage, QStringList* log)
{
    OrderWizardTest::Driver driver(customer);
    driver.timeoutMs = timeoutMs;
    driver.onPage = onPage;
    if (!clickCartStart())
        return {};
    *log = driver.log;
    if (driver.timedOut)
        *log << QStringLiteral("timed out");
    return driver.pages;
}

// Runs the order wizard of the cart page's start for an online order, a
// driver filling it in for the usual customer and the hook seeing each
// page first; the program's update check after the order is answered
// "OK". Empty when the wizard reached its last page ("NetFinal") within
// timeoutMs and nothing else was asked; otherwise what went wrong.
inline QString orderToTheEnd(int timeoutMs, const std::function<void(ETOrderWizard*, const QString&)>& onPage = {})
{
    ZelkScriptedRequester scripted;
    // The program's update check after an online order.
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    OrderWizardTest::Driver driver;
    driver.timeoutMs = timeoutMs;
    driver.onPage = onPage;
    if (!clickCartStart())
        return QStringLiteral("the cart page shows no enabled start button");
    if (driver.timedOut)
        return driver.log.join(QLatin1Char('\n'));
    if (!scripted.errors().isEmpty())
        return scripted.errors().join(QLatin1Char('\n'));
    if (!driver.pages.endsWith(QStringLiteral("NetFinal")))
        return QStringLiteral("the wizard ended after: ") + driver.pages.join(QLatin1Char(' '));
    return QString();
}

// The order declarations the lab received that parse, in the order they
// came.
inline QList<QDomDocument> receivedDeclarations(const ZelkHttpServer& lab)
{
    QList<QDomDocument> declarations;
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        QDomDocument declaration;
        if (request.root == "orderdeclaration_request" && declaration.setContent(request.body))
            declarations << declaration;
    }
    return declarations;
}

// A picture of a message the scripted requester answered, as the program
// shows it (title, text, icon and buttons), saved as "<name>.png" in the
// folder ZELK_SCREENSHOTS names; nothing without it.
inline void shotOfMessage(const ZelkScriptedRequester::Request& request, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (folder.isEmpty() || request.kind != ZelkScriptedRequester::Request::MessageBox)
        return;
    QMessageBox box(request.icon, request.title, request.text);
    for (const QString& text : request.buttonTexts)
        box.addButton(text, QMessageBox::AcceptRole);
    box.show();
    QCoreApplication::processEvents();
    box.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The "filename" attributes below the element (an order declaration's
// "orderposition"s), their folders left out.
inline void declaredFiles(const QDomElement& element, QStringList* names)
{
    const QString name = element.attribute(QStringLiteral("filename"));
    if (!name.isEmpty())
        names->append(QFileInfo(name).fileName());
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        declaredFiles(child, names);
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
