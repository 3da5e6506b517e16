#include "ETProcessOrderThread.h"

#include "ETCDFilesGenerator.h"
#include "ETImageDiskHandlingPool.h"
#include "ETLabSession.h"
#include "ETLogInfo.h"
#include "ETNetworking.h"
#include "ETOptimizer.h"
#include "ETOrder.h"
#include "ETOrderTxtBuilder.h"
#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

ETProcessOrderThread::ETProcessOrderThread()
    : m_session(std::make_shared<ETLabSession>())
{
}

ETProcessOrderThread::~ETProcessOrderThread() = default;

void ETProcessOrderThread::setOrderValue(ETOrderValue value)
{
    m_value = std::move(value);
    // The cart orders' guards are made here, on the GUI thread: the run
    // only copies them.
    m_orderGuards.clear();
    for (const ETOrderValue::Order& order : std::as_const(m_value.orders))
        m_orderGuards.append(qMakePair(static_cast<const ETOrder*>(order.order), QPointer<ETOrder>(order.order)));
}

void ETProcessOrderThread::setLabSession(std::shared_ptr<ETLabSession> session)
{
    m_session = session ? std::move(session) : std::make_shared<ETLabSession>();
}

QStringList ETProcessOrderThread::brokenFiles() const
{
    return m_optimizer ? m_optimizer->brokenFiles() : QStringList();
}

QStringList ETProcessOrderThread::unwrittenFiles() const
{
    return m_optimizer ? m_optimizer->unwrittenFiles() : QStringList();
}

QList<ETOrder*> ETProcessOrderThread::finishedOrders() const
{
    std::scoped_lock lock(m_finishedMutex);
    QList<ETOrder*> orders;
    for (const QPointer<ETOrder>& order : m_finished) {
        if (order)
            orders << order.data();
    }
    return orders;
}

ETMailOrderCDStore::LabOrder ETProcessOrderThread::labOrder(const ETOrder* order) const
{
    std::scoped_lock lock(m_finishedMutex);
    for (const auto& entry : m_labOrders) {
        if (entry.first == order)
            return entry.second;
    }
    return {};
}

QString ETProcessOrderThread::mailOrderFolder(const QDir& orderFolder, int keyAccount, const QString& orderId)
{
    const QString named = orderFolderName(orderId);
    if (!named.isEmpty() && QFileInfo(orderFolder.filePath(named)).isDir())
        return orderFolder.absoluteFilePath(named);
    const QString byAccount = orderFolder.absoluteFilePath(QString::number(keyAccount));
    return !byAccount.isEmpty() && QFileInfo(byAccount).isDir() ? byAccount : QString();
}

void ETProcessOrderThread::noteFinished(ETOrder* order, const ETMailOrderCDStore::LabOrder& labOrder)
{
    std::scoped_lock lock(m_finishedMutex);
    for (const auto& guard : std::as_const(m_orderGuards)) {
        if (guard.first == order) {
            m_finished << guard.second;
            break;
        }
    }
    m_labOrders.append(qMakePair(static_cast<const ETOrder*>(order), labOrder));
}

void ETProcessOrderThread::setRetryAnswer(bool retry)
{
    m_retryAnswer = retry;
    m_waitingForErrorAnswer = false;
}

QString ETProcessOrderThread::orderFolderName(const QString& orderId)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    QString name = orderId;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return safe.match(name).hasMatch() ? name : QString();
}

void ETProcessOrderThread::formBasedPaymentSuccess(QString reachedUrl)
{
    {
        std::scoped_lock lock(mutex());
        m_reachedUrl = reachedUrl;
    }
    m_paymentFormOpen = false;
    emit raiseDiashow();
}

void ETProcessOrderThread::formBasedPaymentFailure()
{
    // The form is closed: a run whose orders the lab has confirmed already
    // refuses the cancel and must not wait for the form either. The cancel
    // comes first: released before it, the run would send the order's
    // finish, and the cancel would then cut that request on its way.
    cancel();
    m_paymentFormOpen = false;
}

