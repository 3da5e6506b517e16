#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

class ETAPMBill;
class ETOrder;

// What the lab client asks of the order processing that prepared the order
// being sent: whether it holds a picture job for the order (then its jobs
// write the order positions of the declaration), where the prepared files
// lie and which they are (the upload sends only these). The order
// processing implements it; the lab client includes nothing of it.
class ETOrderJobSource
{
public:
    virtual ~ETOrderJobSource() = default;

    virtual bool hasImageJobFor(const ETOrder* order) const = 0;
    // The order's picture and DVD jobs write their positions under the root
    // in their order; index counts on from job to job.
    virtual void writePositions(const ETOrder* order, QDomDocument& document, QDomElement& root, int& index,
                                ETAPMBill* bill) = 0;
    // The folder of the prepared order files.
    virtual QString orderFolder() const = 0;
    // The absolute paths of the files prepared for the upload: those the
    // last run wrote.
    virtual QStringList preparedFiles() const = 0;
};
