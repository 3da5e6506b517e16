#include "ETWizardScreenProcessOrder.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETCDBurnHelper.h"
#include "ETCDBurner.h"
#include "ETFileHandler.h"
#include "ETImageDiskHandlingPool.h"
#include "ETMailOrderCDStore.h"
#include "ETNetworkingError.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderSpace.h"
#include "ETOrderWizard.h"
#include "ETProcessOrderThread.h"
#include "ETProcessOrderWidgetBurn.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"
#include "ETProcessOrderWidgetPrepare.h"
#include "ETProcessOrderWidgetShowProgress.h"
#include "ETRequesterController.h"
#include "ETUniqueFileName.h"
#include "ETWizard.h"
#include "ETWizardScreenPayment.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A CD holds at most this many bytes; a larger image needs a DVD.
constexpr qint64 kCDCapacity = 734000200;
ETWizardScreenProcessOrder::ThreadFactory& threadFactory()
{
    static ETWizardScreenProcessOrder::ThreadFactory factory;
    return factory;
}

qint64 folderSize(const QString& path)
{
    qint64 size = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isSymLink())
            size += it.fileInfo().size();
    }
    return size;
}

} // namespace

ETWizardScreenProcessOrder::ETWizardScreenProcessOrder(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(5);
    m_pages = new QStackedWidget;
    pageLayout->addWidget(m_pages, 1);
    m_progressDisplay = new ETProcessOrderWidgetShowProgress;
    pageLayout->addWidget(m_progressDisplay);

    auto* picturePage = new QWidget;
    auto* pictureLayout = new QVBoxLayout(picturePage);
    m_paymentHint = new QLabel(tr("<h2>Bitte führen Sie die Online-Bezahlung im Anschluß an den Upload durch.</h2>"));
    m_paymentHint->setWordWrap(true);
    pictureLayout->addWidget(m_paymentHint);
    m_picture = new ETProcessOrderWidgetPrepare;
    pictureLayout->addWidget(m_picture, 1);
    m_pages->addWidget(picturePage);
    m_payment = new ETProcessOrderWidgetFormBasedPayment;
    m_pages->addWidget(m_payment);
    m_burn = new ETProcessOrderWidgetBurn;
    m_pages->addWidget(m_burn);

    connect(m_payment, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentSuccess, this, [this](const QString& url) {
        if (m_thread)
            m_thread->formBasedPaymentSuccess(url);
    });
    connect(m_payment, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed, this,
            &ETWizardScreenProcessOrder::formBasedPaymentFailure);
    connect(m_payment, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentLoadFailed, this,
            &ETWizardScreenProcessOrder::formBasedPaymentUnavailable);
    makeThread();

    setWidget(page);
    setBackEnabled(false);
    setNextEnabled(false);
}

ETWizardScreenProcessOrder::~ETWizardScreenProcessOrder()
{
    if (m_thread && m_thread->isRunning()) {
        // The screen no longer takes the thread's reports, but the thread may
        // be inside a blocking call to the window (a page drawn for the order,
        // a question): a plain wait would never return, so the window goes on
        // handling its events until the thread has ended.
        disconnect(m_thread.get(), nullptr, this, nullptr);
        m_thread->cancel();
        m_thread->waitWithEvents();
    }
}

