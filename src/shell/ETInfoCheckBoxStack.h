#pragma once

#include <QMap>
#include <QWidget>

class ETInfoCheckBox;
class QVBoxLayout;

// The column of burn steps: one line per step flag, in the order of the
// flags, showing which step runs and which are done.
class ETInfoCheckBoxStack : public QWidget
{
    Q_OBJECT
public:
    explicit ETInfoCheckBoxStack(QWidget* parent = nullptr, const QString& name = QString());

    // Shows a line for every set bit and removes the lines of clear bits up
    // to the highest set bit (lines of higher bits stay).
    void setSteps(uint flags);

    ETInfoCheckBox* box(uint flag) const { return m_boxes.value(flag, nullptr); }
    QList<uint> shownSteps() const { return m_boxes.keys(); }
    QString stepText(uint flag) const { return m_stepTexts.value(flag); }

public slots:
    void beginAction(uint action);
    void endAction(uint action);

private:
    QMap<uint, QString> m_stepTexts;
    QMap<uint, ETInfoCheckBox*> m_boxes;
    QVBoxLayout* m_layout;
};
