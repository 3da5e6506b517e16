/*
 * Keeps the prepared folder and lab description of an order so that its CD can be written later
 * without preparing it again. keep() moves the folder into the store, restore() moves it back
 * under a given name, and forget() drops the entry. Entries are found by the order's address, with
 * a QPointer beside it that turns null once the order is destroyed. One mutex covers the list, the
 * counter and the folder moves.
 */
#include "ETMailOrderCDStore.h"

#include "ETFileHandler.h"
#include "ETOrder.h"
#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

ETMailOrderCDStore* ETMailOrderCDStore::instance()
{
    static ETMailOrderCDStore store;
    return &store;
}

QString ETMailOrderCDStore::folderPath()
{
    return ETPlatformIndependent::instance()->orderWorkDir().absoluteFilePath(QStringLiteral("kvb-kept"));
}

bool ETMailOrderCDStore::keep(ETOrder* order, const QString& preparedFolder, const LabOrder& labOrder)
{
    if (!order || !QFileInfo(preparedFolder).isDir())
        return false;
    std::scoped_lock lock(m_mutex);
    const QString root = folderPath();
    // Inside the private work folder, readable by the user alone.
    if (!QFileInfo(root).isDir() && !QDir().mkdir(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    QString target;
    // Folders already on disk are skipped: if "1" and "2" exist, a fresh counter ends at 3.
    do {
        target = QDir(root).absoluteFilePath(QString::number(++m_counter));
    } while (QFileInfo::exists(target));
    // The move comes before the older entry is dropped, so a failed move leaves the earlier copy
    // and its entry untouched.
    if (!QDir().rename(preparedFolder, target)) {
        qWarning().noquote() << QStringLiteral("ETMailOrderCDStore::keep cannot move %1 to %2").arg(preparedFolder, target);
        return false;
    }
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // The raw address is compared, so an entry left by a destroyed order at the same address
        // is replaced too. This keeps one entry at most per address.
        if (m_entries.at(i).key == order) {
            ETFileHandler().removeDirectory(m_entries.at(i).folder);
            m_entries.removeAt(i);
            break;
        }
    }
    m_entries.append(Entry{QPointer<ETOrder>(order), order, labOrder, target});
    return true;
}

std::optional<ETMailOrderCDStore::LabOrder> ETMailOrderCDStore::labOrder(const ETOrder* order) const
{
    std::scoped_lock lock(m_mutex);
    for (const Entry& entry : m_entries) {
        // A new order may get the address of a destroyed one; the QPointer check keeps it from
        // receiving the old order's description.
        if (entry.key == order && entry.order)
            return entry.labOrder;
    }
    return std::nullopt;
}

bool ETMailOrderCDStore::restore(const ETOrder* order, const QDir& orderFolder, const QString& name)
{
    std::scoped_lock lock(m_mutex);
    for (Entry& entry : m_entries) {
        if (entry.key != order || !entry.order)
            continue;
        if (!QFileInfo(entry.folder).isDir())
            return false;
        const QString target = orderFolder.absoluteFilePath(name);
        // Whatever stands at the target is removed first, because the rename needs the name to be
        // free.
        if (QFileInfo::exists(target) && !ETFileHandler().removeDirectory(target))
            return false;
        if (!QDir().rename(entry.folder, target)) {
            qWarning().noquote() << QStringLiteral("ETMailOrderCDStore::restore cannot move %1 to %2").arg(entry.folder, target);
            return false;
        }
        // Until the CD is written the folder is the order folder's; a run
        // that fails again keeps it anew.
        entry.folder = target;
        return true;
    }
    return false;
}

void ETMailOrderCDStore::forget(const ETOrder* order)
{
    std::scoped_lock lock(m_mutex);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).key != order)
            continue;
        // A folder taken back into the order folder goes with it.
        if (m_entries.at(i).folder.startsWith(folderPath() + QLatin1Char('/')))
            ETFileHandler().removeDirectory(m_entries.at(i).folder);
        m_entries.removeAt(i);
        return;
    }
}

QList<ETOrder*> ETMailOrderCDStore::orders() const
{
    std::scoped_lock lock(m_mutex);
    QList<ETOrder*> kept;
    // Entries of destroyed orders are passed over but stay in the list.
    for (const Entry& entry : m_entries) {
        if (entry.order)
            kept << entry.order.data();
    }
    return kept;
}