void ETProcessOrderThread::cancel()
{
    {
        std::scoped_lock lock(mutex());
        if (m_confirmed) {
            qCInfo(zelkLog) << "ETProcessOrderThread cancel refused: the lab has confirmed every order of the run";
            return;
        }
    }
    ETThread::cancel();
}

void ETProcessOrderThread::guiIsReady()
{
    m_waitingForGui = false;
}

void ETProcessOrderThread::run()
{
    // The network layer's cancel flag is cleared once, here, and the user's
    // cancel reaches it from now until the run ends: every request of the
    // run (declaration, upload, finish, the end of the session) and every
    // pause between them is cut short by it. A cancel that came before the
    // relay stood is handed on at once.
    ETNetworking* network = ETNetworking::instance();
    network->setCancelled(false);
    const QMetaObject::Connection relay =
        connect(this, &ETThread::threadCancelled, network, qOverload<bool>(&ETNetworking::setCancelled),
                Qt::DirectConnection);
    if (isCancelled())
        network->setCancelled(true);
    const bool ok = orderRun();
    disconnect(relay);
    // Requests after the run (the wizard ends a cancelled run's session)
    // are not cut by this run's cancel.
    network->setCancelled(false);
    setResult(ok ? 1 : 0);
}

bool ETProcessOrderThread::isBurntHere() const
{
    return m_value.inputSource == 1 && m_value.payMethod == 0;
}

QString ETProcessOrderThread::reachedUrl()
{
    std::scoped_lock lock(mutex());
    return m_reachedUrl;
}

void ETProcessOrderThread::waitWhile(const std::atomic<bool>& flag)
{
    while (flag && !isCancelled())
        ETPlatformIndependent::sleep(1);
}

bool ETProcessOrderThread::orderRun()
{
    m_orderFolderSet = ETImageDiskHandlingPool::instance()->isDirectorySet();
    m_orderFolder = ETImageDiskHandlingPool::instance()->orderFolder();
    {
        std::scoped_lock lock(mutex());
        m_confirmed = false;
    }
    m_finishCut = false;
    {
        std::scoped_lock lock(m_finishedMutex);
        m_finished.clear();
        m_labOrders.clear();
    }

    const QList<ETOrderValue::Order>& orders = m_value.orders;
    const bool cdOrder = m_value.inputSource == 1;
    // A CD without an order on it is no order: nothing is written.
    if (cdOrder && orders.isEmpty()) {
        reportFailure(tr("Der Warenkorb enthält keine Bestellung, die auf die CD geschrieben werden kann."));
        return false;
    }
    if (isBurntHere()) {
        ETOptimizer* optimizer = newOptimizer();
        for (const ETOrderValue::Order& order : orders)
            optimizer->addOrder(order);
        if (!preparation())
            return false;
        if (isCancelled())
            return false;
        if (!writeOrderTxt())
            return false;
    } else {
        for (const ETOrderValue::Order& order : orders) {
            if (cdOrder) {
                if (const auto kept = ETMailOrderCDStore::instance()->labOrder(order.order)) {
                    if (!takeBackKeptOrder(order, *kept))
                        return false;
                    continue;
                }
            }
            // An online order's files stay in its own folder until the lab
            // has them: the upload reads them from there.
            const bool prepared = prepareOrder(order);
            const bool sent = prepared && !isCancelled() && transmitOrder(order);
            if (!cdOrder)
                backToOrderFolder();
            if (!sent)
                return false;
        }
    }

    if (!cdOrder)
        return true;
    // A CD is made only for a run that was not cancelled; an order the lab
    // finished meanwhile is kept for a later run by the screen.
    if (isCancelled())
        return false;
    ETCDFilesGenerator generator(m_orderFolder, m_value);
    return generator.prepareForCD();
}

ETOptimizer* ETProcessOrderThread::newOptimizer()
{
    m_optimizer.reset();
    m_optimizer.reset(ETOptimizer::create());
    m_optimizer->setOnCD(m_value.inputSource == 1);
    return m_optimizer.get();
}

