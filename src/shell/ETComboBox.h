#pragma once

#include <QComboBox>
#include <QVariant>

// A combo box whose activation reports the chosen entry's text and user
// data.
class ETComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ETComboBox(QWidget* parent);
    ~ETComboBox() override;

signals:
    // Once per activation by the user.
    void activated(const QString& text, const QVariant& data);

protected slots:
    void emitActivated(int index);
};
