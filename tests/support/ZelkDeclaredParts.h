// What an order job declares: the tests of the jobs let a job write its
// parts into an empty order position and look at the elements it added.
#pragma once

#include "ETAPMBill.h"
#include "ETOptimizeJob.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>

namespace ZelkTest {

// The child elements of parent, in order.
inline QList<QDomElement> childElements(const QDomElement& parent)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child;
    return children;
}

// The parts the job declares, numbered from *counter on (from 1 without a
// counter); the counter is left at the next free number.
inline QList<QDomElement> declaredParts(ETOptimizeJob& job, int* counter = nullptr)
{
    QDomDocument doc;
    QDomElement parent = doc.createElement(QStringLiteral("orderposition"));
    doc.appendChild(parent);
    ETAPMBill noBill;
    int first = 1;
    job.buildXTCI(doc, parent, counter ? counter : &first, noBill);
    return childElements(parent);
}

} // namespace ZelkTest
