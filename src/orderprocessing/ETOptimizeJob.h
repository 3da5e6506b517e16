// The preparation job of one orderable item: it writes the item's files
// into the order folder, its parts of the order declaration and its lines
// of the order description. Items hand out their job; the order processing
// runs it. Jobs are made without a parent; the item that made a product job
// holds it.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QString>

class ETAPMBill;

class ETOptimizeJob : public QObject
{
    Q_OBJECT

public:
    ETOptimizeJob();
    ~ETOptimizeJob() override;

    // The job's lines of the order description, separated by "\n"; the
    // three counters number the files of one product (null: not numbered).
    // Empty here.
    virtual QString toOrderTxt(int* counterA, int* counterB, int* counterC);
    // Appends the job's part elements to the order position, numbering them
    // with the part counter; the bill prices them. Writes nothing here.
    virtual void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill);
};
