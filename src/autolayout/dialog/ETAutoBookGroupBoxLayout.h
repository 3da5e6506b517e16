// The assistant's choice of layout kinds: much of the page covered, loose
// layouts, tilted or overlapping pictures, panorama areas; each with up to
// three example layouts of the product. The value is the OR of the ticked
// boxes' bits.
#pragma once

#include "ETProductType.h"
#include "ETTemplateList.h"

#include <QGroupBox>
#include <QHash>
#include <QList>

class QCheckBox;
class QGridLayout;

class ETAutoBookGroupBoxLayout : public QGroupBox
{
    Q_OBJECT

public:
    ETAutoBookGroupBoxLayout(QWidget* parent, const ETProductType& type);

    int value() const;
    void setValue(int value);
    QCheckBox* checkBox(int bit) const;
    ETTemplateList examples(int bit) const { return m_shown.value(bit); }

public slots:
    void setToSavedValues();

private:
    void addExamples(QGridLayout* grid, int bit, int row, int column);

    ETProductType m_productType;
    QList<QCheckBox*> m_boxes;
    QHash<int, ETTemplateList> m_shown;
};
