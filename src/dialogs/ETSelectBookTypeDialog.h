#pragma once

#include "ETProductType.h"

#include <QDialog>
#include <QList>

class ETFotoBookBindingSelection;
class QPushButton;

// Asks which binding a photo book shall have when its type can be turned
// into more than one type for the bindings that the open document's theme
// allows. The caller runs the dialog only when hasChoice() is true and on
// acceptance takes selectedProductType().
class ETSelectBookTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETSelectBookTypeDialog(const ETProductType& type);
    ~ETSelectBookTypeDialog() override;

    // Whether there are at least two types to choose from.
    bool hasChoice() const;
    // The type whose button is selected.
    ETProductType selectedProductType() const;

    ETFotoBookBindingSelection* bindingSelection() const { return m_bindingSelection; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    // The types the book's type can be turned into within the bindings of
    // the editor's current theme; asked afresh each time.
    QList<ETProductType> alternatives() const;

    ETProductType m_productType;
    ETFotoBookBindingSelection* m_bindingSelection = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