void ETWizardScreenProcessOrder::makeThread()
{
    m_thread.reset(threadFactory() ? threadFactory()() : new ETProcessOrderThread);
    ETProcessOrderThread* thread = m_thread.get();
    connect(thread, &ETProcessOrderThread::formBasedPaymentOrder, this,
            &ETWizardScreenProcessOrder::namePaymentOrder);
    connect(thread, &ETProcessOrderThread::startFormBasedPayment, this,
            &ETWizardScreenProcessOrder::raiseFormBasedPayment);
    connect(thread, &ETProcessOrderThread::raiseDiashow, this, &ETWizardScreenProcessOrder::raiseDiashow);
    connect(thread, &ETProcessOrderThread::displayNetworkingError, this,
            &ETWizardScreenProcessOrder::showNetworkingError);
    connect(thread, &ETProcessOrderThread::failure, this, &ETWizardScreenProcessOrder::displayFailure);
    connect(this, &ETWizardScreenProcessOrder::guiReady, thread, &ETProcessOrderThread::guiIsReady);
    connect(thread, &ETProcessOrderThread::currentlyProcessedImage, m_picture,
            qOverload<const QString&>(&ETProcessOrderWidgetPrepare::showImage), Qt::QueuedConnection);
    connect(thread, &ETProcessOrderThread::workingOnImage, m_picture,
            qOverload<const QImage&>(&ETProcessOrderWidgetPrepare::showImage), Qt::QueuedConnection);
    connect(thread, &ETProcessOrderThread::startNewTask, m_progressDisplay,
            &ETProcessOrderWidgetShowProgress::startTask, Qt::QueuedConnection);
    connect(thread, &ETProcessOrderThread::indicateProgress, m_progressDisplay,
            &ETProcessOrderWidgetShowProgress::setProgressWithTime, Qt::QueuedConnection);
    connect(thread, &ETProcessOrderThread::incrementProgress, m_progressDisplay,
            &ETProcessOrderWidgetShowProgress::incrementProgress, Qt::QueuedConnection);
    connect(thread, &ETProcessOrderThread::baseBytesTransmitted, m_progressDisplay,
            &ETProcessOrderWidgetShowProgress::baseBytesTransmitted, Qt::QueuedConnection);
}

void ETWizardScreenProcessOrder::setThreadFactory(ThreadFactory factory)
{
    threadFactory() = std::move(factory);
}

bool ETWizardScreenProcessOrder::atShow()
{
    m_paymentHint->setVisible(ETOrderGroup::instance()->payMethod() == ETProcessOrderThread::BrowserPayMethod);
    if (!m_started) {
        setNextEnabled(false);
        setBackEnabled(false);
    }
    return true;
}