bool ETProcessOrderThread::prepareOrder(const ETOrderValue::Order& order)
{
    ETOptimizer* optimizer = newOptimizer();
    ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
    const bool cdOrder = m_value.inputSource == 1;
    // Every order gets a folder of its own, named after its key account:
    // the lab expects the same file names ("data.qpt", "qpt.log", "I.jpg"
    // ...) in each order, whatever else the cart held, and a CD sent by
    // mail keeps each order's files apart.
    const QString name = QString::number(order.keyAccount);
    if (!m_orderFolder.mkpath(name) && !QFileInfo(m_orderFolder.filePath(name)).isDir())
        return false;
    pool->setDirectory(QDir(m_orderFolder.filePath(name)));
    optimizer->addOrder(order);
    const bool result = preparation();
    if (cdOrder)
        backToOrderFolder();
    return result;
}

void ETProcessOrderThread::backToOrderFolder()
{
    // The default folder stays the default one: it is the one kept private.
    ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
    if (m_orderFolderSet)
        pool->setDirectory(m_orderFolder);
    else
        pool->resetDirectory();
}

bool ETProcessOrderThread::preparation()
{
    ETOptimizer* optimizer = m_optimizer.get();
    // The thread object lives on the GUI thread, the optimizer on this one:
    // the cancel reaches the optimizer queued, between its jobs, and its
    // signals pass through the GUI thread's queue.
    const QMetaObject::Connection cancelled =
        connect(this, &ETThread::threadCancelled, optimizer, &ETOptimizer::cancel);
    const QMetaObject::Connection progress =
        connect(optimizer, &ETOptimizer::increaseProgress, this, &ETProcessOrderThread::incrementProgress);
    const QMetaObject::Connection image =
        connect(optimizer, &ETOptimizer::workingOnImage, this, &ETProcessOrderThread::workingOnImage);
    emit startNewTask(tr("Produkte vorbereiten"), optimizer->totalStepCount());
    // A cancel before the connection was made would not reach it.
    const bool result = !isCancelled() && optimizer->run();
    disconnect(cancelled);
    disconnect(progress);
    disconnect(image);
    return result;
}

bool ETProcessOrderThread::transmitOrder(const ETOrderValue::Order& order)
{
    emit startNewTask(tr("Auftragsdaten übertragen"), 0);
    if (!declare(order) || isCancelled())
        return false;
    if (!upload(order) || isCancelled())
        return false;
    m_finishing = true;
    const bool finished = finish(order);
    m_finishing = false;
    // A cancel after the lab's confirmation does not undo the order; it
    // stops the orders that follow.
    return finished && (m_confirmed || !isCancelled());
}

bool ETProcessOrderThread::askForRetry()
{
    ETNetworking* network = ETNetworking::instance();
    if (!network->hasError())
        return false;
    setError(network->error());
    m_retryAnswer = false;
    m_waitingForErrorAnswer = true;
    emit displayNetworkingError();
    waitWhile(m_waitingForErrorAnswer);
    return m_retryAnswer && !isCancelled();
}

bool ETProcessOrderThread::declare(const ETOrderValue::Order& order)
{
    if (isBurntHere())
        return true;
    ETNetworking* network = ETNetworking::instance();
    QString start;
    QString success;
    QString failureUrl;
    bool declared = false;
    do {
        start.clear();
        success.clear();
        failureUrl.clear();
        declared = network->orderDeclaration(*m_session, m_optimizer.get(), m_value, order, start, success, failureUrl);
        if (isCancelled())
            return false;
    } while (askForRetry());
    if (isCancelled())
        return false;
    if (!declared || network->hasError())
        return false;
    if (!start.isEmpty()) {
        m_paymentFormOpen = true;
        emitPaymentOrder(order);
        emit startFormBasedPayment(start, success, failureUrl);
    }
    return true;
}

void ETProcessOrderThread::emitPaymentOrder(const ETOrderValue::Order& order)
{
    int number = 0;
    for (qsizetype i = 0; i < m_value.orders.size(); ++i) {
        if (m_value.orders.at(i).keyAccount == order.keyAccount)
            number = int(i) + 1;
    }
    emit formBasedPaymentOrder(order.keyAccount, number, int(m_value.orders.size()));
}

