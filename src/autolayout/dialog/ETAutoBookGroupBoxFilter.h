// The assistant's criteria for choosing the best pictures when not all fit:
// similarity, blur, exposure and colour intensity, each with a kept and a
// dropped example picture. The value is the OR of the ticked boxes' bits.
#pragma once

#include "ETProductType.h"

#include <QGroupBox>
#include <QList>

class QCheckBox;

class ETAutoBookGroupBoxFilter : public QGroupBox
{
    Q_OBJECT

public:
    ETAutoBookGroupBoxFilter(QWidget* parent, const ETProductType& type);

    int value() const;
    void setValue(int value);
    QCheckBox* checkBox(int bit) const;

signals:
    void followLink(QString link);

public slots:
    void setToSavedValues();

private:
    QList<QCheckBox*> m_boxes;
};