bool ETWizardScreenProcessOrder::autoAdvance()
{
    if (m_started || !m_thread)
        return false;
    m_started = true;

    emptyOrderFolder();
    // Pictures that went away (a folder renamed while the wizard was open)
    // or do not read whole are named in one message before anything is
    // prepared or sent; the order stays in the cart.
    ETOrderGroup* cart = ETOrderGroup::instance();
    if (const QStringList missing = cart->missingPictures(), damaged = cart->damagedPictures();
        !missing.isEmpty() || !damaged.isEmpty()) {
        // Pictures the cart keeps of its products are named by their
        // products, not by the program's folders.
        QStringList own;
        QStringList inProducts;
        for (const QString& file : missing) {
            const QString named = cart->pictureOfProduct(file);
            if (named.isEmpty())
                own << file;
            else
                inProducts << named;
        }
        requester()->orderPicturesUnusable(own, cart->picturesForUser(damaged), inProducts);
        rejectWizard();
        emptyOrderFolder();
        return false;
    }
    // A disk too full for the order is told before anything is prepared or
    // sent; the order stays in the cart.
    if (!enoughSpace()) {
        rejectWizard();
        emptyOrderFolder();
        return false;
    }
    runThread();

    const bool cdOrder = ETOrderGroup::instance()->inputSource() == 1;
    // Every order of an online run confirmed by the lab: a cancel that came
    // meanwhile came too late.
    const bool succeeded =
        (!cdOrder && m_thread->isConfirmed()) || (!m_thread->isCancelled() && m_thread->result() != 0);
    const QStringList brokenFiles = m_thread->brokenFiles();
    const QStringList unwrittenFiles = m_thread->unwrittenFiles();
    const ETNetworkingError error = m_thread->error();
    const bool finishUncertain = !succeeded && m_thread->isFinishUncertain();
    QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>> finished;
    for (ETOrder* order : m_thread->finishedOrders())
        finished.append(qMakePair(order, m_thread->labOrder(order)));
    m_thread.reset();
    const QString placedNote = succeeded || cdOrder ? QString() : placedOrdersText(finished);
    // An order the lab finished online is done; one on CD only once its CD
    // is written. After a success the placed orders stay until the wizard
    // ends: its last page confirms them. After a failure the ones the lab
    // took go at once, so that a new attempt does not order them twice.
    if (!cdOrder) {
        if (succeeded)
            placeFinishedOrders(finished);
        else
            emptyFinishedOrders(finished);
    }

    // The customer left the payment form to pay another way: back to the
    // pay methods, with a new run to come (not once the lab has finished an
    // order of the run: that one is placed).
    const bool choosePayMethod = std::exchange(m_choosePayMethod, false);
    if (!succeeded && choosePayMethod && finished.isEmpty()) {
        emptyOrderFolder();
        if (returnToPayMethods())
            return false;
    }

    if (succeeded) {
        if (!cdOrder) {
            emptyOrderFolder();
            return true;
        }
        const BurnResult burnt = burnCD();
        if (burnt == BurnResult::Burnt) {
            placeFinishedOrders(finished);
            emptyOrderFolder();
            return true;
        }
        const bool kept = keepFinishedOrders(finished);
        if (burnt == BurnResult::Abandoned) {
            emptyOrderFolder();
            return false;
        }
        if (burnt == BurnResult::Failed) {
            const QString reason = m_burnFailure;
            QString text = reason.isEmpty()
                ? tr("Das Brennen der CD/DVD ist fehlgeschlagen. Der Rohling ist <b>unbrauchbar</b>. <br>Bitte "
                     "versuchen Sie es noch einmal. Wählen Sie wenn möglich eine CD (<em>keine DVD</em>) als "
                     "Datenträger, und reduzieren Sie die Schreibgeschwindigkeit.")
                : tr("Das Brennen der CD/DVD ist fehlgeschlagen:<br>%1<br>Bitte prüfen Sie den Brenner und versuchen "
                     "Sie es noch einmal.")
                      .arg(reason.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
            if (kept)
                text += QStringLiteral("<p>") + keptOrderNote();
            requester()->messageBox(tr("CD Brennen fehlgeschlagen"), text, QMessageBox::Critical, QMessageBox::Ok);
        } else {
            // The image could not be made.
            QString reason = m_burnFailure;
            if (kept)
                reason += (reason.isEmpty() ? QString() : QStringLiteral("\n\n")) + keptOrderNote();
            requester()->isoImageFailed(reason);
        }
        rejectWizard();
        emptyOrderFolder();
        return false;
    }

    // A CD order the lab finished before the user cancelled waits for its
    // CD in the cart; the user learns it, as after a failed burn.
    if (cdOrder && keepFinishedOrders(finished) && m_cancelRequested)
        requester()->information(tr("Bestellung abgebrochen"), keptOrderNote());
    if (!unwrittenFiles.isEmpty()) {
        // The pictures were read; the order folder took no more.
        const QString folder = ETImageDiskHandlingPool::instance()->orderFolder().absolutePath();
        const qint64 free = std::max<qint64>(0, ETOrderSpace::freeBytes(folder));
        requester()->warning(tr("Schreibfehler"),
                             tr("<qt>Die vorbereiteten Dateien der Bestellung konnten nicht in den Ordner %1 "
                                "geschrieben werden. Bitte prüfen Sie, ob dort genügend Speicherplatz frei ist "
                                "(frei: %2), und versuchen Sie es noch einmal.</qt>")
                                 .arg(QDir::toNativeSeparators(folder), ETOrderSpace::sizeText(free)));
    } else if (brokenFiles.isEmpty()) {
        // An error the user already answered during the run is not shown
        // again.
        if (!m_errorAnswered && error.isConnectionFailure())
            requester()->warning(connectionBrokenTitle(), connectionBrokenText(error, false));
        else if (!m_errorAnswered && error.errorClass() != 0)
            error.askRetry(nullptr);
    } else {
        const QString items = ETRequesterController::listItems(brokenFiles);
        requester()->messageBox(tr("Vorbereitung fehlgeschlagen."),
                                tr("Folgende Dateien konnten nicht gelesen werden: %1Bitte entfernen Sie diese "
                                   "Dateien aus der Bestellung und versuchen Sie es danach noch einmal.")
                                    .arg(QStringLiteral("<ul>%1</ul>").arg(items)),
                                QMessageBox::Critical, QMessageBox::Ok);
    }
    if (!placedNote.isEmpty())
        requester()->information(tr("Bestellung teilweise abgeschlossen"), placedNote);
    if (finishUncertain)
        requester()->warning(
            tr("Bestellung abgebrochen"),
            tr("<qt>Sie haben abgebrochen, während der Server die Bestellung abschloss: Ob er sie noch angenommen hat, "
               "ist nicht bekannt.<p>Die Bestellung bleibt im Warenkorb. Bitte bestellen Sie sie erst dann noch einmal, "
               "wenn Sie wissen, dass sie nicht angekommen ist (zum Beispiel vom Kundendienst), damit sie nicht zweimal "
               "bestellt wird.</qt>"));
    // A cancel by the user comes with the wizard's own reject.
    if (!m_cancelRequested)
        rejectWizard();
    emptyOrderFolder();
    return false;
}

QString ETWizardScreenProcessOrder::placedOrdersText(
    const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished)
{
    QString items;
    for (const auto& [order, labOrder] : finished) {
        if (!order)
            continue;
        items += QStringLiteral("<li>%1: %2</li>")
                     .arg(ETAPMBill(order).heading().toHtmlEscaped(),
                          tr("Auftragsnummer %1").arg(labOrder.orderId.toHtmlEscaped()));
    }
    if (items.isEmpty())
        return QString();
    return tr("<qt>Diese Bestellungen hat der Server bereits angenommen; sie sind abgeschlossen und wurden aus dem "
              "Warenkorb entfernt:<ul>%1</ul>Die übrigen Bestellungen wurden nicht abgeschlossen und bleiben im "
              "Warenkorb.</qt>")
        .arg(items);
}

bool ETWizardScreenProcessOrder::enoughSpace()
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    const QString folder = ETImageDiskHandlingPool::instance()->orderFolder().absolutePath();
    // Orders the lab finished earlier bring their files along.
    QList<ETOrder*> orders = cart->includedOrders();
    for (ETOrder* kept : ETMailOrderCDStore::instance()->orders())
        orders.removeAll(kept);
    const qint64 prepared = ETOrderSpace::preparedBytes(orders);
    qint64 atFolder = prepared;
    QString imageFolder;
    qint64 image = 0;
    if (cart->inputSource() == 1) {
        // A disc burner makes its image beside the order folder; an image
        // burner at the file the user chose.
        image = ETOrderSpace::cdImageBytes(prepared);
        ETCDBurner* burner = ETCDBurner::burnerByName(orderWizard() ? orderWizard()->burnDevice() : QString());
        const QString target = burner && burner->writesImageOnly() ? burner->targetPath() : QString();
        if (target.isEmpty() || ETOrderSpace::sameFileSystem(QFileInfo(target).absolutePath(), folder))
            atFolder += image;
        else
            imageFolder = QFileInfo(target).absolutePath();
    }
    return roomFor(folder, atFolder) && (imageFolder.isEmpty() || roomFor(imageFolder, image));
}

