// The photo viewer's put-into-cart button: besides its icon it shows how
// often the current picture is ordered, as "(n)", and nothing while the
// picture is not ordered. Its shortcut stays as the count changes.
#pragma once

#include <QToolButton>

class ETPutIntoCartButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ETPutIntoCartButton(QWidget* parent = nullptr);
    ~ETPutIntoCartButton() override;

public slots:
    void setCount(int count);
};
