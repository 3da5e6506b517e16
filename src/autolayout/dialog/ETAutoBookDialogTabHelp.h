// The page the assistant dialog opens on for users who have not turned it
// off: it explains the assistant and lets the user start it or leave.
#pragma once

#include <QString>
#include <QWidget>

class ETController;
class QCheckBox;

class ETAutoBookDialogTabHelp : public QWidget
{
    Q_OBJECT

public:
    ETAutoBookDialogTabHelp(QWidget* dialog, ETController* controller);

    // The explanation for the product kind (1 photo book, 2 calendar); its
    // pictures are read from the resource folder.
    static QString helpText(int productKind);
    QCheckBox* startOnHelpBox() const { return m_startOnHelp; }

signals:
    void cancelClicked();
    void okClicked();

public slots:
    // Ticked: the next assistant opens on its tabs.
    void setStartOnSelection(bool on);

private:
    ETController* m_controller;
    QCheckBox* m_startOnHelp = nullptr;
};