bool ETWizardScreenProcessOrder::roomFor(const QString& folder, qint64 needed)
{
    const qint64 free = ETOrderSpace::freeBytes(folder);
    if (free < 0 || free >= needed)
        return true;
    requester()->warning(tr("Zu wenig Speicherplatz"),
                         tr("<qt>Für die Bestellung werden im Ordner %1 etwa %2 freier Speicherplatz benötigt, dort "
                            "sind aber nur %3 frei.<p>Bitte schaffen Sie Platz und versuchen Sie es dann noch einmal; "
                            "die Bestellung bleibt im Warenkorb.</qt>")
                             .arg(QDir::toNativeSeparators(folder), ETOrderSpace::sizeText(needed),
                                  ETOrderSpace::sizeText(free)));
    return false;
}

QString ETWizardScreenProcessOrder::keptOrderNote()
{
    return tr("Ihre Bestellung ist beim Server bereits angemeldet und bleibt im Warenkorb. Bestellen Sie sie noch "
              "einmal, um die CD zu schreiben: Sie wird dabei nicht noch einmal an den Server gesendet.");
}

bool ETWizardScreenProcessOrder::keepFinishedOrders(
    const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished)
{
    const QDir folder = ETImageDiskHandlingPool::instance()->orderFolder();
    bool kept = false;
    for (const auto& [order, labOrder] : finished) {
        if (!order)
            continue;
        const QString prepared = ETProcessOrderThread::mailOrderFolder(folder, order->keyAccount(), labOrder.orderId);
        if (!prepared.isEmpty() && ETMailOrderCDStore::instance()->keep(order, prepared, labOrder)) {
            kept = true;
            continue;
        }
        // Without its files the order cannot be written later; it must not
        // be sent a second time either.
        qWarning().noquote() << QStringLiteral("ETWizardScreenProcessOrder the files of order %1 could not be kept")
                                    .arg(labOrder.orderId);
        ETMailOrderCDStore::instance()->forget(order);
        order->removeAll();
    }
    return kept;
}