bool ETProcessOrderThread::upload(const ETOrderValue::Order& order)
{
    if (m_value.inputSource == 1)
        return true;
    ETNetworking* network = ETNetworking::instance();
    // Relayed at once on the emitting thread; the screen's receivers are
    // queued into the GUI thread by the thread's own signals.
    QList<QMetaObject::Connection> relays;
    relays << connect(network, &ETNetworking::startNewTask, this,
                      [this](const QString& name, qint64 steps) { emit startNewTask(name, int(steps)); },
                      Qt::DirectConnection);
    relays << connect(network, &ETNetworking::indicateProgress, this,
                      [this](int step) { emit indicateProgress(step); }, Qt::DirectConnection);
    relays << connect(network, &ETNetworking::processingImage, this,
                      [this](const QString& name) { emit currentlyProcessedImage(name); }, Qt::DirectConnection);
    relays << connect(network, &ETNetworking::baseBytesTransmitted, this,
                      [this](qint64 bytes) { emit baseBytesTransmitted(int(bytes)); }, Qt::DirectConnection);
    const auto disconnectAll = [&relays] {
        for (const QMetaObject::Connection& relay : std::as_const(relays))
            disconnect(relay);
    };
    if (isCancelled()) {
        disconnectAll();
        return false;
    }
    bool again = true;
    while (again) {
        again = network->fastUpload(*m_session, order, m_optimizer.get());
        if (isCancelled()) {
            disconnectAll();
            return false;
        }
        if (network->hasError()) {
            setError(network->error());
            disconnectAll();
            return false;
        }
    }
    disconnectAll();
    return true;
}

void ETProcessOrderThread::openPaymentInBrowser(const QString& url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderThread payment address not opened: %1").arg(url);
        return;
    }
    ETPlatformIndependent::startBrowser(address);
}

bool ETProcessOrderThread::finish(const ETOrderValue::Order& order)
{
    if (isBurntHere())
        return true;
    ETNetworking* network = ETNetworking::instance();
    waitWhile(m_paymentFormOpen);
    QString paymentUrl;
    QString returnUrl;
    bool answered = false;
    do {
        // A cancelled run keeps the lab session; the wizard ends it.
        if (isCancelled())
            return false;
        paymentUrl.clear();
        returnUrl.clear();
        answered = network->orderFinish(*m_session, order, reachedUrl(), paymentUrl, returnUrl);
        // Cut by the cancel on its way: the lab may have taken it.
        if (isCancelled() && network->error().code() == ETNetworking::CancelledTransfer)
            m_finishCut = true;
        qCDebug(zelkLog).noquote() << QStringLiteral("ETProcessOrderThread start") << paymentUrl;
        qCDebug(zelkLog).noquote() << QStringLiteral("ETProcessOrderThread success") << returnUrl;
    } while (askForRetry());
    if (!answered || network->hasError()) {
        // The finish failed (the user declined to repeat it) or a cancel cut
        // it; a cancelled run keeps the session for the wizard.
        if (isCancelled())
            return false;
        network->endSession(*m_session, order.keyAccount, QStringLiteral("normal"));
        return false;
    }

    // The lab has confirmed the order: it is placed, whatever comes now (a
    // payment form that is left, a cancel).
    const ETMailOrderCDStore::LabOrder labOrder{m_session->orderID(order.keyAccount),
                                                m_session->orderText(order.keyAccount)};
    noteFinished(order.order, labOrder);
    if (m_value.inputSource != 1 && !m_value.orders.isEmpty()
        && m_value.orders.constLast().keyAccount == order.keyAccount) {
        std::scoped_lock lock(mutex());
        m_confirmed = true;
    }
    if (!paymentUrl.isEmpty()) {
        if (m_value.payMethod == ETProcessOrderThread::BrowserPayMethod) {
            openPaymentInBrowser(paymentUrl);
        } else {
            m_paymentFormOpen = true;
            emitPaymentOrder(order);
            emit startFormBasedPayment(paymentUrl, returnUrl, QString());
        }
    }
    waitWhile(m_paymentFormOpen);
    bool ok = true;
    if (m_value.inputSource == 1)
        ok = storeMailOrder(order, labOrder);
    network->endSession(*m_session, order.keyAccount, QStringLiteral("normal"));
    return ok;
}

