#pragma once

#include "ETProductType.h"

#include <QList>
#include <QWidget>

class QButtonGroup;

// The choice among photo-book types that differ in their binding: one radio
// button per type (two per row, ordered by the types' sort sequence),
// optionally with pictures of the binding opened and closed.
class ETFotoBookBindingSelection : public QWidget
{
    Q_OBJECT

public:
    ETFotoBookBindingSelection(QWidget* parent, const QList<ETProductType>& types, const ETProductType& current,
                               bool withPictures);

    // The type of the selected button.
    ETProductType currentProductType() const;
    QButtonGroup* buttonGroup() const { return m_buttonGroup; }

    // The picture name of a binding value ("leinen", "hard" ...); empty when
    // the binding has no pictures.
    static QString bindingPictureName(int binding);

signals:
    void productTypeChanged(int theProduct);

private:
    QButtonGroup* m_buttonGroup;
};
