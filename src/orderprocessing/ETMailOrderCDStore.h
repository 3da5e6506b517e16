// The orders of a CD sent by mail that the lab has finished but whose CD was
// not written (the burn failed, the user gave up, the lab's order text could
// not be stored): their prepared folder is kept aside, with the lab's order
// id and order text, until a later run writes the CD. That run takes the
// folder back instead of preparing, declaring and finishing the order again,
// so the CD the lab waits for can still be made and the order is never
// finished twice. Their cart lines stay until then.
//
// The folders lie in "kvb-kept" of the private work folder, one per order;
// the program removes them at its end. The store lives as long as the
// program: it is asked on the GUI thread and on the order thread, one after
// the other, under its own lock.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QString>

#include <mutex>
#include <optional>

class ETOrder;

class ETMailOrderCDStore
{
public:
    // What the lab answered when it finished the order.
    struct LabOrder
    {
        QString orderId;
        QByteArray orderText;
    };

    // The one store, created on first use.
    static ETMailOrderCDStore* instance();

    // "kvb-kept" in the private work folder (not created).
    static QString folderPath();

    // Moves the order's prepared folder into the store; false (and nothing
    // kept) when it could not be moved.
    bool keep(ETOrder* order, const QString& preparedFolder, const LabOrder& labOrder);
    // What the lab answered for a kept order; none when it is not kept.
    std::optional<LabOrder> labOrder(const ETOrder* order) const;
    // Moves the kept folder back as the named sub-folder of the order
    // folder (an older folder of that name goes); false when the kept
    // folder is gone or could not be moved. The order stays kept until
    // forget().
    bool restore(const ETOrder* order, const QDir& orderFolder, const QString& name);
    // The CD was written: the order is no longer kept; its folder goes.
    void forget(const ETOrder* order);
    // Every kept order; orders deleted meanwhile are dropped.
    QList<ETOrder*> orders() const;

private:
    ETMailOrderCDStore() = default;

    struct Entry
    {
        QPointer<ETOrder> order;
        const ETOrder* key = nullptr;
        LabOrder labOrder;
        QString folder;
    };

    mutable std::mutex m_mutex;
    QList<Entry> m_entries;
    int m_counter = 0;
};