bool ETProcessOrderThread::takeBackKeptOrder(const ETOrderValue::Order& order,
                                             const ETMailOrderCDStore::LabOrder& labOrder)
{
    const QString name = QString::number(order.keyAccount);
    if (!ETMailOrderCDStore::instance()->restore(order.order, m_orderFolder, name)) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderThread the kept files of order %1 are gone").arg(labOrder.orderId);
        reportFailure(tr("<qt>Die Bestellung %1 wurde beim Server bereits abgeschlossen, ihre vorbereiteten Dateien sind "
                         "aber nicht mehr vorhanden. Die CD kann nicht geschrieben werden.<p>Bitte wenden Sie sich an den "
                         "Kundendienst und nennen Sie die Bestellnummer.</qt>")
                          .arg(labOrder.orderId.toHtmlEscaped()));
        return false;
    }
    noteFinished(order.order, labOrder);
    return storeMailOrder(order, labOrder);
}

bool ETProcessOrderThread::storeMailOrder(const ETOrderValue::Order& order,
                                          const ETMailOrderCDStore::LabOrder& labOrder)
{
    const int keyAccount = order.keyAccount;
    const QString folderText = tr("Es konnten keine Dateien nach %1 geschrieben werden").arg(m_orderFolder.absolutePath());
    const QString subFolder = m_orderFolder.filePath(QString::number(keyAccount));

    QSaveFile file(subFolder + QStringLiteral("/order.txt"));
    const QByteArray text = labOrder.orderText;
    bool written = file.open(QIODevice::WriteOnly);
    written = written && file.write(text) == text.size();
    written = written && file.commit();
    if (!written) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderThread cannot write %1: %2").arg(file.fileName(), file.errorString());
        reportFailure(folderText);
        return false;
    }

    // The lab's order id names the folder on the CD: it must stay a plain
    // name inside the order folder.
    const QString orderId = labOrder.orderId;
    const QString name = orderFolderName(orderId);
    const QString target = name.isEmpty() ? QString() : m_orderFolder.filePath(name);
    const QString canonicalFolder = m_orderFolder.canonicalPath();
    const bool inside = !target.isEmpty() && !canonicalFolder.isEmpty()
        && QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() == canonicalFolder;
    if (!inside) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderThread order id unfit for a folder name: %1").arg(orderId);
        reportFailure(folderText);
        return false;
    }
    if (target != subFolder && !m_orderFolder.rename(QString::number(keyAccount), name)) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderThread cannot rename %1 to %2").arg(subFolder, target);
        reportFailure(folderText);
        return false;
    }
    return true;
}

bool ETProcessOrderThread::writeOrderTxt()
{
    if (!isBurntHere())
        return true;
    const QString canonical = m_orderFolder.canonicalPath();
    const QString path = (canonical.isEmpty() ? m_orderFolder.absolutePath() : canonical) + QStringLiteral("/order.txt");
    ETOrderTxtBuilder builder(m_value);
    builder.appendProductLines(m_optimizer ? m_optimizer->imagesOrderTxt() : QString());
    const QString text = builder.buildAll(0, QString(), QStringLiteral("CC"), QString());
    if (canonical.isEmpty() || !ETPlatformIndependent::writeTextFile(path, text)) {
        reportFailure(tr("Es konnten keine Dateien nach %1 geschrieben werden").arg(m_orderFolder.absolutePath()));
        return false;
    }
    return true;
}

void ETProcessOrderThread::reportFailure(const QString& text)
{
    m_waitingForGui = true;
    emit failure(text);
    waitWhile(m_waitingForGui);
}