// The thread's end is awaited by polling, not through its finished signal:
// a queued connection on that signal would still be read by the thread
// after it has announced its end, while the screen may already delete it.
void ETWizardScreenProcessOrder::runThread()
{
    // The run sends the cart as it is now; later changes do not reach it.
    m_thread->setOrderValue(ETOrderGroup::instance()->orderValue());
    // Its requests belong to the wizard's conversation with the lab.
    m_thread->setLabSession(labSession());
    m_thread->start();
    m_thread->waitWithEvents();
}

void ETWizardScreenProcessOrder::waitForThread()
{
    m_thread->waitWithEvents();
}

ETWizardScreenProcessOrder::BurnResult ETWizardScreenProcessOrder::burnCD()
{
    ETOrderWizard* wizard = orderWizard();
    ETCDBurner* burner = wizard ? ETCDBurner::burnerByName(wizard->burnDevice()) : nullptr;
    if (!burner) {
        m_burnFailure = tr("Der gewählte Brenner ist nicht verfügbar.");
        return BurnResult::Failed;
    }
    m_pages->setCurrentWidget(m_burn);
    m_burn->configureBoxStack(burner->actions());
    QCoreApplication::processEvents();

    ETCDBurnHelper helper(burner);
    if (!helper.prepare(this, wizard->burnSpeed()))
        return BurnResult::Failed;
    m_progressDisplay->startTask(tr("CD Vorbereiten"), 100);
    const QString target = helper.imageTarget();
    if (target.isEmpty()) {
        rejectWizard();
        return BurnResult::Abandoned;
    }
    QCoreApplication::processEvents();
    const QString folder = ETImageDiskHandlingPool::instance()->orderFolder().canonicalPath();
    const bool ok = helper.burn(folder, target);
    QCoreApplication::processEvents();
    if (!ok) {
        m_burnFailure = burner->failureText();
        return BurnResult::ImageFailed;
    }
    // A disc burner keeps its image to itself: the folder's content is what
    // goes on the disc then.
    const QFileInfo image(target);
    const qint64 size = image.isFile() ? image.size() : folderSize(folder);
    if (size > kCDCapacity)
        requester()->dataTooLargeForCd();

    bool result = true;
    if (!helper.writesImageOnly()) {
        const bool cancelWasEnabled = isCancelEnabled();
        setCancelEnabled(false);
        if (!requester()->askInsertBlankCd()) {
            setCancelEnabled(cancelWasEnabled);
            rejectWizard();
            return BurnResult::Abandoned;
        }
        m_progressDisplay->startTask(tr("CD Brennen"), 100);
        result = helper.finishBurn(target);
        QCoreApplication::processEvents();
        setCancelEnabled(cancelWasEnabled);
        if (!result)
            m_burnFailure = burner->failureText();
    }
    wizard->setCDImagePath(helper.writesImageOnly() ? target : QString());
    return result ? BurnResult::Burnt : BurnResult::Failed;
}

void ETWizardScreenProcessOrder::emptyOrderFolder()
{
    const QDir folder = ETImageDiskHandlingPool::instance()->orderFolder();
    const QString path = folder.absolutePath();
    ETFileHandler files;
    files.removeDirectory(path);
    QDir().mkpath(path);
    // The next order's files take the names of a first order again.
    ETUniqueFileName::instance()->release(path);
}

