#pragma once

#include <QPushButton>
#include <QString>

// The program's picture button: a push button that shows the picture of a
// base name from "icons/head/buttons/".
class ETPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ETPushButton(QWidget* parent);
    ETPushButton(QWidget* parent, const QString& imageName);
    ~ETPushButton() override;

    // Shows the picture "<name>_normal.png" of "icons/head/buttons/" (the
    // "_disabled" one while disabled, when there is one).
    void setImageName(const QString& name);
};