void ETWizardScreenProcessOrder::emptyFinishedOrders(
    const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished)
{
    for (const auto& entry : finished) {
        if (!entry.first)
            continue;
        ETMailOrderCDStore::instance()->forget(entry.first);
        entry.first->removeAll();
    }
}

void ETWizardScreenProcessOrder::placeFinishedOrders(
    const QList<QPair<ETOrder*, ETMailOrderCDStore::LabOrder>>& finished)
{
    ETOrderWizard* wizard = orderWizard();
    if (!wizard) {
        emptyFinishedOrders(finished);
        return;
    }
    QList<ETOrder*> placed;
    for (const auto& entry : finished) {
        if (!entry.first)
            continue;
        ETMailOrderCDStore::instance()->forget(entry.first);
        placed.append(entry.first);
    }
    wizard->addPlacedOrders(placed);
}

void ETWizardScreenProcessOrder::namePaymentOrder(int keyAccount, int number, int count)
{
    // The cart holds the orders of the run until the wizard ends.
    ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(keyAccount);
    if (!order)
        return;
    const ETAPMBill bill(order);
    m_payment->setOrder(bill.heading(), bill.grandTotal(), number, count);
}

void ETWizardScreenProcessOrder::raiseFormBasedPayment(const QString& urlStart, const QString& urlSuccess,
                                                       const QString& urlFailure)
{
    m_pages->setCurrentWidget(m_payment);
    m_payment->startPayment(urlStart, urlSuccess, urlFailure);
}

void ETWizardScreenProcessOrder::raiseDiashow()
{
    m_pages->setCurrentIndex(0);
}

void ETWizardScreenProcessOrder::showNetworkingError()
{
    if (!m_thread)
        return;
    const ETNetworkingError error = m_thread->error();
    bool retry = false;
    // A finish that got no answer may have finished the order all the same:
    // the lab's own message warns of ordering twice.
    if (error.isConnectionFailure() && !m_thread->isFinishing())
        retry = requester()->warningRetryCancel(connectionBrokenTitle(), connectionBrokenText(error, true));
    else
        retry = askRetryAfterNetworkError(false);
    m_errorAnswered = !retry;
    m_thread->setRetryAnswer(retry);
}

QString ETWizardScreenProcessOrder::connectionBrokenTitle()
{
    return tr("Verbindung unterbrochen");
}

QString ETWizardScreenProcessOrder::connectionBrokenText(const ETNetworkingError& error, bool askRetry)
{
    const QString text = askRetry
        ? tr("<qt>Die Verbindung zum Server wurde unterbrochen, Ihre Bestellung wurde noch nicht übertragen.<p>Wollen "
             "Sie es noch einmal versuchen? Sonst bleibt die Bestellung im Warenkorb, und Sie können sie später noch "
             "einmal senden.</qt>")
        : tr("<qt>Die Verbindung zum Server wurde unterbrochen, Ihre Bestellung wurde nicht vollständig übertragen."
             "<p>Die Bestellung bleibt im Warenkorb: Sie können sie noch einmal senden, sobald der Server wieder "
             "erreichbar ist.</qt>");
    return text + QStringLiteral(" [%1]").arg(error.code());
}

bool ETWizardScreenProcessOrder::cancel()
{
    // Only while the run is under way (its end not yet taken up): before,
    // nothing runs; after, the wizard has gone on or was closed.
    if (!m_thread || !m_started)
        return true;
    const bool online = ETOrderGroup::instance()->inputSource() != 1;
    const auto tooLate = [this, online] {
        if (!online || !m_thread->isConfirmed())
            return false;
        qWarning("ETWizardScreenProcessOrder cancel after the lab confirmed the order: not cancelled");
        return true;
    };
    if (tooLate())
        return false;
    m_cancelRequested = true;
    if (m_thread->isRunning()) {
        m_progressDisplay->startTask(tr("Abbrechen..."), 100);
        m_thread->cancel();
        waitForThread();
    } else {
        // The run has ended but the window has not taken that up yet: its
        // outcome (a CD still to be made) is cancelled all the same.
        m_thread->cancel();
    }
    // The lab answered the last finish while the cancel was on its way.
    if (tooLate()) {
        m_cancelRequested = false;
        return false;
    }
    return true;
}

void ETWizardScreenProcessOrder::displayFailure(const QString& message)
{
    requester()->warning(tr("Achtung"), message);
    emit guiReady();
}

void ETWizardScreenProcessOrder::setProgress(int percent)
{
    m_progressDisplay->setProgressWithTime(percent);
}

void ETWizardScreenProcessOrder::beginAction(uint action)
{
    m_burn->beginAction(action);
}

void ETWizardScreenProcessOrder::endAction(uint action)
{
    m_burn->endAction(action);
}

void ETWizardScreenProcessOrder::beginBurn()
{
    m_progressDisplay->beginBurn();
}

void ETWizardScreenProcessOrder::endBurn()
{
    m_progressDisplay->endBurn();
}

bool ETWizardScreenProcessOrder::returnToPayMethods()
{
    ETWizard* owner = wizard();
    ETWizardScreen* payment = nullptr;
    for (ETWizardScreen* screen : owner ? owner->screens() : QList<ETWizardScreen*>()) {
        if (qobject_cast<ETWizardScreenPayment*>(screen) && screen->appropriate())
            payment = screen;
    }
    if (!payment)
        return false;
    m_started = false;
    m_errorAnswered = false;
    m_cancelRequested = false;
    makeThread();
    m_pages->setCurrentIndex(0);
    // After the wizard has finished with this page's showing.
    QPointer<ETWizard> target(owner);
    QPointer<QWidget> page(payment->widget());
    QTimer::singleShot(0, owner, [target, page] {
        if (target && page)
            target->showPage(page);
    });
    return true;
}

void ETWizardScreenProcessOrder::formBasedPaymentUnavailable(const QString& reason)
{
    if (!m_thread)
        return;
    const int answer = requester()->messageBox(
        tr("Bezahlformular nicht erreichbar"),
        tr("<qt>Das Formular für die Online-Bezahlung konnte nicht geladen werden (%1).<p>Ihre Bestellung ist noch "
           "nicht abgeschlossen. Sie können es noch einmal versuchen oder eine andere Zahlungsart wählen; wenn Sie die "
           "Bestellung abbrechen, bleibt sie im Warenkorb.</qt>")
            .arg(reason.toHtmlEscaped()),
        QMessageBox::Warning, int(QMessageBox::Retry) | int(QMessageBox::Default), int(QMessageBox::No),
        int(QMessageBox::Cancel) | int(QMessageBox::Escape), nullptr, tr("Erneut versuchen"),
        tr("Andere Zahlungsart wählen"), tr("Bestellung abbrechen"));
    if (!m_thread)
        return;
    if (answer == QMessageBox::Retry) {
        m_payment->reloadPayment();
        return;
    }
    m_choosePayMethod = answer == QMessageBox::No;
    m_thread->formBasedPaymentFailure();
}

void ETWizardScreenProcessOrder::formBasedPaymentFailure()
{
    if (!m_thread)
        return;
    // No form can be shown (the payment view's plug-in is missing): a retry
    // would fail the same way, so the customer is told why and the run ends.
    if (!m_payment->viewError().isEmpty()) {
        requester()->warning(tr("Achtung"), m_payment->viewError());
        if (m_thread)
            m_thread->formBasedPaymentFailure();
        return;
    }
    // The lab does not know the order (it started anew and dropped the
    // unfinished one): paying again would end the same way every time. The
    // order is not placed; it stays in the cart to be sent once more.
    if (m_payment->orderUnknownToLab()) {
        requester()->warning(
            tr("Bestellung nicht angekommen"),
            tr("<qt>Der Server kennt diese Bestellung nicht: Sie ist dort nicht angekommen, und es wurde nichts "
               "bezahlt.<p>Die Bestellung bleibt im Warenkorb. Bitte senden Sie sie noch einmal ab.</qt>"));
        if (m_thread)
            m_thread->formBasedPaymentFailure();
        return;
    }
    if (ETApplicationConfig::instance()->allowFormBasedPaymentRetry() && requester()->askRetryPayment())
        m_payment->reloadPayment();
    else if (m_thread)
        m_thread->formBasedPaymentFailure();
}
